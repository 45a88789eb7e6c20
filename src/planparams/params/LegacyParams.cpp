// The older plan record, read only: the leading text "QDACADPARAMS", an older version V, then the
// items of each version in order through the core's legacy stream. Strings are read with the bound
// the record gives (characters, terminator included), so no buffer is written past.
#include <string>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyNativeGate.h"
#include "params/ParamsManager.h"
#include "qdcore/QDLegacyStream.h"
#include "wincompat/kyrcodepage.h"
#include "module/Held.h"

namespace {
constexpr int kShort = 256, kLong = 8192, kLonger = 16384, kGroup = 512;

// Reads on until the first failure; later reads do nothing.
class LegacyReader {
 public:
  explicit LegacyReader(IMStream* s) : m_s(s) {}
  bool ok() const { return m_ok; }
  void b(bool& v) { step(m_s->ReadBool(v)); }
  void i(int32_t& v) { step(m_s->ReadInt(v)); }
  void d(double& v) { step(m_s->ReadDouble(v)); }
  void str(KyrStringW& v, int bound) { step(m_s->ReadString(v, bound)); }
  void strs(KyrStringArray& v) {
    int32_t count = 0;
    i(count);
    if (count < 0) m_ok = false;
    KyrStringArray read;
    for (int32_t n = 0; n < count && m_ok; ++n) {
      KyrStringW text;
      str(text, kShort);
      if (m_ok) read.Add(text);
    }
    if (m_ok) v = read;
  }
  // A host colour index, converted to a colour number.
  void index(int32_t& v) {
    int32_t value = 0;
    i(value);
    if (m_ok) v = gpKyNativeGate ? int32_t(gpKyNativeGate->colourIndexToRgb(value)) : value;
  }
  void skipInts(int n) {
    for (int32_t ignored = 0; n-- > 0;) i(ignored);
  }
  void skipDoubles(int n) {
    for (double ignored = 0; n-- > 0;) d(ignored);
  }
  void skipStrings(int n, int bound) {
    for (KyrStringW ignored; n-- > 0;) str(ignored, bound);
  }
  void skipBytes(uint32_t n) {
    uint8_t byte = 0;
    while (n-- > 0 && m_ok) step(m_s->ReadByte(byte));
  }
  void fail() { m_ok = false; }
  IMStream* stream() { return m_s; }

