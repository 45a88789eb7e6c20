// Stream blocks of every axis kind: round trips, older and refused versions, failing writes and
// damaged input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "axes/AxisFactory.h"
#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "kytyp/IKyrStream.h"
#include "tests/axes_fixture.h"

namespace {
typedef MObjPtr<IKyrStream> StreamPtr;
StreamPtr newStream() { return StreamPtr(kyrCreateStream(), false); }

// An axis of each kind with names, flags, crossings, cuts and a short id.
std::unique_ptr<CAxis> richAxis(int32_t kind, const IAxisParamManager* pm) {
  std::unique_ptr<CAxis> axis(createAxis(kind));
  axis->SetPM(pm);
  axis->SetMarkers([] {
    KyrStringWList names;
    names.Add(KyrStringW(L"\u0411/1"));
    names.Add(KyrStringW(L"12\u0441"));
    return names;
  }());
  axis->SetNamingType(chunk_naming_type_letters);
  axis->SetMarkerHidden(true);
  axis->SetAxisVisible(false);
  axis->SetShortId(0x1234);
  axis->AddCrossPoint(axis->GetPointAtParam(kind == axis_type_linear ? 30.0 : 0.5));
  if (kind == axis_type_circ) axis->AddCrossPoint(onCircle(120));
  axis->AddMarkerCut(axis->GetMiddlePoint(), 2.0);
  if (auto* straight = dynamic_cast<CStraightAxis*>(axis.get())) {
    straight->SetTailAngle(0.4, false);
    straight->SetTailAngle(-0.3, true);
    straight->SetOneSide(false);
  }
  if (auto* polar = dynamic_cast<CPolarAxis*>(axis.get())) {
    polar->SetRadius(80.0);
    polar->SetCenter({5, -7, 0});
  }
  if (auto* arc = dynamic_cast<CArcAxis*>(axis.get())) arc->SetAngles(0.5, 2.0);
  if (auto* circle = dynamic_cast<CCircullarAxis*>(axis.get())) circle->SetMarkerAngle(1.25);
  if (auto* linear = dynamic_cast<CLinearAxis*>(axis.get())) linear->SetAxisPoints({0, 0, 0}, {0, 60, 0});
  return axis;
}

StreamPtr written(const CAxis& axis) {
  StreamPtr s = newStream();
  EXPECT_EQ(axis.onWrite(s), S_OK);
  s->seekStart();
  return s;
}
}  // namespace

class AxisKinds : public AxisTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(AxisKinds, RoundTripKeepsEverythingButTheNamingType) {
  std::unique_ptr<CAxis> source = richAxis(GetParam(), &m_pm);
  StreamPtr s = written(*source);
  std::unique_ptr<CAxis> read(createAxis(GetParam()));
  read->SetPM(&m_pm);
  ASSERT_EQ(read->onRead(s), S_OK);
  EXPECT_EQ(read->GetMarkersCount(), 2);
  EXPECT_EQ(read->GetMarker(0).str(), L"\u0411/1");
  EXPECT_EQ(read->GetMarker(1).str(), L"12\u0441");
  EXPECT_TRUE(read->IsMarkerHidden());
  EXPECT_FALSE(read->IsAxisVisible());
  EXPECT_EQ(read->GetNamingType(), chunk_naming_type_any);
  EXPECT_EQ(read->GetShortId(), 0x1234);
  EXPECT_EQ(read->GetGUID().m_guid, source->GetGUID().m_guid);
  EXPECT_EQ(read->GetGUID().m_lFlag, 8);
  ASSERT_EQ(read->GetCrossPoints().GetCount(), source->GetCrossPoints().GetCount());
  for (int i = 0; i < read->GetCrossPoints().GetCount(); ++i)
    EXPECT_TRUE(read->GetCrossPoints()[i].isEqualTo(source->GetCrossPoints()[i]));
  AxisPointArray centres, sourceCentres;
  AxisDoubleArray radii, sourceRadii;
  read->GetMarkerCuts(centres, radii);
  source->GetMarkerCuts(sourceCentres, sourceRadii);
  ASSERT_EQ(centres.GetCount(), 1);
  EXPECT_TRUE(centres[0].isEqualTo(sourceCentres[0]));
  EXPECT_DOUBLE_EQ(radii[0], 2.0);
  EXPECT_TRUE(read->GetMiddlePoint().isEqualTo(source->GetMiddlePoint()));
  EXPECT_TRUE(read->GetMarkerCenter(0).isEqualTo(source->GetMarkerCenter(0)));
  if (auto* straight = dynamic_cast<CStraightAxis*>(read.get())) {
    EXPECT_DOUBLE_EQ(straight->GetTailAngle(false), 0.4);
    EXPECT_DOUBLE_EQ(straight->GetTailAngle(true), -0.3);
    EXPECT_FALSE(straight->IsOneSide());
  }
  if (auto* polar = dynamic_cast<CPolarAxis*>(read.get())) {
    EXPECT_DOUBLE_EQ(polar->GetRadius(), 80.0);
    EXPECT_TRUE(polar->GetCenter().isEqualTo({5, -7, 0}));
  }
}

