// The stream forms of the component records, their numbered reals and the component list.
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"
#include "qdobjects/QDPlanRecords.h"

bool QD_FigureParams::operator==(const QD_FigureParams& o) const {
  return kind == o.kind && name == o.name && dims[0] == o.dims[0] && dims[1] == o.dims[1] && dims[2] == o.dims[2] &&
         dims[3] == o.dims[3] && additive == o.additive && scale == o.scale && options == o.options;
}

QD_Component& QD_Component::operator=(const QD_Component& o) {
  if (this == &o) return *this;
  version = o.version;
  plines.RemoveAll();
  for (int32_t i = 0; i < o.plines.GetSize(); ++i) plines.Add(o.plines[i]);
  flags = o.flags;
  outerCount = o.outerCount;
  params = o.params;
  data = o.data;
  excluded = o.excluded;
  groupCode = o.groupCode;
  values = o.values;
  return *this;
}

bool QD_Component::operator==(const QD_Component& o) const {
  if (plines.GetSize() != o.plines.GetSize()) return false;
  for (int32_t i = 0; i < plines.GetSize(); ++i) {
    const kyrPline3d& a = plines[i];
    const kyrPline3d& b = o.plines[i];
    if (a.numVerts() != b.numVerts()) return false;
    for (int v = 0; v < a.numVerts(); ++v)
      if (!(a.getPointAt(v) == b.getPointAt(v))) return false;
  }
  return version == o.version && flags == o.flags && outerCount == o.outerCount && params == o.params &&
         data == o.data && excluded == o.excluded && groupCode == o.groupCode && values == o.values;
}

int32_t roundedScale(double scale) {
  return scale >= 0.5 - 1e-5 ? int32_t(scale + 0.5) : int32_t(scale - 0.5);
}

HRESULT writeValues(const QD_ValueMap& values, IKyrStream* stream) {
  ERRRET2(stream->putVersion(1, 0));
  ERRRET2(stream->putDword(DWORD(values.GetCount())));
  POSITION pos = values.GetStartPosition();
  while (pos) {
    int32_t key = 0;
    double val = 0.0;
    values.GetNextAssoc(pos, key, val);
    ERRRET2(stream->putDword(DWORD(key)));
    ERRRET2(stream->putDouble(val));
  }
  ERRRET2(stream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT readValues(QD_ValueMap& values, IKyrStream* stream) {
  WORD iVersion[3] = {0, 0, 0};
  ERRRET2(stream->getVersion(iVersion[0], &iVersion[1], &iVersion[2]));
  if (iVersion[0] != 1) {
    // The block stays open; the caller gives up on the record.
    return E_FAIL;
  }
  values.RemoveAll();
  int32_t count = 0;
  ERRRET2(stream->getDword(count));
  for (int32_t i = 0; i < count; ++i) {
    int32_t _key = 0;
    double val = 0.0;
    ERRRET2(stream->getDword(_key));
    ERRRET2(stream->getDouble(val));
    values[_key] = val;
  }
  ERRRET2(stream->readVersionBlockEnd());
  return S_OK;
}

HRESULT writeComponent(const QD_Component& c, IKyrStream* stream) {
  stream->putVersion(c.version, 1);
  stream->putDword(DWORD(c.plines.GetSize()));
  for (int32_t i = 0; i < c.plines.GetSize(); ++i) c.plines[i].save(stream);
  stream->putDword(c.flags);
  stream->putDword(c.params.kind);
  stream->putString(c.params.name);
  for (double d : c.params.dims) stream->putDouble(d);
  stream->putBool(c.params.additive);
  stream->putDword(DWORD(roundedScale(c.params.scale)));
  stream->putDword(c.params.options);
  stream->putDouble(c.params.scale);
  stream->putBytes(c.data.data(), DWORD(c.data.size()));
  stream->putDword(c.excluded);
  stream->putDword(DWORD(c.groupCode));
  if (c.version > 3) stream->putDword(DWORD(c.outerCount));
  const HRESULT hr = writeValues(c.values, stream);
  if (FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRRET vovor");
    return hr;
  }
  stream->writeVersionBlockEnd();
  return S_OK;
}

HRESULT readComponent(QD_Component& c, IKyrStream* stream) {
  WORD major = 0, minor = 0;
  if (stream->dataType() == 2) {
    BYTE v = 0;
    stream->getByte(v);
    major = v;
  } else if (stream->getVersion(major, &minor) != S_OK) {
    return kQDErrNewerVersion;
  }
  if (major > QD_Component::kCurrentVersion) return kQDErrNewerVersion;
  // Everything is read into a copy so that a record that fails leaves the caller's as it was.
  QD_Component r;
  r.version = major;
  int32_t count = 0;
  stream->getDword(count);
  // A count is never trusted beyond what the stream holds.
  if (count < 0 || int64_t(count) > stream->size()) return kQDErrNewerVersion;
  for (int32_t i = 0; i < count; ++i) {
    kyrPline3d pl;
    if (FAILED(pl.load(stream))) return kQDErrNewerVersion;
    r.plines.Add(pl);
  }
  stream->getDword(r.flags);
  stream->getDword(r.params.kind);
  stream->getString(r.params.name);
  for (double& d : r.params.dims) stream->getDouble(d);
  stream->getBool(r.params.additive);
  int32_t rounded = 0;
  stream->getDword(rounded);
  r.params.scale = rounded;
  stream->getDword(r.params.options);
  stream->getDouble(r.params.scale);
  kyrByteArray bytes;
  stream->getBytes(bytes);
  r.data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
  stream->getDword(r.excluded);
  stream->getDword(r.groupCode);
  if (major < 4) r.outerCount = r.plines.GetSize();
  else stream->getDword(r.outerCount);
  if (minor != 0) {
    const HRESULT hr = readValues(r.values, stream);
    if (FAILED(hr)) return hr;
  }
  stream->readVersionBlockEnd();
  c = r;
  return S_OK;
}

HRESULT QD_ComponentList::write(IKyrStream* stream) const {
  stream->putVersion(1, 0);
  stream->putDword(DWORD(GetSize()));
  for (int32_t i = 0; i < GetSize(); ++i)
    if (FAILED(writeComponent((*this)[i], stream))) return E_FAIL;
  stream->writeVersionBlockEnd();
  return S_OK;
}

HRESULT QD_ComponentList::read(IKyrStream* stream) {
  WORD major = 0;
  if (stream->getVersion(major) != S_OK || major >= 2) return kQDErrNewerVersion;
  int32_t count = 0;
  stream->getDword(count);
  if (count < 0 || int64_t(count) > stream->size()) return kQDErrNewerVersion;
  // Records are taken one by one, so a count is never trusted to size anything.
  QD_ComponentList read;
  for (int32_t i = 0; i < count; ++i) {
    QD_Component record;
    if (readComponent(record, stream) < 0) return kQDErrNewerVersion;
    read.Add(record);
  }
  stream->readVersionBlockEnd();
  RemoveAll();
  for (int32_t i = 0; i < read.GetSize(); ++i) Add(read[i]);
  return S_OK;
}
