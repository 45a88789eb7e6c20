// Writes the bar fixtures at build time: a drawing of bars (straight, bent with anchors and releases,
// offset, a closed clamp, a frame whose knots carry distributions by id, one bar in each view, one
// in the sketch mode, and a closed polyline and a line to take sketches from), and the streams of
// every older bar, frame and path record.
// A second drawing holds dots: one snapped to a bar, a second bar to snap to, and a free dot.
//   rod_fixture_writer DRAWING RECORDS_FOLDER [DOTS_DRAWING]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kyDot.h"
#include "kyRod.h"
#include "kyRodTable.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "module/rfModuleEntry.h"
#include "rod_records_fixture.h"
#include "tables_fixture.h"

namespace {
IKyDocument* g_doc = nullptr;

VeskRod* addBar(REFIID cls, std::initializer_list<KyGePoint3d> knots) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(cls, 0), false);
  VeskRod* rod = VeskRod::FromObject(object);
  if (!rod) return nullptr;
  rod->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, 12.0);
  for (const KyGePoint3d& p : knots) rod->addKnot(p);
  gpKyObjManager->addToDocument(object, g_doc);
  // A drawing of 1:20: the sketch dimensions are sized for it.
  rod->setScale(20.0);
  return rod;
}

template <class I>
I* faceOf(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return nullptr;
  object->Release();  // the document holds the object
  return static_cast<I*>(part);
}

void addPolyline(std::initializer_list<KyGePoint3d> points, bool closed) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyPolyline, 0), false);
  gpKyObjManager->addToDocument(object, g_doc);
  kyrPline3d pline;
  for (const KyGePoint3d& p : points) pline.addVertex(p);
  pline.setClosed(closed);
  if (IKyPolyline* face = faceOf<IKyPolyline>(object, IID_IKyPolyline)) face->set(pline);
}

void addLine(const KyGePoint3d& a, const KyGePoint3d& b) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  gpKyObjManager->addToDocument(object, g_doc);
  if (IKyLine* face = faceOf<IKyLine>(object, IID_IKyLine)) face->set(a, b);
}

MObjPtr<IKyrStream> stream();
bool save(IKyrStream* s, const std::filesystem::path& file);

// A dot in the document, of diameter 14, snapped to the bar where it answers for the point (free
// without a bar).
void addDot(VeskRod* bar, const KyGePoint3d& near) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_ReinforcementDot, 0), false);
  VeskDot* dot = VeskDot::FromObject(object);
  if (!dot) return;
  gpKyObjManager->addToDocument(object, g_doc);
  dot->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, 14.0);
  if (!bar) {
    dot->setPosition(near);
    return;
  }
  KyGeometryParam snap;
  if (FAILED(bar->getParamAtPoint(snap, near, 0x332))) return;
  snap.addReactor(dot->ID(), true);
  dot->setDotSnap(snap);
}

