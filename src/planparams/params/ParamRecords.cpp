// The stream records of the plan block (version 1.23) and the general record (version 1.8). Each record
// is mapped once, for both directions: the writer writes every item; the reader reads an item only when
// the record's minor carries it and otherwise applies the item's rule for older records.
#include <cstdint>

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"
#include "module/QDParamsResources.h"
#include "params/ParamsManager.h"
#include "module/Held.h"

namespace {
constexpr WORD kPlanMajor = 1, kPlanMinor = 23;
constexpr WORD kGeneralMajor = 1, kGeneralMinor = 8;

class RecordWriter {
 public:
  explicit RecordWriter(IKyrStream* s, int minor = 0xFFFF) : m_s(s), m_minor(minor) {}
  static constexpr bool kReading = false;
  bool has(int minor) const { return m_minor >= minor; }
  bool older(int) const { return false; }
  void b(bool& v) { m_s->putBool(v); }
  void i(int32_t& v) { m_s->putDword(DWORD(v)); }
  void i64(int64_t& v) { m_s->putInt64(v); }
  void d(double& v) { m_s->putDouble(v); }
  void str(KyrStringW& v) { m_s->putString(v); }
  void strs(KyrStringArray& v) { m_s->putStringArr(v); }
  void ids(kyrWorkIDArray& v) { m_s->putWorkIDArr(v); }
  void version(WORD major, WORD minor) { m_s->putVersion(major, minor); }
  void end() { m_s->writeVersionBlockEnd(); }
  void bytes(std::vector<uint8_t>& v) {
    MObjPtr<IKyrStream> sub = Held(kyrCreateStream(m_s));
    if (!sub.p) return;
    if (!v.empty()) sub->setBuffer(v.data(), int64_t(v.size()));
    m_s->putStream(sub);
  }
  HRESULT result() const { return m_s->getError(); }
  IKyrStream* stream() { return m_s; }
  // Failures of puts stay in the stream (getError).
  bool ok() const { return true; }
  void fail(HRESULT) {}

 private:
  IKyrStream* m_s;
  int m_minor;
};

class RecordReader {
 public:
  RecordReader(IKyrStream* s, WORD major, WORD minor) : m_s(s), m_major(major), m_minor(minor) {}
  static constexpr bool kReading = true;
  // A record of major 0 carries the items of minor 0 only; the rules of the newest items still apply.
  bool has(int minor) const { return m_major >= 1 && m_minor >= minor; }
  bool older(int minor) const { return m_major >= 1 ? m_minor < minor : minor >= 18; }
  void b(bool& v) { read([&] { return m_s->getBool(v); }); }
  void i(int32_t& v) { read([&] { return m_s->getDword(v); }); }
  void i64(int64_t& v) { read([&] { return m_s->getInt64(v); }); }
  void d(double& v) { read([&] { return m_s->getDouble(v); }); }
  void str(KyrStringW& v) { read([&] { return m_s->getString(v); }); }
  void strs(KyrStringArray& v) { read([&] { return m_s->getStringArr(v); }); }
  void ids(kyrWorkIDArray& v) { read([&] { return m_s->getWorkIDArr(v); }); }
  void version(WORD major, WORD) {
    read([&] {
      WORD got = 0, minor = 0;
      const HRESULT hr = m_s->getVersion(got, &minor, nullptr);
      return SUCCEEDED(hr) && got > major ? E_FAIL : hr;
    });
  }
  void end() { read([&] { return m_s->readVersionBlockEnd(); }); }
  void bytes(std::vector<uint8_t>& v) {
    read([&] {
      MObjPtr<IKyrStream> sub = Held(kyrCreateStream(m_s));
      if (!sub.p) return E_OUTOFMEMORY;
      const HRESULT hr = m_s->getStream(sub.p);
      if (SUCCEEDED(hr)) v.assign(sub->buffer(), sub->buffer() + sub->size());
      return hr;
    });
  }
  HRESULT result() const { return m_hr; }
  WORD minor() const { return m_minor; }
  IKyrStream* stream() { return m_s; }
  void fail(HRESULT hr) {
    if (SUCCEEDED(m_hr)) m_hr = hr;
  }
  bool ok() const { return SUCCEEDED(m_hr); }