 private:
  void step(HRESULT hr) {
    if (m_ok && FAILED(hr)) m_ok = false;
  }
  IMStream* m_s;
  bool m_ok = true;
};

bool readLeadingText(IMStream* s) {
  char text[12];
  if (FAILED(s->ReadBlock(text, sizeof(text)))) return false;
  return kyrAnsiToWide(std::string_view(text, sizeof(text))) == L"QDACADPARAMS";
}

// The list of version 35 and later: read and dropped.
void skipLegacyList(LegacyReader& r, int32_t version) {
  int32_t listVersion = 0, count = 0;
  r.i(listVersion);
  if (!r.ok() || listVersion > 1) return r.fail();
  r.i(count);
  if (count < 0) return r.fail();
  for (int32_t n = 0; n < count && r.ok(); ++n) {
    KyrStringW raw;
    r.str(raw, 16536);
    CoreRef<IMMemStream> memory(CreateMemStream(0));
    if (r.ok() && memory.p) memory->TakeBuffer(raw.c_str(), uint32_t(raw.GetLength() * sizeof(wchar_t)));
    r.skipInts(version > 35 ? 2 : 1);
  }
}

void readRecord(LegacyReader& r, int32_t v, QDPlanParams& p) {
  for (bool* b : {&p.recognizeWalls, &p.recognizeObjects, &p.recognizeStairs, &p.recognizeColumns, &p.commonPageApplied,
                  &p.recognizeRooms, &p.recognizeTexts})
    r.b(*b);
  r.i(p.traceMode), r.i(p.recognizeMode);
  r.b(p.useLayerInfo), r.b(p.autoAttach), r.b(p.commonPageApplied2);
  r.d(p.maxLineWidth), r.d(p.minLineLength), r.d(p.maxLineBreak);
  r.b(p.rasterChain);
  r.d(p.recognitionTextHeight);
  r.b(p.onlyTextAreas), r.b(p.orthogonalizeText);
  r.d(p.maxWallWidth), r.d(p.minWallLength), r.d(p.maxWallBreak), r.d(p.maxCleanup);
  r.b(p.exactWallWidth), r.b(p.orthogonalizeWalls), r.b(p.wallChain);
  r.i(p.minStairSteps);
  r.b(p.wallLayersRestricted), r.b(p.columnLayersRestricted), r.b(p.objectLayersRestricted), r.b(p.stairLayersRestricted);
  r.strs(p.wallLayers), r.strs(p.columnLayers), r.strs(p.objectLayers), r.strs(p.stairLayers);
  r.d(p.smoothingDistance);
  r.b(p.smoothing), r.b(p.conjugate), r.b(p.removeJunks), r.b(p.cleanup);
  r.str(p.layerNames[0], kLong), r.str(p.layerNames[1], kLong);
  KyrStringW objects;
  r.str(objects, kLong);
  for (int k : {7, 8, 9, 10}) p.layerNames[k] = objects;
  for (int k : {2, 3, 4, 6}) r.str(p.layerNames[k], kLong);
  r.index(p.layerColors[0]), r.index(p.layerColors[1]), r.index(p.layerColors[9]);
  for (int k : {7, 8, 10}) p.layerColors[k] = p.layerColors[9];
  for (int k : {2, 3, 4, 6}) r.index(p.layerColors[k]);
  r.d(p.textHeight);
  r.str(p.textStyle, kLonger);
  for (KyrStringW& s : p.switchLayers) r.str(s, kLonger);
  KyrStringW library;
  r.str(library, kLonger);
  if (r.ok()) {
    p.libraryFiles.RemoveAll();
    p.libraryFiles.Add(library);
  }
  if (v >= 2) r.d(p.maxWallGap);
  if (v >= 3) r.b(p.recognizeRoomDescriptions), r.b(p.roomLayersRestricted), r.strs(p.roomLayers), r.skipInts(1);
  if (v >= 4) r.d(p.minRoomArea);
  if (v >= 5) r.b(p.useWallEdges);
  if (v >= 6) r.i(p.drawingUnits);
  if (v >= 7) {
    r.i(p.areaUnitType), r.i(p.areaPrecision), r.i(p.linearUnitType), r.i(p.linearPrecision);
    r.str(p.areaSuffix, kLonger);
  }
  if (v >= 8) {
    r.skipStrings(1, kLonger), r.skipInts(1), r.skipDoubles(2), r.skipInts(1), r.skipBytes(2);
    r.skipStrings(1, kLonger), r.skipInts(1), r.skipBytes(2);
    r.skipStrings(1, kLonger), r.skipDoubles(2), r.skipStrings(1, kLonger), r.skipDoubles(2);
    r.skipStrings(1, kLonger), r.skipDoubles(1), r.skipStrings(1, kLonger), r.skipDoubles(1);
  }
  if (v >= 9) r.b(p.sketchMode);
  if (v >= 10) r.b(p.makeOpenings);
  if (v >= 11) r.d(p.dimLineGap), r.d(p.minDimValue), r.d(p.maxParallelDimDifference), r.d(p.minDimArea);
  if (v >= 12) r.b(p.wallOption);
  if (v >= 13) r.skipStrings(5, kLonger);
  if (v >= 14) r.skipInts(2);
  if (v >= 15) r.skipBytes(16);
  if (v >= 16) r.skipInts(4);
  if (v >= 17) r.b(p.exportNodeStorage);
  if (v >= 18) {
    r.str(p.layerNames[5], kLong), r.index(p.layerColors[5]);
    r.skipInts(2), r.skipStrings(1, kLonger), r.skipDoubles(3), r.skipInts(1);
    for (int n = 0; n < 3; ++n) r.skipInts(2), r.skipStrings(1, kGroup), r.skipDoubles(3), r.skipInts(2);
  }
  if (v >= 19) r.b(p.cutObjects);
  if (v >= 20) r.b(p.hatchObjects);
  if (v >= 21) r.d(p.breakA), r.d(p.breakB), r.d(p.breakC);
  if (v >= 22)
    for (int n = 0; n < 3; ++n) {
      r.skipStrings(5, kGroup), r.skipInts(1);
      if (v != 29) r.skipStrings(1, kGroup);
      r.skipStrings(1, kGroup), r.skipInts(1), r.skipDoubles(2);
    }
  if (v >= 23) r.skipDoubles(1);
  if (v >= 24) r.skipInts(1);
  if (v >= 25) r.skipStrings(1, kLonger);
  if (v >= 26) r.str(p.layerNames[15], kLong), r.index(p.layerColors[15]);
  if (v >= 27) r.str(p.layerNames[14], kLong), r.index(p.layerColors[14]);
  if (v >= 28) r.skipStrings(7, kGroup);
  if (v >= 29) r.skipStrings(1, kLonger), r.skipDoubles(1), r.b(p.documentSwitch);
  if (v >= 30) r.skipInts(1), r.i(p.formulaPrecision);
  if (v >= 31) {
    for (int k : {0, 1, 9}) r.i(p.layerColors[k]);
    for (int k : {7, 8, 10}) p.layerColors[k] = p.layerColors[9];
    for (int k : {2, 3, 4, 5, 6, 14}) r.i(p.layerColors[k]);
    r.skipInts(7);
  }
  if (v >= 33) r.skipStrings(1, kLonger);
  if (v >= 34) r.skipInts(1);
  if (v >= 35) {
    for (int k : {16, 17, 18, 19}) r.str(p.layerNames[k], kLong);
    for (int k : {16, 17, 18, 19}) r.i(p.layerColors[k]);
    skipLegacyList(r, v);
  }
  if (v >= 37) r.skipInts(v > 37 ? 4 : 3);
}
}  // namespace

HRESULT ReadLegacyPlanParams(IMStream* stream, QDPlanParams& params) {
  if (!stream || !readLeadingText(stream)) return -1;
  LegacyReader r(stream);
  int32_t version = 0;
  r.i(version);
  if (r.ok()) readRecord(r, version, params);
  if (!r.ok()) return -1;
  params.compatibilityMode = true;
  params.layerNames[kQDLayerBorderObjects] = params.layerNames[kQDLayerObjects];
  params.layerColors[kQDLayerBorderObjects] = params.layerColors[kQDLayerObjects];
  return S_OK;
}
