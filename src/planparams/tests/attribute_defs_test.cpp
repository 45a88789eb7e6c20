// Attribute-definition sets: lookups, the XML file with groups in the node list, and the manager's
// cached sets.
#include <fstream>
#include <sstream>
#include <string>

#include "QDParamsFixture.h"
#include "attributes/AttributeDefs.h"
#include "attributes/Attributes.h"
#include "module/Held.h"
#include "wincompat/kyrpath.h"

namespace {
std::wstring S(const wchar_t* s) { return s ? s : L""; }

class AttributeDefSets : public QDParamsFixture {
 protected:
  void SetUp() override { start(2); }
  // The manager's configuration folder, made when missing.
  std::filesystem::path folder() {
    const std::filesystem::path path = std::filesystem::u8path(kyrNativePath(manager().GetConfigFolder().c_str()));
    std::filesystem::create_directories(path);
    return path;
  }
  std::wstring write(const char* name, const std::string& text) {
    const std::filesystem::path path = folder() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.wstring();
  }
  static std::string read(const std::wstring& path) {
    std::ifstream in{std::filesystem::path(path), std::ios::binary};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

const char* kFile =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<qd:AttributeDefs xmlns:qd=\"urn:any\" version=\"1.0\">\n"
    "<qd:AttributesGroup description=\"Finish\">\n"
    "<qd:AttributesGroup description=\"Floor\">\n"
    "<qd:AttributeDef id=\"FloorFinish\" description=\"Floor finish\" type=\"list\">\n"
    "<qd:Values><qd:Value>Tile</qd:Value><qd:Value>Parquet &amp; oak</qd:Value></qd:Values>\n"
    "<qd:HiddenInProfile>Guest</qd:HiddenInProfile><qd:HiddenInProfile>Viewer</qd:HiddenInProfile>\n"
    "</qd:AttributeDef>\n"
    "</qd:AttributesGroup>\n"
    "<qd:AttributeDef id=\"Paint\" readonly=\"true\"/>\n"
    "</qd:AttributesGroup>\n"
    "<qd:AttributeDef id=\"Code\" type=\"int\" unique=\"1\" system=\"Да\"/>\n"
    "</qd:AttributeDefs>\n";
}  // namespace

TEST_F(AttributeDefSets, FindPrefersNamesAndFindOrAddAppends) {
  CoreRef<CAttributeDefs> set(new CAttributeDefs());
  MObjPtr<IAttributeDef> a = Held(set->FindOrAdd(L"A"));
  MObjPtr<IAttributeDef> width = Held(set->FindOrAdd(L"Width"));
  a->SetDescription(L"Width");
  EXPECT_EQ(set->GetCount(), 2);
  MObjPtr<IAttributeDef> found = Held(set->Find(L"WIDTH"));
  EXPECT_EQ(found.p, width.p);
  MObjPtr<IAttributeDef> again = Held(set->FindOrAdd(L"width"));
  EXPECT_EQ(set->GetCount(), 2);
  EXPECT_EQ(set->IndexOf(L"nothing"), -1);
  EXPECT_EQ(set->Swap(0, 2), 0);
  EXPECT_EQ(set->Swap(0, 0), 1);
  EXPECT_EQ(set->Remove(nullptr), -1);
  EXPECT_EQ(set->Remove(a), 0);
  EXPECT_EQ(set->GetCount(), 1);
  CoreRef<CAttributeDefs> copy(new CAttributeDefs());
  copy->CopyFrom(set);
  MObjPtr<IAttributeDef> copied = Held(copy->GetAt(0));
  EXPECT_NE(copied.p, width.p);
  EXPECT_EQ(S(copied->GetName()), L"Width");
}

TEST_F(AttributeDefSets, LoadReadsGroupsIntoTheNodeListAndSaveWritesThemBack) {
  const std::wstring path = write("Defs.xml", kFile);
  manager().EnsureSystemNodes();
  CoreRef<CAttributeDefs> set(new CAttributeDefs());
  ASSERT_EQ(set->Load(path.c_str()), S_OK);
  ASSERT_EQ(set->GetCount(), 3);
  MObjPtr<IAttributeDef> floor = Held(set->Find(L"Floor finish"));
  ASSERT_TRUE(floor.p);
  EXPECT_EQ(floor->GetType(), 5);
  EXPECT_EQ(floor->GetValueCount(), 2);
  EXPECT_EQ(S(floor->GetValue(1)), L"Parquet & oak");
  EXPECT_EQ(S(floor->GetHiddenInProfile()), L"Guest,Viewer");
  QDClassifierNode group;
  ASSERT_TRUE(manager().FindNode(group, floor->GetGroup()));
  EXPECT_EQ(group.name, KyrStringW(L"Floor"));
  MObjPtr<IAttributeDef> code = Held(set->Find(L"Code"));
  EXPECT_EQ(code->GetGroup(), -1);
  EXPECT_EQ(code->GetUnique(), 1);
  EXPECT_EQ(code->GetSystem(), 1);

  const std::wstring saved = (folder() / "Saved.xml").wstring();
  ASSERT_EQ(set->Save(saved.c_str()), S_OK);
  const std::string text = read(saved);
  EXPECT_NE(text.find("<qd:AttributesGroup description=\"Finish\">\n<qd:AttributesGroup description=\"Floor\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<qd:Values>\n<qd:Value>Tile</qd:Value>\n<qd:Value>Parquet &amp; oak</qd:Value>"),
            std::string::npos);
  EXPECT_NE(text.find("<qd:AttributeDef id=\"Paint\" readonly=\"true\"/>"), std::string::npos);

  // Loading again appends values and makes new group nodes for the same definitions.
  ASSERT_EQ(set->Load(saved.c_str()), S_OK);
  EXPECT_EQ(set->GetCount(), 3);
  EXPECT_EQ(floor->GetValueCount(), 4);
  EXPECT_EQ(S(floor->GetHiddenInProfile()), L"");
}

TEST_F(AttributeDefSets, OlderFormAndBrokenFiles) {
  CoreRef<CAttributeDefs> set(new CAttributeDefs());
  const std::wstring older = write("Old.xml",
                                   "<AttributeDefs><X><AttributeDef id=\"S\"><Values><Value>v</Value></Values>"
                                   "</AttributeDef></X><AttributeDef id=\"L\" type=\"list_open\"><Values>"
                                   "<Value>a</Value></Values><ReadOnlyInProfile>P</ReadOnlyInProfile></AttributeDef>"
                                   "</AttributeDefs>");
  ASSERT_EQ(set->Load(older.c_str()), S_OK);
  MObjPtr<IAttributeDef> s = Held(set->Find(L"S")), l = Held(set->Find(L"L"));
  EXPECT_EQ(s->GetValueCount(), 0);
  EXPECT_EQ(l->GetValueCount(), 1);
  EXPECT_EQ(S(l->GetReadOnlyInProfile()), L"P");
  for (const char* text : {"<qd:AttributeDefs", "<!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><AttributeDefs/>"}) {
    const std::wstring broken = write("Broken.xml", text);
    EXPECT_EQ(set->Load(broken.c_str()), E_FAIL) << text;
  }
  EXPECT_EQ(set->Load(L"/no/such/file.xml"), E_FAIL);
  EXPECT_EQ(set->GetCount(), 2);
}

TEST_F(AttributeDefSets, TheManagerLoadsEachSetOnce) {
  EXPECT_EQ(manager().SaveAttributeDefs(), 13);
  IAttributeDefs* defs = nullptr;
  EXPECT_EQ(manager().GetIfcAttributeDefs(&defs, 2), E_FAIL);
  EXPECT_EQ(defs, nullptr);
  write("IFC/ColumnAttributeDefs.xml", kFile);
  ASSERT_EQ(manager().GetIfcAttributeDefs(&defs, 7), S_OK);
  EXPECT_EQ(defs->GetCount(), 3);
  defs->Release();
  std::filesystem::remove(folder() / "IFC" / "ColumnAttributeDefs.xml");
  ASSERT_EQ(manager().GetIfcAttributeDefs(&defs, 7), S_OK);
  EXPECT_EQ(defs->GetCount(), 3);
  defs->Release();
  std::filesystem::remove(folder() / "AttributeDefs.xml");
  EXPECT_TRUE(FAILED(manager().GetAttributeDefs(nullptr, 0)));
  EXPECT_EQ(manager().GetAttributeDefs(&defs, 0), S_OK);
  EXPECT_EQ(defs->GetCount(), 0);
  defs->Release();
}

TEST_F(AttributeDefSets, AttributesFindTheirDefinitionsAndSetsAddFromThem) {
  write("AttributeDefs.xml", kFile);
  write("IFC/WallAttributeDefs.xml", "<qd:AttributeDefs xmlns:qd=\"u\"><qd:AttributeDef id=\"Fire\" type=\"int\"/></qd:AttributeDefs>");
  CoreRef<CAttributes> set(new CAttributes());
  CAttribute* paint = set->Add(L"paint");
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(S(paint->GetName()), L"Paint");
  EXPECT_EQ(paint->IsReadOnly(), 1);
  EXPECT_EQ(paint->IsModified(), 1);
  CAttribute* floor = set->Add(L"Floor finish");  // found by its caption
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(S(floor->GetName()), L"FloorFinish");
  EXPECT_EQ(floor->GetType(), 5);
  CAttribute* fire = set->AddFromDefinitions(L"Fire", 1, 1);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(set->GetIfcMode(), 1);
  MObjPtr<IAttributeDef> ifc = Held(fire->GetIfcDefinition(1));
  EXPECT_TRUE(ifc.p);
  EXPECT_EQ(fire->GetIfcDefinition(2), nullptr);
  EXPECT_EQ(set->AddFromDefinitions(L"Fire", 0, 0), fire);  // present: revived, not looked up
  EXPECT_EQ(set->Add(L"Unknown"), nullptr);
  EXPECT_EQ(set->GetCount(), 3);
}

TEST_F(AttributeDefSets, ReloadTakesTheGeneralDefinitionsAndPurges) {
  write("AttributeDefs.xml", kFile);
  CoreRef<CAttributes> set(new CAttributes());
  set->AddNew(L"Paint", L"", 0)->SetValueText(L"white");
  set->AddNew(L"Gone", L"", 0);
  set->Remove(L"Gone");
  EXPECT_EQ(set->Reload(), 0);
  ASSERT_EQ(set->GetCount(), 1);
  EXPECT_EQ(set->Find(L"Paint")->GetReadOnly(), 1);
  EXPECT_EQ(set->GetValueText(L"Paint"), KyrStringW(L"white"));
}