 private:
  template <class F>
  void read(F f) {
    if (SUCCEEDED(m_hr)) m_hr = f();
  }
  IKyrStream* m_s;
  WORD m_major, m_minor;
  HRESULT m_hr = S_OK;
};

template <class IO>
void layer(IO& io, QDPlanParams& p, std::initializer_list<int> kinds) {
  for (int k : kinds) io.str(p.layerNames[k]);
  for (int k : kinds) io.i(p.layerColors[k]);
}

void copyLayer(QDPlanParams& p, int to, int from) {
  p.layerNames[to] = p.layerNames[from];
  p.layerColors[to] = p.layerColors[from];
}

void dropNullIds(kyrWorkIDArray& ids) {
  for (int i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i].IsNull()) ids.RemoveAt(i);
}

// The plan block's items after its version; the numbers are the items of the record's table.
template <class IO>
void transferPlan(IO& io, QDPlanParams& p) {
  for (bool* v : {&p.recognizeWalls, &p.recognizeObjects, &p.recognizeStairs, &p.recognizeColumns, &p.commonPageApplied,
                  &p.recognizeRooms, &p.recognizeTexts})
    io.b(*v);                                                                                 // 1
  io.i(p.traceMode), io.i(p.recognizeMode);                                                   // 2
  io.b(p.useLayerInfo), io.b(p.sketchMode), io.b(p.autoAttach), io.b(p.commonPageApplied2);   // 3
  io.d(p.maxLineWidth), io.d(p.minLineLength), io.d(p.maxLineBreak);                          // 4
  io.b(p.rasterChain), io.d(p.recognitionTextHeight);                                         // 5
  io.b(p.onlyTextAreas), io.b(p.orthogonalizeText);                                           // 6
  io.d(p.maxWallWidth), io.d(p.minWallLength), io.d(p.maxWallBreak), io.d(p.maxCleanup);      // 7
  io.b(p.exactWallWidth), io.b(p.orthogonalizeWalls), io.b(p.wallChain), io.b(p.wallOption);  // 8
  io.d(p.breakA), io.d(p.breakB), io.d(p.breakC);                                             // 9
  io.i(p.minStairSteps), io.b(p.useWallEdges), io.d(p.maxWallGap), io.b(p.recognizeRoomDescriptions),
      io.d(p.minRoomArea);                                                                    // 10
  for (bool* v : {&p.continuousRoomNumbering, &p.wallLayersRestricted, &p.columnLayersRestricted,
                  &p.objectLayersRestricted, &p.stairLayersRestricted, &p.roomLayersRestricted})
    io.b(*v);                                                                                 // 11
  for (KyrStringArray* v : {&p.wallLayers, &p.columnLayers, &p.objectLayers, &p.stairLayers, &p.roomLayers})
    io.strs(*v);                                                                              // 12
  for (int32_t* v : {&p.drawingUnits, &p.linearUnitType, &p.linearPrecision, &p.areaUnitType, &p.areaPrecision})
    io.i(*v);                                                                                 // 13
  io.str(p.areaSuffix), io.d(p.textHeight), io.str(p.textStyle);                              // 14
  for (KyrStringW& v : p.switchLayers) io.str(v);                                             // 15
  KyrStringW firstLibrary = p.libraryFiles.GetSize() > 0 ? p.libraryFiles[0] : KyrStringW();  // 16
  io.str(firstLibrary);
  if (IO::kReading && io.ok()) {
    p.libraryFiles.RemoveAll();
    p.libraryFiles.Add(firstLibrary);
  }
  io.d(p.dimLineGap), io.d(p.minDimValue), io.d(p.maxParallelDimDifference), io.d(p.minDimArea);  // 17
  int64_t reserved = 0;
  io.i64(reserved), io.i64(reserved);                                                         // 18
  KyrStringW unusedText;
  double unusedNumber = 0;
  if (io.has(1)) io.str(unusedText), io.d(unusedNumber);                                      // 19
  if (io.has(2)) io.b(p.documentSwitch);                                                      // 20
  if (io.has(3)) io.i(p.formulaPrecision);                                                    // 21
  if (io.has(4)) io.str(unusedText), io.str(unusedText);                                      // 22
  if (io.has(5)) io.str(unusedText);                                                          // 23
  if (io.has(6)) {                                                                            // 24
    int32_t count = int32_t(p.namedValues.size());
    io.i(count);
    if (IO::kReading) p.namedValues.clear();
    for (int32_t n = 0; n < count && io.ok(); ++n) {
      QDNamedValue entry = IO::kReading ? QDNamedValue() : p.namedValues[size_t(n)];
      io.version(1, 0), io.i(entry.value), io.str(entry.name), io.end();
      if (IO::kReading && io.ok()) p.namedValues.push_back(entry);
    }
  }
  if (io.has(7)) io.b(p.extraSwitch);                                                         // 25
  if (io.has(8)) layer(io, p, {0, 1, 9, 2, 3, 4, 5, 6, 14, 15, 16, 17, 18, 19});              // 26
  if (io.has(9)) layer(io, p, {21, 22});                                                      // 27
  if (io.has(10)) io.d(p.breakGap);                                                           // 28
  if (io.has(11))                                                                             // 29
    for (bool* v : {&p.hideContourRooms, &p.hideContourFlats, &p.hideContourFloors, &p.hideContourBuildings,
                    &p.hideContourLandParts, &p.hideContourLands})
      io.b(*v);
  if (io.has(12)) io.strs(p.libraryFiles);                                                    // 30
  if (io.has(13))                                                                             // 31
    layer(io, p, {7, 8, 10});
  else if (io.older(13))
    for (int k : {7, 8, 10}) copyLayer(p, k, kQDLayerObjects);
  if (io.has(14)) layer(io, p, {23, 24, 25});                                                 // 32
  if (io.has(15)) {                                                                           // 33
    io.ids(p.landOrder), io.ids(p.roomOrder), io.ids(p.lineOrder);
    io.i(p.landOrderDirection), io.i(p.roomOrderDirection), io.i(p.lineOrderDirection);
    if (IO::kReading)
      for (kyrWorkIDArray* ids : {&p.landOrder, &p.roomOrder, &p.lineOrder}) dropNullIds(*ids);
  }
  if (io.has(16)) {                                                                           // 34
    io.str(p.layerNames[26]), io.str(p.layerNames[27]);
    io.i(p.layerColors[26]), io.i(p.layerColors[27]);
    io.b(p.compatibilityMode);
  } else if (io.older(16)) {
    copyLayer(p, kQDLayerGeoPoints, kQDLayerComposite);
    copyLayer(p, kQDLayerWallModifiers, kQDLayerWalls);
    p.compatibilityMode = true;
  }
  if (io.has(17))                                                                             // 35
    io.str(p.layerNames[20]), io.i(p.layerColors[20]);
  else if (io.older(17))
    copyLayer(p, kQDLayerBorderObjects, kQDLayerObjects);
  if (io.has(18))                                                                             // 36
    for (bool& v : p.optionFlags) io.b(v);
  else if (io.older(18))
    for (bool& v : p.optionFlags) v = false;
  if (io.has(19))                                                                             // 37
    io.str(p.layerNames[11]), io.i(p.layerColors[11]);
  else if (io.older(19))
    p.layerNames[11] = LoadResString(5003), p.layerColors[11] = 16339817;
  if (io.has(20))                                                                             // 38
    io.d(p.minTagLength);
  else if (io.older(20))
    p.minTagLength = 5.0;
  if (io.has(21))                                                                             // 39
    io.b(p.syncFlatNumberWithAddress);
  else if (io.older(21))
    p.syncFlatNumberWithAddress = true;
  if (io.has(22)) {                                                                           // 40
    io.str(p.layerNames[12]), io.i(p.layerColors[12]), io.str(p.layerNames[13]), io.i(p.layerColors[13]);
  } else if (io.older(22)) {
    p.layerNames[12] = LoadResString(5007), p.layerColors[12] = 0xFF0000;
    p.layerNames[13] = LoadResString(5008), p.layerColors[13] = 65280;
  }
  if (io.has(23))                                                                             // 41
    io.b(p.makeOpenings);
  else if (io.older(23))
    p.makeOpenings = true;
}

