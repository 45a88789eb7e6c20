// Attribute sets and hatch settings kept as named binary properties of templates.
#include <vector>

#include "attributes/Attributes.h"
#include "kyrcore/kyrtrace.h"
#include "manager/QDManager.h"
#include "module/Held.h"
#include "qdcore/QDLegacyStream.h"
#include "qdcore/QDTemplates.h"
#include "wincompat/kyrcodepage.h"

namespace {
constexpr const wchar_t* kAttributesProperty = L"Attributes";
constexpr const wchar_t* kIfcAttributesProperty = L"IFCAttributes";
constexpr const wchar_t* kHatchProperty = L"HatchPattern";

// The property's bytes; empty when the template has none or it cannot be read.
std::vector<char> readProperty(ITemplate* tmpl, const wchar_t* name, bool* readable = nullptr) {
  uint32_t size = 0;
  std::vector<char> bytes;
  const bool sized = tmpl->getParameter(name, nullptr, &size) == 0;
  if (readable) *readable = sized;
  if (!sized || size == 0) return bytes;
  bytes.resize(size);
  if (tmpl->getParameter(name, bytes.data(), &size) != 0) {
    if (readable) *readable = false;
    bytes.clear();
  }
  return bytes;
}

IAttributes* readAttributes(QDManager& manager, ITemplate* tmpl, const wchar_t* property) {
  if (!tmpl) return nullptr;
  CAttributes* set = static_cast<CAttributes*>(manager.CreateAttributes());
  const std::vector<char> bytes = readProperty(tmpl, property);
  if (bytes.empty()) return set;
  size_t length = 0;
  while (length < bytes.size() && bytes[length]) ++length;
  const std::wstring text = AnsiToWide(std::string_view(bytes.data(), length));
  set->ReadXml(text.c_str());
  set->SetModified(0);
  set->Reload();
  return set;
}

// The text is kept in the ANSI code page although it declares UTF-8, as stored templates expect;
// a text the page cannot hold is refused rather than stored with question marks.
HRESULT writeAttributes(ITemplate* tmpl, IAttributes* attributes, const wchar_t* property) {
  CAttributes* set = dynamic_cast<CAttributes*>(attributes);
  if (!tmpl || !set) return -1;
  bool lossy = false;
  const std::string bytes = WideToAnsi(set->WriteXml(), &lossy);
  if (lossy) {
    KYR_TRACE_E(E_INVALIDARG, (std::wstring(L"Template property \"") + property +
                               L"\" not stored: the attributes hold characters the ANSI code page cannot represent")
                                  .c_str());
    return E_INVALIDARG;
  }
  return tmpl->setParameter(property, bytes.c_str(), uint32_t(bytes.size() + 1));
}

HRESULT writeHatchRecord(IMStream* stream, const QD_HatchParams& hatch) {
  HRESULT hr = S_OK;
  const auto step = [&](HRESULT r) {
    if (SUCCEEDED(hr)) hr = r;
  };
  step(stream->WriteInt(1));
  step(stream->WriteInt(hatch.kind));
  step(stream->WriteDouble(hatch.angle));
  step(stream->WriteDouble(hatch.scale2));
  step(stream->WriteDouble(hatch.scale));
  step(stream->WriteInt(hatch.flag1 ? 1 : 0));
  step(stream->WriteString(hatch.pattern.c_str()));
  step(stream->WriteInt(int32_t(hatch.color)));
  return hr;
}
}  // namespace

// 31
IAttributes* QDManager::ReadTemplateAttributes(ITemplate* tmpl) { return readAttributes(*this, tmpl, kAttributesProperty); }
// 32
HRESULT QDManager::WriteTemplateAttributes(ITemplate* tmpl, IAttributes* attributes) {
  return writeAttributes(tmpl, attributes, kAttributesProperty);
}
// 36
IAttributes* QDManager::ReadTemplateIfcAttributes(ITemplate* tmpl) {
  return readAttributes(*this, tmpl, kIfcAttributesProperty);
}
// 37
HRESULT QDManager::WriteTemplateIfcAttributes(ITemplate* tmpl, IAttributes* attributes) {
  return writeAttributes(tmpl, attributes, kIfcAttributesProperty);
}

// 175
int QDManager::CompareTemplateProperty(const wchar_t* name, ITemplate* a, ITemplate* b) {
  if (!a || !b) return 1;
  bool readableA = false, readableB = false;
  uint32_t sizeA = 0, sizeB = 0;
  if (a->getParameter(name, nullptr, &sizeA) != 0 || b->getParameter(name, nullptr, &sizeB) != 0) return 1;
  if (sizeA != sizeB) return 0;
  if (sizeA == 0) return 1;
  const std::vector<char> bytesA = readProperty(a, name, &readableA), bytesB = readProperty(b, name, &readableB);
  return readableA && readableB && bytesA == bytesB ? 1 : 0;
}

// 176
int QDManager::WriteTemplateHatch(ITemplate* tmpl, const QD_HatchParams& hatch) {
  if (!tmpl) return 0;
  CoreRef<IMMemStream> measure(CreateMemStream(0));
  if (!measure) return 0;
  measure->SetMeasuring(true);
  writeHatchRecord(measure, hatch);
  const uint32_t size = measure->GetSize();
  CoreRef<IMMemStream> stream(CreateMemStream(size));
  if (!stream || FAILED(writeHatchRecord(stream, hatch))) return 0;
  return tmpl->setParameter(kHatchProperty, stream->GetBuffer(), stream->GetSize()) == 0 ? 1 : 0;
}

// 177
int QDManager::ReadTemplateHatch(ITemplate* tmpl, QD_HatchParams& hatch) {
  if (!tmpl) return 0;
  bool readable = false;
  const std::vector<char> bytes = readProperty(tmpl, kHatchProperty, &readable);
  if (!readable) return 0;
  CoreRef<IMMemStream> stream(CreateMemStream(uint32_t(bytes.size())));
  if (!stream || FAILED(stream->TakeBuffer(bytes.data(), uint32_t(bytes.size())))) return 0;
  // A short record keeps the fields it does not reach.
  int32_t version = 0, kind = hatch.kind, flag = hatch.flag1, color = int32_t(hatch.color);
  double angle = hatch.angle, scale2 = hatch.scale2, scale = hatch.scale;
  wchar_t pattern[256] = {};
  stream->ReadInt(version);
  stream->ReadInt(kind);
  stream->ReadDouble(angle);
  stream->ReadDouble(scale2);
  stream->ReadDouble(scale);
  stream->ReadInt(flag);
  const bool hasPattern = SUCCEEDED(stream->ReadString(pattern, 256));
  stream->ReadInt(color);
  hatch.kind = kind, hatch.angle = angle, hatch.scale2 = scale2;
  hatch.scale = scale > 0.00001 ? scale : 1.0;
  hatch.flag1 = flag ? 1 : 0;
  if (hasPattern) hatch.pattern = pattern;
  hatch.color = uint32_t(color);
  return 1;
}