bool writeDots(const std::filesystem::path& drawing) {
  IKyDocument* doc = nullptr;
  if (FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) return false;
  IKyDocument* bars = g_doc;
  g_doc = doc;
  VeskRod* first = addBar(CLSID_ReinforcementBar, {{0, 0, 0}, {100, 0, 0}});
  VeskRod* second = addBar(CLSID_ReinforcementBar, {{0, 100, 0}, {100, 100, 0}});
  for (VeskRod* bar : {first, second}) {
    bar->setScale(1.0);
    bar->SetStdClassDiameterAtOnce(rodrecords::kStandard, rodrecords::kClass, 10.0);
  }
  addDot(first, {0, 5, 0});
  addDot(nullptr, {200, 50, 0});
  gpKyObjManager->updateAll();
  std::filesystem::remove(drawing);
  bool ok = SUCCEEDED(doc->save(kyrUtf8ToWide(drawing.string()).c_str()));
  // The dot's records, current and older, beside the drawing.
  const std::filesystem::path folder = drawing.parent_path() / "rod_records";
  KyGeometryParam snap;
  first->getParamAtPoint(snap, {50, -5, 0}, 0x332);
  MObjPtr<IKyrStream> current = stream();
  MObjPtr<IKyObject> written(gpKyObjManager->createObject(CLSID_ReinforcementDot, 0), false);
  if (VeskDot* dot = VeskDot::FromObject(written)) {
    dot->setDotSnap(snap);
    dot->onWrite(current);
  }
  ok = save(current, folder / "dot_3_0.kys") && ok;
  MObjPtr<IKyrStream> one = stream();
  rodrecords::writeDot1(one, 1, 0, {50, -20, 0}, snap);
  ok = save(one, folder / "dot_1_1.kys") && ok;
  rodrecords::Flat2 flat;
  flat.revision = 4;
  flat.minor = 0;
  flat.flags = 0x80;
  flat.snap = snap;
  MObjPtr<IKyrStream> two = stream();
  rodrecords::writeFlat2(two, flat);
  ok = save(two, folder / "dot_2_4.kys") && ok;
  doc->close();
  doc->Release();
  g_doc = bars;
  return ok;
}

bool save(IKyrStream* s, const std::filesystem::path& file) {
  return SUCCEEDED(s->saveToFile(kyrUtf8ToWide(file.string()).c_str(), 0));
}

MObjPtr<IKyrStream> stream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