template <class IO>
void transferElementDefault(IO& io, QDElementDefault& e) {
  io.version(1, 0);
  io.i(e.kind);
  io.bytes(e.data);
  io.i(e.value1), io.i(e.nameMode), io.i(e.value2);
  io.str(e.name);
  io.end();
}

// The general record's items after its version.
template <class IO>
void transferGeneral(IO& io, QDGeneralParams& g) {
  io.d(g.generalFactor);                                                                      // 1
  io.b(g.useClassifierValuesOnly);                                                            // 2
  int32_t constant = 1;
  io.i(constant);                                                                             // 3
  int32_t count = int32_t(g.elementDefaults.size());
  io.i(count);                                                                                // 4
  if (IO::kReading) g.elementDefaults.clear();
  for (int32_t n = 0; n < count && io.ok(); ++n) {                                            // 5
    QDElementDefault entry = IO::kReading ? QDElementDefault() : g.elementDefaults[size_t(n)];
    transferElementDefault(io, entry);
    if (IO::kReading && !io.has(7)) entry.nameMode = 0;
    if (IO::kReading && io.ok()) g.elementDefaults.push_back(entry);
  }
  if (io.has(1)) io.b(g.autoRegen), io.b(g.showPopupTips);                                    // 6
  if (io.has(2)) io.b(g.useNewCutter);                                                        // 7
  if (IO::kReading) g.useNewCutter = true;
  if (io.has(3)) io.b(g.generalSwitch);                                                       // 8
  if (io.has(4)) {                                                                            // 9, 10
    bool set = true;
    io.b(set), io.b(set), io.b(set);
    if (IO::kReading) {
      QD_HatchParams ignored;
      if (io.ok()) io.fail(ignored.read(io.stream()));
    } else {
      QD_HatchParams().write(io.stream());
    }
  }
  if (io.has(5)) io.str(g.generalText1), io.str(g.generalText2);                              // 11
  if (io.has(7)) {                                                                            // 12
    bool set = true;
    io.b(set), io.b(set);
  }
}

}  // namespace

