// Fuzz target: any bytes as a table's stream block, then as a cell formula; the table must read or
// refuse, and then draw, never crash.
#include <cstdint>
#include <string>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "KyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IKyObject* object = nullptr;
  if (FAILED(CreateAnything<KyTable>(&object)) || !object) return 0;
  KyTable* table = dynamic_cast<KyTable*>(object);
  if (!table) {
    object->Release();
    return 0;
  }
  if (IKyrStream* stream = kyrCreateStream()) {
    stream->setBuffer(data, int64_t(size));
    table->onRead(stream);
    stream->Release();
  }
  if (table->getRowCountAbs() == 0) {
    table->setColCount(1);
    table->setRowCount(1);
  }
  table->setCellFormula(0, 0, (L"=" + std::wstring(data, data + size)).c_str());
  KyrStringW text;
  table->getCellText(text, 0, 0);
  if (IKyGeometryBuilder* builder = kyrCreateGeometryBuilder()) {
    table->onDraw(builder);
    builder->Release();
  }
  object->Release();
  return 0;
}
