// The host's side of loading: it presents itself to the loader as the host program, offers its
// dynamic linker and command line, loads the loader and delivers its entry messages.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "coreloader/KyrHostApi.h"

class Host;

struct HostLoaderConfig {
  // The executable's name under which the host registers itself.
  std::wstring executable = L"acad.exe";
  // The host's release; none of the architectural-extension releases by default.
  int releaseMajor = 0;
  int releaseMinor = 0;
  // Further modules the host presents as loaded (extension modules, a competing loader).
  std::vector<std::wstring> presentModules;
};

class HostLoader final : public IKyDynamicLinker {
 public:
  HostLoader(Host& host, HostLoaderConfig config = {});
  ~HostLoader();
  HostLoader(const HostLoader&) = delete;
  HostLoader& operator=(const HostLoader&) = delete;

  // Loads the platform and the loader and sends message 1; answers the loader's result, or 3 when
  // the loader is not there.
  int start();
  // Sends message 2 or 8 and then ends the loader as the process's end would. Once.
  void stop(int message);

  // The dynamic linker.
  int hostClass() override { return kyrHostClassDynamicLinker; }
  bool loadModule(const wchar_t* fileName, bool print, bool asCommand) override;
  bool unloadModule(const wchar_t* fileName, bool print) override;
  bool unlockApplication(void* applicationId) override;
  bool registerAppMDIAware(void* applicationId) override;

 private:
  Host& m_host;
  HostLoaderConfig m_config;
  std::vector<HMODULE> m_registered;
  std::map<std::string, HMODULE> m_applications;  // key: module key
  HMODULE m_loader = nullptr;
  bool m_started = false;
};
