// kyrrt.ini beside each module, and whether a debug monitor listens.
#include <unistd.h>

#include "kyrrt/KyrProfile.h"
#include "kyrrt/kyrdebug.h"

bool kyrDebmonPresent() {
  const int s = kyrDebmonConnect();
  if (s < 0) return false;
  close(s);
  return true;
}

std::string kyrSwitchesFileOf(const void* address) {
  std::string path = kyr::moduleFileOf(address);
  if (path.empty() || path.size() >= 2048) return {};
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1) + "kyrrt.ini";
}

bool kyrReadAssertSwitch(const std::string& iniPath) {
  const std::wstring file = kyrUtf8ToWide(iniPath);
  return GetPrivateProfileIntW(L"kyrrt", L"kyrassert", 0, file.c_str()) != 0;
}

DWORD kyrReadDebugSwitches(const std::string& iniPath) {
  const std::wstring file = kyrUtf8ToWide(iniPath);
  DWORD bits = 0;
  if (GetPrivateProfileIntW(L"kyrrt", L"JumpArrOnAdd", 0, file.c_str())) bits |= kyrSwitchJumpOnAdd;
  if (GetPrivateProfileIntW(L"kyrrt", L"JumpArrOnRemove", 0, file.c_str())) bits |= kyrSwitchJumpOnRemove;
  if (GetPrivateProfileIntW(L"kyrrt", L"DefecateMem", 0, file.c_str())) bits |= kyrSwitchDefecateMem;
  return bits;
}
