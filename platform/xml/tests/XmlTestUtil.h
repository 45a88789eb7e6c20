// Small helpers shared by the XML layer's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "kyxml/KyXml.h"

namespace xmltest {

inline IXMLDOMDocument2Ptr newDoc(const wchar_t* progId = L"Msxml2.DOMDocument.6.0") {
  IXMLDOMDocument2Ptr doc;
  EXPECT_EQ(doc.CreateInstance(progId), S_OK);
  return doc;
}

inline IXMLDOMDocument2Ptr parsed(const std::wstring& text) {
  IXMLDOMDocument2Ptr doc = newDoc();
  EXPECT_TRUE(doc->loadXML(text)) << kyrWideToUtf8(doc->parseError()->reason());
  return doc;
}

inline std::string tempPath(const std::string& name) {
  // One folder per process: test programs of other builds may run at the same time.
  const std::string dir = testing::TempDir() + "/kyxml." + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace xmltest
