// The older "QDACADPARAMS" record and its conversion, against a writer of the older layout.
#include <gtest/gtest.h>

#include "kyrcore/KyrSafePtr.h"
#include "params/ConvertParams.h"
#include "qdcore/QDLegacyStream.h"
#include "tests/QDParamsFixture.h"
#include "module/Held.h"

namespace {
// Writes an older record of version v as the older program did; values are chosen apart from the
// defaults so that a misread item shows.
class LegacyWriter {
 public:
  explicit LegacyWriter(int v) : m_v(v), m_s(CreateMemStream(0)) {}
  IMMemStream* stream() { return m_s.p; }

  void write(bool withLeadingText = true) {
    if (withLeadingText) m_s->WriteBlock("QDACADPARAMS", 12);
    m_s->WriteInt(m_v);
    for (int i = 0; i < 7; ++i) b(i % 2 == 0);
    i(2), i(0);                          // traceMode, recognizeMode
    b(true), b(false), b(false);         // useLayerInfo, autoAttach, commonPageApplied2
    d(0.2), d(0.03), d(0.4);             // raster values
    b(false), d(0.8), b(true), b(false); // rasterChain, text height, onlyTextAreas, orthogonalizeText
    d(0.9), d(0.6), d(1.1), d(0.5);      // wall template
    b(true), b(false), b(false);         // exactWallWidth, orthogonalizeWalls, wallChain
    i(7);                                // minStairSteps
    b(true), b(true), b(false), b(false);
    strs({L"W1", L"W2"}), strs({L"C1"}), strs({}), strs({L"S1"});
    d(0.02), b(false), b(false), b(true), b(false);  // smoothing group
    s(L"OldWalls"), s(L"OldColumns"), s(L"OldObjects"), s(L"OldStairs"), s(L"OldRooms"), s(L"OldFlats"), s(L"OldText");
    i(1), i(2), i(3), i(4), i(5), i(6), i(7);  // colour indexes of 0, 1, 9, 2, 3, 4, 6
    d(1.5);
    s(L"OldStyle");
    for (const wchar_t* set : {L"a", L"b", L"c", L"d", L"e"}) s(set);
    s(L"old.vrl");
    if (m_v >= 2) d(0.45);
    if (m_v >= 3) b(true), b(true), strs({L"R1"}), i(0);
    if (m_v >= 4) d(1.25);
    if (m_v >= 5) b(false);
    if (m_v >= 6) i(4);
    if (m_v >= 7) i(3), i(2), i(4), i(1), s(L" sq.m");
    if (m_v >= 8) {
      s(L"x"), i(0), d(0), d(0), i(0), byte(), byte(), s(L"x"), i(0), byte(), byte(), s(L"x"), d(0), d(0), s(L"x");
      d(0), d(0), s(L"x"), d(0), s(L"x"), d(0);
    }
    if (m_v >= 9) b(true);
    if (m_v >= 10) b(false);
    if (m_v >= 11) d(0.61), d(0.51), d(0.66), d(1.1);
    if (m_v >= 12) b(false);
    if (m_v >= 13) for (int n = 0; n < 5; ++n) s(L"skip");
    if (m_v >= 14) i(0), i(0);
    if (m_v >= 15) for (int n = 0; n < 16; ++n) byte();
    if (m_v >= 16) i(0), i(0), i(0), i(0);
    if (m_v >= 17) b(true);
    if (m_v >= 18) {
      s(L"OldFloors"), i(8);
      i(0), i(0), s(L"skip"), d(0), d(0), d(0), i(0);
      for (int n = 0; n < 3; ++n) i(0), i(0), s(L"skip"), d(0), d(0), d(0), i(0), i(0);
    }
    if (m_v >= 19) b(true);
    if (m_v >= 20) b(false);
    if (m_v >= 21) d(0.07), d(0.08), d(0.09);
    if (m_v >= 22)
      for (int n = 0; n < 3; ++n) {
        for (int k = 0; k < 5; ++k) s(L"g");
        i(0);
        if (m_v != 29) s(L"g");
        s(L"g"), i(0), d(0), d(0);
      }
    if (m_v >= 23) d(0);
    if (m_v >= 24) i(0);
    if (m_v >= 25) s(L"skip");
    if (m_v >= 26) s(L"OldComps"), i(9);
    if (m_v >= 27) s(L"OldDims"), i(10);
    if (m_v >= 28) for (int n = 0; n < 7; ++n) s(L"skip");
    if (m_v >= 29) s(L"skip"), d(0), b(false);
    if (m_v >= 30) i(0), i(3);
    if (m_v >= 31) for (int n = 0; n < 16; ++n) i(0x101010 * (n + 1));
    if (m_v >= 33) s(L"skip");
    if (m_v >= 34) i(0);
    if (m_v >= 35) {
      s(L"OldLands"), s(L"OldLandParts"), s(L"OldBuildings"), s(L"OldBorders");
      i(11), i(12), i(13), i(14);
      i(listVersion), i(1);
      s(L"raw entry"), i(5);
      if (m_v > 35) i(6);
    }
    if (m_v >= 37) i(0), i(0), i(0);
    if (m_v > 37) i(0);
  }
  int32_t listVersion = 1;

