// The stream forms of components, their value maps and the component list: round trips, older
// records and newer ones refused without touching what the caller holds.
#include <gtest/gtest.h>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyrStream.h"
#include "qdobjects/IKyQDObject.h"
#include "qdobjects/QDPlanRecords.h"
#include "tests/PlanObjectDouble.h"

namespace {
MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

QD_Component sample() {
  QD_Component c;
  kyrPline3d pl;
  pl.addVertex(KyGePoint3d(0, 0, 0));
  pl.addVertex(KyGePoint3d(5, 0, 0), 0.5);
  pl.addVertex(KyGePoint3d(5, 5, 0));
  c.plines.Add(pl);
  c.plines.Add(pl);
  c.outerCount = 1;
  c.params.kind = 11;
  c.params.name = L"fig";
  c.params.dims[2] = 3.25;
  c.params.additive = false;
  c.params.scale = 2.5;
  c.params.options = 2;
  c.data = {1, 2, 3};
  c.excluded = 1;
  c.groupCode = 0x20000;
  c.values[3] = 1.5;
  c.values[7] = -2.0;
  return c;
}

void rewind(IKyrStream* s) { s->seekStart(); }
}  // namespace

TEST(ComponentRecords, NewAndFilledRecordsRoundTrip) {
  for (const QD_Component& c : {QD_Component(), sample()}) {
    MObjPtr<IKyrStream> s = newStream();
    ASSERT_EQ(writeComponent(c, s), S_OK);
    rewind(s);
    QD_Component back;
    back.flags = 0;
    ASSERT_EQ(readComponent(back, s), S_OK);
    EXPECT_TRUE(back == c);
  }
  const QD_Component fresh;
  EXPECT_EQ(fresh.version, 5);
  EXPECT_EQ(fresh.flags, 12u);
  EXPECT_EQ(fresh.groupCode, -1);
  EXPECT_TRUE(fresh.params.additive);
  EXPECT_EQ(fresh.params.scale, 1.0);
}

TEST(ComponentRecords, ScaleIsRoundedHalfAwayFromZeroForTheIntegerItem) {
  for (const auto& [scale, rounded] : {std::pair<double, int>{2.5, 3}, {-1.5, -2}, {0.5, 1}, {0.3, 0}})
    EXPECT_EQ(roundedScale(scale), rounded) << scale;
}

TEST(ComponentRecords, VersionThreeKeepsItsLayout) {
  QD_Component c = sample();
  c.version = 3;
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(writeComponent(c, s), S_OK);
  rewind(s);
  QD_Component back;
  ASSERT_EQ(readComponent(back, s), S_OK);
  EXPECT_EQ(back.version, 3);
  EXPECT_EQ(back.outerCount, 2);
  // Written back without the outer count it was read without.
  MObjPtr<IKyrStream> again = newStream();
  writeComponent(back, again);
  EXPECT_EQ(again->size(), s->size());
}

TEST(ComponentRecords, NewerRecordsAndListsAreRefusedAndTheCallersCopyStays) {
  QD_Component c = sample();
  c.version = 6;
  MObjPtr<IKyrStream> s = newStream();
  writeComponent(c, s);
  rewind(s);
  QD_Component held = sample();
  held.params.name = L"held";
  EXPECT_EQ(readComponent(held, s), kQDErrNewerVersion);
  EXPECT_EQ(std::wstring(held.params.name.c_str()), L"held");

  MObjPtr<IKyrStream> list = newStream();
  list->putVersion(2, 0);
  list->putDword(0);
  list->writeVersionBlockEnd();
  rewind(list);
  QD_ComponentList components;
  components.Add(sample());
  EXPECT_EQ(components.read(list), kQDErrNewerVersion);
  EXPECT_EQ(components.GetSize(), 1);
}

TEST(ComponentRecords, ValueMapOfMajorTwoLeavesTheMapAsItWas) {
  QD_ValueMap values;
  values[3] = 1.0;
  values[7] = 2.0;
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(writeValues(values, s), S_OK);
  rewind(s);
  int major = 0;
  s->getVersion(major);
  int32_t count = 0;
  s->getDword(count);
  EXPECT_EQ(count, 2);

  MObjPtr<IKyrStream> newer = newStream();
  newer->putVersion(2, 0);
  newer->putDword(0);
  newer->writeVersionBlockEnd();
  rewind(newer);
  EXPECT_EQ(readValues(values, newer), E_FAIL);
  EXPECT_EQ(values.GetCount(), 2);
}

TEST(ComponentRecords, ListRoundTrip) {
  QD_ComponentList list;
  list.Add(sample());
  list.Add(QD_Component());
  MObjPtr<IKyrStream> s = newStream();
  ASSERT_EQ(list.write(s), S_OK);
  rewind(s);
  QD_ComponentList back;
  ASSERT_EQ(back.read(s), S_OK);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_TRUE(back[0] == list[0]);
  EXPECT_TRUE(back[1] == list[1]);
}

TEST(PlanRecords, DefaultsOfTheSharedRecords) {
  const PolylineOpParams op;
  EXPECT_EQ(op.switches[0], 1);
  EXPECT_EQ(op.switches[2], 0);
  ASSERT_EQ(op.kinds.GetSize(), 1);
  EXPECT_EQ(op.kinds[0], 4);
  EXPECT_EQ(op.lastSwitch, 1);
  const QD_PropertyInfo info;
  EXPECT_EQ(info.attributeFlags, -1);
  EXPECT_EQ(info.factor, 1.0);
  EXPECT_EQ(info.unit.index, -1);
}

TEST(PlanInterface, DefaultsAndQueries) {
  PlanObjectDouble object({});
  EXPECT_EQ(object.insertInVectors(0, nullptr, KyGePoint3d(), kyrWorkID()), E_NOTIMPL);
  EXPECT_EQ(object.writePropStream(nullptr, 0), E_NOTIMPL);
  EXPECT_EQ(object.readPropStream(nullptr, 0), E_NOTIMPL);
  EXPECT_EQ(object.exportToXml(nullptr), E_NOTIMPL);
  EXPECT_EQ(object.setHeight(3.0, false), E_FAIL);
  EXPECT_EQ(object.getHeight(), 0.0);
  EXPECT_FALSE(object.copyPropertiesFrom(kyrWorkID()));
  void* face = nullptr;
  ASSERT_EQ(object.QueryInterface(IID_IKyQDObject, &face), S_OK);
  EXPECT_EQ(face, static_cast<IKyQDObject*>(&object));
  object.Release();
  ASSERT_EQ(object.QueryInterface(IID_IKyCdEntity, &face), S_OK);
  object.Release();
  EXPECT_EQ(object.QueryInterface(IID_IKyQDBaseWall, &face), E_NOINTERFACE);
  EXPECT_EQ(face, nullptr);
}
