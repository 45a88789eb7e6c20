// The module registry: names, stand-ins, loading from the module folder, versions.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "kyrrt/KyrModules.h"

struct IKyCoreLoader;

namespace {
int answer42() { return 42; }
// The export's true type, as the core loader declares it.
IKyCoreLoader* coreLoaderObject() {
  static int object = 7;
  return reinterpret_cast<IKyCoreLoader*>(&object);
}

TEST(ModuleRegistry, KeysIgnoreCaseFolderAndKnownExtensions) {
  EXPECT_EQ(kyrModuleKey(L"C:\\x\\KYRParser.dll"), "kyrparser");
  EXPECT_EQ(kyrModuleKey(L"Q4AcLoader.arx"), "q4acloader");
  EXPECT_EQ(kyrModuleKey(L"kyrEnabler.dbx"), "kyrenabler");
  EXPECT_EQ(kyrModuleKey(L"/a/Grid.so"), "grid");
  EXPECT_EQ(kyrModuleKey(L"acad.exe"), "acad.exe");
  EXPECT_EQ(kyrModuleKey(nullptr), "");
}

TEST(ModuleRegistry, StandInIsFoundUnderAnySpellingAndAnswersItsExports) {
  const KyrFakeExport exports[] = {{"Answer", reinterpret_cast<void*>(&answer42)}, {nullptr, nullptr}};
  HMODULE fake = kyrRegisterFakeModule(L"QDLibrary.dll", exports);
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(kyrFindLoadedModule(L"qdlibrary"), fake);
  EXPECT_EQ(kyrFindLoadedModule(L"QDLIBRARY.so"), fake);
  EXPECT_EQ(kyrLoadModule(L"QDLibrary.dll"), fake);
  EXPECT_EQ(kyrGetExport(fake, "Answer"), reinterpret_cast<void*>(&answer42));
  EXPECT_EQ(kyrGetExport(fake, "Missing"), nullptr);
  EXPECT_NE(kyrModuleFileName(fake).find(L"/QDLibrary.dll"), std::wstring::npos);
  EXPECT_NE(kyrModuleBase(fake), nullptr);
  EXPECT_TRUE(kyrUnregisterFakeModule(fake));
  EXPECT_EQ(kyrFindLoadedModule(L"QDLibrary.dll"), nullptr);
  EXPECT_FALSE(kyrUnregisterFakeModule(fake));
}

TEST(ModuleRegistry, RefusesNamesWithAFolderAndMissingFiles) {
  for (const wchar_t* name : {L"../Kyrrt.dll", L"/usr/lib/Kyrrt.so", L"sub\\Kyrrt.dll", L"", L".dll"})
    EXPECT_EQ(kyrLoadModule(name), nullptr) << kyrWideToUtf8(name);
  EXPECT_EQ(kyrLoadModule(nullptr), nullptr);
  EXPECT_EQ(kyrLoadModule(L"NoSuchModule.dll"), nullptr);
  EXPECT_EQ(kyrModuleLastError(), "not found in the module folder");
  EXPECT_EQ(kyrFindLoadedModule(L"NoSuchModule.dll"), nullptr);
  EXPECT_EQ(kyrGetExport(nullptr, "x"), nullptr);
  EXPECT_FALSE(kyrFreeModule(reinterpret_cast<HMODULE>(&answer42)));
}

TEST(ModuleRegistry, LinkedRuntimeIsLoadedAndCarriesItsVersion) {
  HMODULE rt = kyrFindLoadedModule(L"Kyrrt.DLL");
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(kyrFindLoadedModule(L"kyrrt"), rt);
  EXPECT_EQ(kyrModuleOfAddress(reinterpret_cast<const void*>(&kyrLoadModule)), rt);
  EXPECT_NE(kyrGetExport(rt, "kyrGetCoreLoader"), nullptr);
  const std::wstring file = kyrModuleFileName(rt);
  EXPECT_EQ(file.substr(file.size() - 9), L"/Kyrrt.so");
  EXPECT_EQ(kyrModuleVersion(rt, kyrVersionFile), 0x0009000500000000ull);
  EXPECT_EQ(kyrModuleVersion(file.c_str(), kyrVersionProduct), 0x0009000500000000ull);
  EXPECT_EQ(kyrModuleVersion(rt, 3), uint64_t(uint32_t(E_INVALIDARG)));
  // Linked libraries stay loaded whatever is freed.
  EXPECT_TRUE(kyrFreeModule(rt));
  EXPECT_EQ(kyrFindLoadedModule(L"Kyrrt.dll"), rt);
}

TEST(ModuleRegistry, VersionOfAFileWithoutOrWithAMarker) {
  const std::string dir = testing::TempDir();
  const std::string marked = dir + "/marked.so", plain = dir + "/plain.so";
  std::ofstream(marked) << "xxKYRFILEVERSION=10.2.3.4;yy";
  std::ofstream(plain) << "nothing here";
  EXPECT_EQ(kyrModuleVersion(kyrUtf8ToWide(marked).c_str(), 1), 0x000A000200030004ull);
  EXPECT_EQ(kyrModuleVersion(kyrUtf8ToWide(plain).c_str(), 1), 0u);
  EXPECT_EQ(kyrModuleVersion(L"/no/such/file.so", 1), 0u);
  std::remove(marked.c_str());
  std::remove(plain.c_str());
}

TEST(ModuleRegistry, LoadedFileIsForgottenAtItsLastReferenceButStaysUsable) {
  HMODULE data = kyrLoadModule(L"kydata.dll");
  ASSERT_NE(data, nullptr) << kyrModuleLastError();
  EXPECT_EQ(kyrLoadModule(L"KYDATA.DLL"), data);
  EXPECT_EQ(kyrFindLoadedModule(L"kydata"), data);
  EXPECT_TRUE(kyrFreeModule(data));
  EXPECT_EQ(kyrFindLoadedModule(L"kydata"), data);
  EXPECT_TRUE(kyrFreeModule(data));
  EXPECT_EQ(kyrFindLoadedModule(L"kydata"), nullptr);
  EXPECT_FALSE(kyrFreeModule(data));
  EXPECT_EQ(kyrLoadModule(L"kydata.dll"), data);
  EXPECT_TRUE(kyrFreeModule(data));
}

TEST(ModuleRegistry, ProcessModuleAndCoreLoaderEntry) {
  HMODULE exe = kyrFindLoadedModule(nullptr);
  ASSERT_NE(exe, nullptr);
  HMODULE host = kyrRegisterFakeModule(L"acad.exe", nullptr);
  EXPECT_EQ(kyrSetProcessModule(host), nullptr);
  EXPECT_EQ(kyrFindLoadedModule(nullptr), host);
  EXPECT_EQ(kyrSetProcessModule(nullptr), host);
  EXPECT_EQ(kyrFindLoadedModule(nullptr), exe);
  kyrUnregisterFakeModule(host);

  EXPECT_EQ(kyrGetCoreLoader(), nullptr);
  const KyrFakeExport exports[] = {{"Q4AcLoaderObject", reinterpret_cast<void*>(&coreLoaderObject)}, {nullptr, nullptr}};
  HMODULE loader = kyrRegisterFakeModule(L"Q4AcLoader.arx", exports);
  EXPECT_EQ(kyrGetCoreLoader(), static_cast<void*>(coreLoaderObject()));
  kyrUnregisterFakeModule(loader);
  EXPECT_EQ(kyrGetCoreLoader(), nullptr);
}
}  // namespace