TEST_P(AxisKinds, AFailingPutAnswersAFailure) {
  std::unique_ptr<CAxis> source = richAxis(GetParam(), &m_pm);
  int n = 0;
  for (;; ++n) {
    ASSERT_LT(n, 500);
    StreamPtr s = newStream();
    s->setFailAfterPuts(n);
    const HRESULT hr = source->onWrite(s);
    if (hr == S_OK) break;
    EXPECT_TRUE(FAILED(hr)) << "after " << n << " puts";
  }
  EXPECT_GT(n, 15);
}

TEST_P(AxisKinds, DamagedInputFailsAndNeverCrashes) {
  std::unique_ptr<CAxis> source = richAxis(GetParam(), &m_pm);
  StreamPtr full = written(*source);
  const std::vector<BYTE> bytes(full->buffer(), full->buffer() + full->size());
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    StreamPtr s = newStream();
    ASSERT_EQ(s->setBuffer(bytes.data(), int64_t(cut)), S_OK);
    std::unique_ptr<CAxis> read(createAxis(GetParam()));
    read->SetPM(&m_pm);
    EXPECT_NE(read->onRead(s), S_OK) << "cut at " << cut;
  }
  // Flipped bytes may read or not; they never crash nor leave a non-finite shape.
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::vector<BYTE> broken = bytes;
    broken[at] ^= 0xA5;
    StreamPtr s = newStream();
    ASSERT_EQ(s->setBuffer(broken.data(), int64_t(broken.size())), S_OK);
    std::unique_ptr<CAxis> read(createAxis(GetParam()));
    read->SetPM(&m_pm);
    if (read->onRead(s) == S_OK) {
      const KyGePoint3d m = read->GetMiddlePoint();
      EXPECT_TRUE(std::isfinite(m.x) || GetParam() != axis_type_linear);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AxisKinds, ::testing::Values(axis_type_linear, axis_type_arc, axis_type_circ));

namespace {
// An axis-base block of an older minor version, as earlier releases wrote it.
void putOldBaseBlock(IKyrStream* s, WORD major, WORD minor) {
  s->putVersion(major, minor);
  KyrStringWList names;
  names.Add(KyrStringW(L"7"));
  s->putStringArr(names);
  s->putBool(false);
  s->putBool(true);
  s->putByte(2);
  AxisPointArray points;
  points.Add(KyGePoint3d(25, 0, 0));
  s->putPointArray(points);
  if (minor >= 1) {
    s->putDword(DWORD(1));
    s->putPoint({1, 1, 0});
    s->putPoint({2, 2, 0});
  }
  s->writeVersionBlockEnd();
}
}  // namespace