bool writeRecords(const std::filesystem::path& folder, VeskRod& bar) {
  std::filesystem::create_directories(folder);
  bool ok = true;
  for (WORD minor : {WORD(0), WORD(1)}) {
    MObjPtr<IKyrStream> s = stream();
    rodrecords::writeBar4(s, bar, 4, minor, kRodViewOutline);
    ok = save(s, folder / ("bar_4_" + std::to_string(minor) + ".kys")) && ok;
  }
  MObjPtr<IKyrStream> view7 = stream();
  rodrecords::writeBar4(view7, bar, 4, 1, 7);
  ok = save(view7, folder / "bar_4_1_view7.kys") && ok;
  MObjPtr<IKyrStream> three = stream();
  rodrecords::writeBar4(three, bar, 3, 0, kRodViewLine);
  ok = save(three, folder / "bar_3_0.kys") && ok;
  rodrecords::Flat2 flat;
  flat.minor = 3;
  flat.showsAxis = false;
  MObjPtr<IKyrStream> two = stream();
  rodrecords::writeFlat2(two, flat);
  ok = save(two, folder / "bar_2_3.kys") && ok;
  rodrecords::Flat2 frame;
  frame.flags = 0x1000;
  frame.horizontalCount = 3;
  frame.knotIds.Add(kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001")));
  MObjPtr<IKyrStream> frameRecord = stream();
  rodrecords::writeFlat2(frameRecord, frame);
  ok = save(frameRecord, folder / "frame_2_1.kys") && ok;
  MObjPtr<IKyrStream> frame3 = stream();
  rodrecords::writeFlat2(frame3, frame, 3);
  ok = save(frame3, folder / "frame_3_1.kys") && ok;
  MObjPtr<IKyrStream> one = stream();
  rodrecords::writeFlat1(one, 0x20, kyrWorkIDArray());
  ok = save(one, folder / "bar_1_1.kys") && ok;
  kyrPline3d path;
  path.addVertex({0, 0, 0});
  path.addVertex({100, 0, 0});
  for (WORD major : {WORD(1), WORD(2)}) {
    MObjPtr<IKyrStream> s = stream();
    rodrecords::writePath(s, major, path, 6.0);
    ok = save(s, folder / ("path_" + std::to_string(major) + "_0.kys")) && ok;
  }
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: rod_fixture_writer DRAWING RECORDS_FOLDER [DOTS_DRAWING]\n");
    return 2;
  }
  ::setenv("KYR_DATA_DIR", KYR_TEST_BINARY_DIR "/data", 1);
  tabletest::useDatabase(tabletest::shippedDatabase(), false);
  if (FAILED(kyrStartObjectManagers())) return 1;
  RegisterRodTableClass();
  kyrRegisterDimensions(gpKyObjManager);
  RegisterRodClasses();
  RegisterClampClass();
  RegisterDotClass();
  if (FAILED(gpKyDocManager->createDocument(&g_doc, nullptr, true))) return 1;

  VeskRod* straight = addBar(CLSID_ReinforcementBar, {{0, 0, 0}, {1000, 0, 0}});
  VeskRod* bent = addBar(CLSID_ReinforcementBar, {{1500, 0, 0}, {2500, 0, 0}, {2500, 600, 0}});
  bent->setAnker(0, kRodAnker90);
  bent->setAnker(1, kRodAnker135);
  bent->setExtension(0, 100.0);
  bent->setExtension(1, 100.0);
  addBar(CLSID_ReinforcementBar, {{3200, 0, 0}, {4200, 0, 0}})->setOffset(30.0);
  VeskRod* clamp = addBar(CLSID_ReinforcementClamp, {{4800, 0, 0}, {5300, 0, 0}, {5300, 500, 0}, {4800, 500, 0}});
  if (auto* c = dynamic_cast<VeskClamp*>(clamp)) c->setClosure(kClosureStraight);
  // The frame: a bar of the drawing that reads a frame record takes the frame in its place.
  VeskRod* host = addBar(CLSID_ReinforcementBar, {{5800, 0, 0}, {6600, 0, 0}});
  rodrecords::Flat2 frame;
  frame.flags = 0x1000;
  frame.horizontalCount = 2;
  frame.knots = {{5800, 0, 0}, {6600, 0, 0}, {6600, 600, 0}};
  frame.knotIds.Add(kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001")));
  frame.knotIds.Add(kyrWorkID());
  frame.knotIds.Add(kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000003")));
  MObjPtr<IKyrStream> frameRecord = stream();
  rodrecords::writeFlat2(frameRecord, frame);
  frameRecord->seek(0, KYRSTREAM_SEEK_BEGIN);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> hostDb(static_cast<IKyObject*>(static_cast<IVeskRod*>(host)));
  if (!hostDb || FAILED(hostDb->read(frameRecord))) return 1;

  for (int view = kRodViewLine; view <= kRodViewOutlineNoAxis; ++view) {
    const double x = 1500.0 * view;
    addBar(CLSID_ReinforcementBar, {{x, 1500, 0}, {x + 800, 1500, 0}, {x + 800, 2000, 0}})->SetView(view);
  }
  addBar(CLSID_ReinforcementBar, {{0, 3000, 0}, {1000, 3000, 0}, {1000, 3600, 0}, {2000, 3600, 0}})->SetView(kRodViewSketch);
  // A bar to double-click: its bend at knot 2 lies at the corner (4000, 5000).
  addBar(CLSID_ReinforcementBar, {{3000, 4500, 0}, {4000, 4500, 0}, {4000, 5000, 0}, {5000, 5000, 0}});
  addPolyline({{3000, 3000, 0}, {3400, 3000, 0}, {3400, 3300, 0}, {3000, 3300, 0}}, true);
  addLine({4000, 3000, 0}, {4500, 3300, 0});
  gpKyObjManager->updateAll();

  const std::filesystem::path drawing(argv[1]);
  std::filesystem::create_directories(drawing.parent_path());
  std::filesystem::remove(drawing);
  if (FAILED(g_doc->save(kyrUtf8ToWide(drawing.string()).c_str()))) return 1;
  if (!writeRecords(argv[2], *straight)) return 1;
  g_doc->close();
  g_doc->Release();
  g_doc = nullptr;
  if (argc == 4 && !writeDots(argv[3])) return 1;
  UnregisterDotClass();
  UnregisterClampClass();
  UnregisterRodClasses();
  kyrStopObjectManagers();
  return 0;
}
