// Naming tests run against a settings document of their own or the shipped one; the cache starts
// empty in every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "naming/NamingRangeCache.h"

class NamingSettingsScope {
 public:
  // Uses the shipped data folder.
  NamingSettingsScope() { use(VESKGRID_SHIPPED_DATA); }
  // Writes a settings document whose ConstructionAxes element holds the given XML.
  explicit NamingSettingsScope(const std::string& constructionAxes) {
    static int serial = 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("veskgrid_settings_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir / "settings");
    std::ofstream(dir / "settings" / "settings.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>" << constructionAxes << "</Settings>\n";
    m_dir = dir;
    use(dir.string());
  }
  ~NamingSettingsScope() {
    NamingRangeCache::destroyInstance();
    if (m_hadPrevious)
      setenv("KYR_DATA_DIR", m_previous.c_str(), 1);
    else
      unsetenv("KYR_DATA_DIR");
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
  }
  NamingSettingsScope(const NamingSettingsScope&) = delete;
  NamingSettingsScope& operator=(const NamingSettingsScope&) = delete;

 private:
  void use(const std::string& dir) {
    if (const char* p = std::getenv("KYR_DATA_DIR")) {
      m_hadPrevious = true;
      m_previous = p;
    }
    setenv("KYR_DATA_DIR", dir.c_str(), 1);
    NamingRangeCache::destroyInstance();
  }
  std::filesystem::path m_dir;
  std::string m_previous;
  bool m_hadPrevious = false;
};
