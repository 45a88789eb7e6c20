// Fuzz target: any bytes as a standards database file; the browser must answer or refuse, never crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kytyp/kyrDBBrowser.h"
#include "src/DBBrowser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("kytyp_db_fuzz." + std::to_string(::getpid()) + ".db")).string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  auto* db = new kyr::db::DBBrowser(path);
  KyDBQuery query{};
  if (IDBElementCollection* all = db->Query(&query)) {
    for (int i = 0; i < all->GetCount() && i < 16; ++i) {
      IDBElement* element = all->GetElement(i);
      if (IDBTableCollection* tables = element->GetTables(1)) {
        for (int t = 0; t < tables->GetCount() && t < 4; ++t)
          if (IDBTable* table = tables->GetTable(t)) {
            table->SortRows(0);
            for (int r = 0; r < table->GetRowCount() && r < 64; ++r) table->GetText(r, 0);
            table->Release();
          }
        tables->Release();
      }
      element->Release();
    }
    all->Release();
  }
  if (IDBFolder* folder = db->GetFolderByPath(L"KYR\\Standards\\", 0, nullptr)) folder->Release();
  db->Release();
  std::remove(path.c_str());
  return 0;
}
