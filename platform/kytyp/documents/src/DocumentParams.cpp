// The drawing's parameter set. Form of the named data: version block 1.0 holding a dword count, then per
// value a dword id, a double and a dword flag word.
#include "kytyp/KyDocumentParams.h"

#include <cmath>
#include <map>
#include <utility>

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyrStream.h"

namespace {
constexpr const wchar_t* kName = L"KYRDOCPARAMS";
using ParamMap = std::map<int32_t, std::pair<double, DWORD>>;

HRESULT readSet(IKyDocument* doc, ParamMap& params) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(0x10000), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  const HRESULT read = doc->readNamedData(kName, stream);
  if (read != S_OK) return FAILED(read) ? read : S_OK;
  stream->seekStart();
  HRESULT hr = kyrOpenReadBlock(stream, L"KYRDOCPARAMS", 1);
  DWORD count = 0;
  if (SUCCEEDED(hr)) hr = stream->getDword(count);
  for (DWORD i = 0; SUCCEEDED(hr) && i < count; ++i) {
    DWORD id = 0, flags = 0;
    double value = 0;
    hr = stream->getDword(id);
    if (SUCCEEDED(hr)) hr = stream->getDouble(value);
    if (SUCCEEDED(hr)) hr = stream->getDword(flags);
    if (SUCCEEDED(hr) && std::isfinite(value)) params[int32_t(id)] = {value, flags};
  }
  if (SUCCEEDED(hr)) hr = stream->readVersionBlockEnd();
  ERRRET2(hr);
  return S_OK;
}
}  // namespace

HRESULT kyrSetDocumentParam(IKyDocument* doc, int32_t id, double value, DWORD flags) {
  RETERRIF(!doc, E_POINTER);
  RETERRIF(!std::isfinite(value), E_INVALIDARG);
  ParamMap params;
  ERRRET2(readSet(doc, params));
  params[id] = {value, flags};
  MObjPtr<IKyrStream> stream(kyrCreateStream(0x10000), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  stream->putVersion(1, 0);
  stream->putDword(DWORD(params.size()));
  for (const auto& [key, entry] : params) {
    stream->putDword(DWORD(key));
    stream->putDouble(entry.first);
    stream->putDword(entry.second);
  }
  stream->writeVersionBlockEnd();
  ERRRET2(stream->getError());
  return doc->writeNamedData(kName, stream);
}

HRESULT kyrGetDocumentParam(IKyDocument* doc, int32_t id, double& value, DWORD* flags) {
  RETERRIF(!doc, E_POINTER);
  ParamMap params;
  ERRRET2(readSet(doc, params));
  const auto it = params.find(id);
  if (it == params.end()) return S_FALSE;
  value = it->second.first;
  if (flags) *flags = it->second.second;
  return S_OK;
}