HRESULT QDParamsManager::WritePlanBlock(IKyrStream* stream, const QDPlanParams& params) {
  RETERRIF(!stream, E_POINTER);
  RecordWriter io(stream);
  // The writer only reads the block; the transfer is shared with the reader.
  QDPlanParams& p = const_cast<QDPlanParams&>(params);
  io.version(kPlanMajor, kPlanMinor);
  transferPlan(io, p);
  io.end();
  return io.result();
}

HRESULT QDParamsManager::ReadPlanBlock(IKyrStream* stream, QDPlanParams& params) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0, minor = 0;
  RETERRIF(FAILED(stream->getVersion(major, &minor, nullptr)), E_FAIL);
  if (major > kPlanMajor) {
    stream->readVersionBlockEnd();
    return E_FAIL;
  }
  // Read into a copy, so that a record that breaks off leaves the block as it was.
  QDPlanParams read = params;
  RecordReader io(stream, major, minor);
  transferPlan(io, read);
  io.end();
  ERRRET2(io.result());
  params = read;
  return S_OK;
}

HRESULT QDParamsManager::WriteGeneralRecord(IKyrStream* stream, const QDGeneralParams& params) {
  RETERRIF(!stream, E_POINTER);
  RecordWriter io(stream);
  QDGeneralParams& g = const_cast<QDGeneralParams&>(params);
  io.version(kGeneralMajor, kGeneralMinor);
  transferGeneral(io, g);
  g.plotFlatDlgParams.write(stream);
  io.end();
  return io.result();
}

HRESULT QDParamsManager::ReadGeneralRecord(IKyrStream* stream, QDGeneralParams& params) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0, minor = 0;
  RETERRIF(FAILED(stream->getVersion(major, &minor, nullptr)), E_FAIL);
  if (major != kGeneralMajor) {
    stream->readVersionBlockEnd();
    return E_FAIL;
  }
  QDGeneralParams gparams = params;
  RecordReader io(stream, major, minor);
  transferGeneral(io, gparams);
  ERRRET2(io.result());
  if (minor >= 8) {
    IKyrStream* pStream = stream;
    ERRRET2(gparams.plotFlatDlgParams.read(pStream));
  }
  io.end();
  ERRRET2(io.result());
  params = gparams;
  return S_OK;
}

HRESULT WritePlanBlockVersion(IKyrStream* stream, const QDPlanParams& params, WORD major, WORD minor) {
  RETERRIF(!stream, E_POINTER);
  RecordWriter io(stream, major == 0 ? 0 : minor);
  io.version(major, minor);
  transferPlan(io, const_cast<QDPlanParams&>(params));
  io.end();
  return io.result();
}
