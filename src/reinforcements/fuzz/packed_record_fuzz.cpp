// Fuzz target: arbitrary bytes as the packed property record "AllProperties" of a stored project
// node, read back through the node source. The first byte picks whether the rest is the record's
// text as stored or the stream bytes the text encodes.
#include <cstddef>
#include <cstdint>

#include "kytyp/IKyrStream.h"
#include "project/rfProjectImpl.h"
#include "project/storage/rfProjectStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  KyrStringW text;
  if (data[0] & 1) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    if (!s || FAILED(s->setBuffer(data + 1, int64_t(size - 1))) || FAILED(s->saveToString(text, false))) return 0;
  } else {
    std::wstring raw;
    for (size_t i = 1; i < size; ++i) raw.push_back(wchar_t(data[i]));
    text = KyrStringW(raw.c_str());
  }
  MObjPtr<IKyPrjProject> host;
  if (FAILED(gpKyPrjManager->openProject(&host.p, nullptr, kyPrjTemporary, nullptr, nullptr, nullptr))) return 0;
  MObjPtr<IKyPrjNode> root, node;
  host->getRootNode(&root.p, kRFRootNodeType, true);
  root->createChild(&node.p, L"Item");
  node->setProperty(L"AllProperties", kyPropsObject, KYRVariant(text));
  RFProjectImpl project(Dererazavizire::Factory(), nullptr);
  project.Init(host.p, false);
  RFProjectStorageSource source(host.p, node->ID(), &project);
  if (SUCCEEDED(source.LoadAllProperties())) {
    KyrStringArray names;
    source.GetPropertyNames(names);
    KYRVariant value;
    for (const KyrStringW& name : names) source.GetProperty(name.c_str(), value);
  }
  return 0;
}
