// Fuzz target: arbitrary bytes as the specification layout file, loaded and read by the item class
// of every kind, then saved again when it loaded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "items/rfItemClass.h"
#include "specifications/rfXmlSpecificatorStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("layout-fuzz-" + std::to_string(::getpid()) + ".xml");
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  XmlSpecificatorStorage storage(path.wstring());
  for (int32_t kind = 0; kind < Dererazavizire::kItemTypeCount; ++kind) {
    ItemClass itemClass(kind, &storage, nullptr);
    KyrArray<KyrStringW> keys;
    itemClass.GetSubTypes(keys);
    for (const KyrStringW& key : keys) itemClass.GetSubTypeName(key.c_str());
    itemClass.Save();
  }
  storage.Save();
  return 0;
}