 private:
  void b(bool v) { m_s->WriteBool(v); }
  void i(int32_t v) { m_s->WriteInt(v); }
  void d(double v) { m_s->WriteDouble(v); }
  void s(const wchar_t* v) { m_s->WriteString(v); }
  void byte() { m_s->WriteByte(0); }
  void strs(std::initializer_list<const wchar_t*> list) {
    i(int32_t(list.size()));
    for (const wchar_t* t : list) s(t);
  }
  int m_v;
  CoreRef<IMMemStream> m_s;
};
}  // namespace

class LegacyTest : public QDParamsFixture {};

TEST_F(LegacyTest, EachVersionReadsByItsRules) {
  start(8);
  for (int v : {1, 12, 28, 29}) {
    SCOPED_TRACE(v);
    LegacyWriter writer(v);
    writer.write();
    writer.stream()->SetPosition(0);
    QDPlanParams p;
    manager().GetPlanParamDefaults(p);
    ASSERT_EQ(ReadLegacyPlanParams(writer.stream(), p), S_OK);
    EXPECT_EQ(writer.stream()->BytesLeft(), 0u);
    EXPECT_EQ(p.minStairSteps, 7);
    EXPECT_EQ(std::wstring(p.layerNames[kQDLayerWindows].c_str()), L"OldObjects");
    EXPECT_EQ(std::wstring(p.libraryFiles[0].c_str()), L"old.vrl");
    EXPECT_EQ(p.stairLayers.GetSize(), 1);
    EXPECT_TRUE(p.compatibilityMode);
    EXPECT_EQ(std::wstring(p.layerNames[kQDLayerBorderObjects].c_str()), L"OldObjects");
    EXPECT_DOUBLE_EQ(p.smoothingDistance, 0.02);
    EXPECT_EQ(p.drawingUnits, v >= 6 ? 4 : 1);
    EXPECT_EQ(std::wstring(p.areaSuffix.c_str()), v >= 7 ? L" sq.m" : L"");
    EXPECT_DOUBLE_EQ(p.breakA, v >= 21 ? 0.07 : 0.06888);
    EXPECT_EQ(std::wstring(p.layerNames[kQDLayerDimensions].c_str()), v >= 27 ? L"OldDims" : L"Dims");
    EXPECT_EQ(p.documentSwitch, v < 29);
  }
}

TEST_F(LegacyTest, VersionTwentyNineHasOneStringFewerInEachGroup) {
  start(8);
  // Written by the rules of 28 but labelled 29: the three groups carry a string too many.
  LegacyWriter writer(28);
  writer.write();
  const uint32_t size = writer.stream()->GetSize();
  std::vector<uint8_t> bytes(writer.stream()->GetBuffer(), writer.stream()->GetBuffer() + size);
  const int32_t v29 = 29;
  std::memcpy(bytes.data() + 12, &v29, 4);
  CoreRef<IMMemStream> relabelled(CreateMemStream(0));
  relabelled->TakeBuffer(bytes.data(), size);
  QDPlanParams p;
  manager().GetPlanParamDefaults(p);
  EXPECT_EQ(ReadLegacyPlanParams(relabelled, p), -1);
}

TEST_F(LegacyTest, WrongLeadingTextOrListVersionFails) {
  start(8);
  LegacyWriter writer(29);
  writer.write(false);
  writer.stream()->SetPosition(0);
  QDPlanParams p;
  manager().GetPlanParamDefaults(p);
  EXPECT_EQ(ReadLegacyPlanParams(writer.stream(), p), -1);

  // Version 35 and later carry a list whose version must not pass 1.
  for (int32_t listVersion : {1, 2}) {
    LegacyWriter listed(38);
    listed.listVersion = listVersion;
    listed.write();
    listed.stream()->SetPosition(0);
    manager().GetPlanParamDefaults(p);
    EXPECT_EQ(ReadLegacyPlanParams(listed.stream(), p), listVersion == 1 ? S_OK : -1);
    EXPECT_EQ(std::wstring(p.layerNames[kQDLayerBorders].c_str()), L"OldBorders");
    EXPECT_EQ(p.formulaPrecision, 3);
  }
}

TEST_F(LegacyTest, ConvertCopiesTheOlderFieldsAndKeepsTheRest) {
  start(8);
  QDPlanParams defaults;
  manager().GetPlanParamDefaults(defaults);

  LegacyWriter bare(29);
  bare.write(false);
  QDPlanParams p;
  p.drawingUnits = 6;
  EXPECT_FALSE(ConvertLegacyParams(bare.stream()->GetBuffer(), bare.stream()->GetSize(), p));
  EXPECT_EQ(p.drawingUnits, defaults.drawingUnits);
  EXPECT_EQ(std::wstring(p.layerNames[0].c_str()), std::wstring(defaults.layerNames[0].c_str()));

  LegacyWriter writer(29);
  writer.write();
  ASSERT_TRUE(ConvertLegacyParams(writer.stream()->GetBuffer(), writer.stream()->GetSize(), p));
  EXPECT_EQ(p.drawingUnits, 4);
  EXPECT_EQ(std::wstring(p.layerNames[kQDLayerFloors].c_str()), L"OldFloors");
  EXPECT_TRUE(p.compatibilityMode);
  // Not among the converted fields: the border objects layer and the older switches keep the defaults.
  EXPECT_EQ(std::wstring(p.layerNames[kQDLayerBorderObjects].c_str()), L"BorderObjects");
  EXPECT_DOUBLE_EQ(p.smoothingDistance, defaults.smoothingDistance);
  EXPECT_FALSE(ConvertLegacyParams(nullptr, 10, p));
}
