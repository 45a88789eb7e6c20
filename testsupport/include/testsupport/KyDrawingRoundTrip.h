// Test support: a document saved into a temporary drawing file and opened again in its place.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kytyp/IKyDocument.h"
#include "wincompat/wincompat.h"

// Holders of the document's objects must let them go first; doc is the reopened document after.
inline HRESULT kyrTestSaveAndReopen(IKyDocument*& doc) {
  std::string dir = ::testing::TempDir() + "kyrdrawXXXXXX";
  if (!::mkdtemp(dir.data())) return E_FAIL;
  const std::wstring file = kyrUtf8ToWide(dir + "/roundtrip.kyd");
  HRESULT hr = doc->save(file.c_str());
  if (SUCCEEDED(hr)) {
    doc->close();
    doc->Release();
    doc = nullptr;
    hr = gpKyDocManager->openDocument(&doc, file.c_str(), true, false);
  }
  std::filesystem::remove_all(dir);
  return hr;
}