TEST_F(AxisTest, OlderBlocksReadAndOtherMajorsAreRefused) {
  for (WORD minor : {0, 1}) {
    StreamPtr s = newStream();
    putOldBaseBlock(s, 3, minor);
    s->seekStart();
    CLinearAxis axis;
    const kyrWorkID fresh = axis.GetGUID();
    ASSERT_EQ(axis.CAxis::onRead(s), S_OK) << minor;
    EXPECT_EQ(axis.GetMarker(0).str(), L"7");
    EXPECT_FALSE(axis.IsAxisVisible());
    EXPECT_EQ(axis.GetNamingType(), chunk_naming_type_any);
    EXPECT_EQ(axis.GetGUID().m_guid, fresh.m_guid);
    EXPECT_EQ(axis.GetShortId(), 0);
    EXPECT_EQ(axis.GetCrossPoints().GetCount(), 1);
  }
  for (WORD major : {2, 4}) {
    StreamPtr s = newStream();
    putOldBaseBlock(s, major, 0);
    s->seekStart();
    CLinearAxis axis;
    EXPECT_EQ(axis.CAxis::onRead(s), E_FAIL) << major;
  }
  // The own blocks of the kinds: major 2 and 4 refused, a newer minor read like 0.
  struct OwnBlock {
    int32_t kind;
    std::function<void(IKyrStream*)> body;
  };
  const std::vector<OwnBlock> blocks = {
      {axis_type_linear, [](IKyrStream* s) { s->putPoint({1, 2, 0}); s->putPoint({9, 2, 0}); }},
      {axis_type_arc, [](IKyrStream* s) { s->putDouble(0.5); s->putDouble(1.0); }},
      {axis_type_circ, [](IKyrStream* s) { s->putDouble(0.75); }},
  };
  for (const OwnBlock& b : blocks)
    for (WORD major : {2, 3, 4}) {
      std::unique_ptr<CAxis> source(createAxis(b.kind));
      source->SetPM(&m_pm);
      StreamPtr s = newStream();
      ASSERT_EQ(source->CAxis::onWrite(s), S_OK);
      if (dynamic_cast<CStraightAxis*>(source.get())) {
        s->putVersion(3, 0);
        s->putDouble(0.1);
        s->putDouble(0.2);
        s->putBool(true);
        s->writeVersionBlockEnd();
      }
      if (dynamic_cast<CPolarAxis*>(source.get())) {
        s->putVersion(3, 1);
        s->putDouble(50.0);
        s->putPoint({0, 0, 0});
        s->putDouble(99.0);  // a later minor's field
        s->writeVersionBlockEnd();
      }
      s->putVersion(major, 7);
      b.body(s);
      s->writeVersionBlockEnd();
      s->seekStart();
      std::unique_ptr<CAxis> read(createAxis(b.kind));
      read->SetPM(&m_pm);
      EXPECT_EQ(read->onRead(s), major == 3 ? S_OK : E_FAIL) << b.kind << " major " << major;
      if (major != 3) continue;
      if (b.kind == axis_type_linear) {
        EXPECT_TRUE(read->GetMiddlePoint().isEqualTo({5, 2, 0}));
      } else {
        EXPECT_DOUBLE_EQ(dynamic_cast<CPolarAxis&>(*read).GetRadius(), 50.0);
      }
      if (b.kind == axis_type_circ) {
        EXPECT_DOUBLE_EQ(dynamic_cast<CCircullarAxis&>(*read).GetMarkerAngle(), 0.75);
      }
    }
}

TEST_F(AxisTest, FactoryCreatesClonesAndAssigns) {
  EXPECT_EQ(createAxis(0), nullptr);
  EXPECT_EQ(createAxis(4), nullptr);
  std::unique_ptr<CAxis> arc(createAxis(axis_type_arc));
  ASSERT_TRUE(arc);
  auto& a = dynamic_cast<CArcAxis&>(*arc);
  EXPECT_DOUBLE_EQ(a.GetStartAngle(), 0.0);
  EXPECT_DOUBLE_EQ(a.GetAngle(), 3.141592653589793 / 2);
  std::unique_ptr<CAxis> source = richAxis(axis_type_arc, &m_pm);
  std::unique_ptr<CAxis> copy(cloneAxis(source.get()));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetType(), axis_type_arc);
  EXPECT_NE(copy->GetGUID().m_guid, source->GetGUID().m_guid);
  EXPECT_EQ(copy->GetMarker(1).str(), L"12\u0441");
  EXPECT_EQ(copy->GetShortId(), 0);
  AxisPointArray centres;
  AxisDoubleArray radii;
  copy->GetMarkerCuts(centres, radii);
  EXPECT_EQ(centres.GetCount(), 0);
  copy->SetPM(&m_pm);
  EXPECT_TRUE(copy->GetMiddlePoint().isEqualTo(source->GetMiddlePoint()));

  std::unique_ptr<CAxis> linear(createAxis(axis_type_linear));
  EXPECT_FALSE(assignAxis(linear.get(), source.get()));
  EXPECT_EQ(linear->GetMarker(0).str(), L"1");
  ASSERT_TRUE(assignAxis(arc.get(), source.get()));
  arc->SetPM(&m_pm);
  EXPECT_DOUBLE_EQ(a.GetStartAngle(), 0.5);
  EXPECT_TRUE(arc->GetMiddlePoint().isEqualTo(source->GetMiddlePoint()));
}

