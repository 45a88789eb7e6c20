// Fuzz target: arbitrary bytes through the object stream into the requirements block's reader (every
// version it reads), then its text through the markup parsers.
#include <cstddef>
#include <cstdint>

#include "block/TText.h"
#include "editor/CReqedit.h"
#include "kytyp/IKyrStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IKyrStream* s = kyrCreateStream();
  if (!s) return 0;
  s->setBuffer(data, int64_t(size));
  CKyTText* block = new CKyTText();
  block->AddRef();
  if (block->onRead(s) == S_OK) {
    const std::wstring text = block->GetText().str();
    ConvertOldLinks(text);
    for (size_t i = 0; i < text.size(); i = text.find(L'\r', i + 1)) {
      ParseItemHeader(text.c_str() + i);
      if (text.find(L'\r', i + 1) == std::wstring::npos) break;
    }
    for (int i = -1; i <= block->GetFragmentCount(); ++i) block->GetFragment(i);
  }
  block->Release();
  s->Release();
  return 0;
}
