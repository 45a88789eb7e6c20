// The construction commands: their registration, the construction layer (prepared, shown or hidden,
// locked, emptied) and the circle inscribed in three lines.
#include <cmath>

#include "construction/KySinkAmConst.h"
#include "frame/KyCommon.h"
#include "frame/TsModule.h"
#include "kyrcore/kyrCmd.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"

namespace {
constexpr int kIncorrectInput = 40241;
constexpr int kIdOk = 1;

KyrStringW constructionLayer() { return KyGetStringParam(6239, KYR_STD_CUSTOM); }

IKyDocument* workingDocument() { return gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr; }

// The document keeps its own layer table, which answers the lock checks: the construction layer is
// made there too and takes the lock the layer object has.
bool documentHasLayer(IKyDocument* doc, const KyrStringW& name) {
  KyrStringArray names;
  if (!doc) return false;
  doc->getLayers(names);
  for (int i = 0; i < names.GetSize(); ++i)
    if (KyrStringW(names[i]) == name) return true;
  return false;
}

void mirrorLayer(IKyLayer* layer) {
  IKyDocument* doc = workingDocument();
  if (!doc || !layer) return;
  const KyrStringW name = constructionLayer();
  if (!documentHasLayer(doc, name)) doc->createLayer(name.c_str(), 7);
  doc->setLayerLocked(name.c_str(), layer->IsLocked());
}

// The construction layer exists and is not plotted. The flag is committed at once, so that the
// layer is really left out of plots.
void PrepareConstructionLayer() {
  if (!gpKyStyleManager) return;
  IKyLayer* layer = gpKyStyleManager->CreateLayer(constructionLayer().c_str(), 7);
  if (!layer) return;
  layer->SetPlottable(false);
  layer->Apply();
  mirrorLayer(layer);
}

// True when the command must stop before it starts.
bool prepareAndCheck() {
  PrepareConstructionLayer();
  return CheckLayerLocked(constructionLayer().c_str());
}

void onHor(int mode) {
  if (prepareAndCheck()) return;
  CKySinkAmConstHor sink;
  sink.Run(mode);
}
void OnConstHor(void*) { onHor(0); }
void OnConstVer(void*) { onHor(1); }
void OnConstZ(void*) { onHor(2); }

void OnConstCrs(void*) {
  if (prepareAndCheck()) return;
  CKySinkAmConstCrs sink;
  sink.Run();
}

void onThrough(bool rays) {
  if (prepareAndCheck()) return;
  CKySinkAmConstThrough sink(rays);
  sink.Run();
}
void OnConstXRay(void*) { onThrough(true); }
void OnConstXLine(void*) { onThrough(false); }

template <class Sink>
void runSink(void*) {
  if (prepareAndCheck()) return;
  Sink sink;
  sink.Run();
}

template <int Mode>
void runPar(void*) {
  if (prepareAndCheck()) return;
  CKySinkAmConstPar sink(Mode);
  sink.Run();
}

void OnConstCc(void*) {
  if (prepareAndCheck()) return;
  CKySinkAmConstCircles sink;
  sink.RunConcentric();
}

void OnConstC2(void*) {
  if (prepareAndCheck()) return;
  CKySinkAmConstCircles sink;
  sink.RunTangentThroughPoint();
}

void OnConstKr(void*) {
  if (prepareAndCheck()) return;
  MObjPtr<IKyConstructionService> holder = CreateConstructionService();
  ConstructTangentCircle(holder);
}

void OnConstCircle(void*) {
  PrepareConstructionLayer();
  if (CheckLayerLocked(L"") || CheckLayerLocked(constructionLayer().c_str())) return;
  MObjPtr<IKyConstructionService> service = CreateConstructionService();
  if (!service || !gpKyObjManager) return;
  MObjPtr<IKyObject> circle(gpKyObjManager->createObject(IID_IKyNativeCircle, 0), false);
  if (!circle) return;
  KyCircleConstructor constructor;
  constructor.Run(circle.p);
}

void OnConstLines(void*) { OpenParamGroupDialog(nullptr, L"6016"); }

void say(const KyrStringW& text, int kind) {
  if (gpKyContext) gpKyContext->ShowMessage(text.c_str(), kind);
}

void OnClineo(void*) {
  if (!gpKyStyleManager) return;
  IKyLayer* layer = gpKyStyleManager->CreateLayer(constructionLayer().c_str(), 7);
  if (!layer) return;
  layer->SetOff(!layer->IsOff());
  layer->Apply();
  const bool off = layer->IsOff();
  say(KyrStringW(LoadModuleString(56).str() + L": " + LoadModuleString(off ? 58192 : 58193).str()), kyMsgPlain);
}

void OnClinel(void*) {
  if (!gpKyStyleManager) return;
  IKyLayer* layer = gpKyStyleManager->CreateLayer(constructionLayer().c_str(), 7);
  if (!layer) return;
  layer->SetLocked(!layer->IsLocked());
  layer->Apply();
  mirrorLayer(layer);
}

void OnConstErase(void*) {
  // A drawing opened from its file knows its layers in the document before the layer objects.
  const KyrStringW name = constructionLayer();
  if (!(gpKyStyleManager && gpKyStyleManager->getLayer(name.c_str())) && !documentHasLayer(workingDocument(), name)) return;
  if (CheckLayerLocked(constructionLayer().c_str())) return;
  MObjPtr<IKyConstructionService> service = CreateConstructionService();
  if (!service) return;
  const KyrStringW title = gpKyContext ? KyrStringW(gpKyContext->getProductTitle(0)) : KyrStringW(L"Techsymbols.dll");
  if (!gpKyContext || gpKyContext->MessageBox(LoadModuleString(62).c_str(), 0x21, title.c_str()) != kIdOk) return;
  service->EraseAllOnLayer(constructionLayer().c_str());
}

// A picked line, infinite line or ray as the two points of its carrying line.
bool carryingLine(const KyPickResult& pick, KyGePoint3d line[2]) {
  const KyGeLinearEnt3d* l = pick.m_geometry.asLinearEnt();
  if (!l) return false;
  line[0] = l->pointOnLine();
  line[1] = line[0] + l->direction();
  if (const KyGeLineSeg3d* seg = pick.m_geometry.geometryType() == kKyrLine ? pick.m_geometry.line() : nullptr) {
    line[0] = seg->startPoint();
    line[1] = seg->endPoint();
  }
  return !line[0].isEqualTo(line[1]);
}

void OnConst3t(void*) {
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  monitor->Init(nullptr, params);
  static const int kPrompts[3] = {58190, 58191, 140};
  KyGePoint3d lines[3][2];
  for (int i = 0; i < 3;) {
    KyPickResult pick;
    if (monitor->GetEntity(LoadModuleString(kPrompts[i]).c_str(), 0x6101, pick) != S_OK) return;
    if (carryingLine(pick, lines[i])) {
      ++i;
    } else {
      say(LoadModuleString(kIncorrectInput), kyMsgError);
    }
  }
  KyGePoint3d centre;
  double radius = 0.0;
  if (!InscribedCircle(lines, centre, radius)) {
    say(LoadModuleString(kIncorrectInput), kyMsgError);
    return;
  }
  CreateConstructionCircle(centre, radius);
}

struct ConstCommand {
  void (*handler)(void*);
  const wchar_t* name;
};
}  // namespace

bool InscribedCircle(const KyGePoint3d lines[3][2], KyGePoint3d& centre, double& radius) {
  KyGePoint3d corner[3];
  for (int i = 0; i < 3; ++i) {
    const KyGePoint3d* a = lines[i];
    const KyGePoint3d* b = lines[(i + 1) % 3];
    const KyGeVector3d u = a[1] - a[0], v = b[1] - b[0];
    const double det = u.x * v.y - u.y * v.x;
    if (std::fabs(det) <= 1e-10 * u.length() * v.length()) return false;
    const KyGeVector3d w = b[0] - a[0];
    const double t = (w.x * v.y - w.y * v.x) / det;
    corner[i] = KyGePoint3d(a[0].x + t * u.x, a[0].y + t * u.y, 0.0);
  }
  const double a = corner[0].distanceTo(corner[1]), b = corner[1].distanceTo(corner[2]), c = corner[2].distanceTo(corner[0]);
  const double s = (a + b + c) / 2;
  // Three lines through one point make no triangle.
  if (!(s > 1e-9) || a <= 1e-9 || b <= 1e-9 || c <= 1e-9) return false;
  radius = std::sqrt((s - a) * (s - b) * (s - c) / s);
  if (!(radius > 0) || !std::isfinite(radius)) return false;
  const KyGeVector3d u0 = (lines[0][1] - lines[0][0]).normal(), u1 = (lines[1][1] - lines[1][0]).normal();
  KyGePoint3d candidates[4];
  int n = 0;
  for (const KyGeVector3d& w : {u0 + u1, u0 - u1}) {
    const double h = w.length() / 2;
    if (1 - h * h <= 0 || w.length() == 0) continue;
    const double d = radius / std::sqrt(1 - h * h);
    const KyGeVector3d dir = w.normal();
    candidates[n++] = corner[0] + dir * d;
    candidates[n++] = corner[0] - dir * d;
  }
  if (n == 0) return false;
  auto sum = [&](const KyGePoint3d& p) { return p.distanceTo(corner[0]) + p.distanceTo(corner[1]) + p.distanceTo(corner[2]); };
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (sum(candidates[i]) < sum(candidates[best])) best = i;
  centre = candidates[best];
  return true;
}

void RegisterConstructionCommands() {
  RegisterConstructionStrings();
  if (!gpKyContext) return;
  // The registration order is the command table's.
  static const ConstCommand kCommands[] = {
      {OnConstHor, L"consthor"},
      {OnConstVer, L"constver"},
      {OnConstCrs, L"constcrs"},
      {OnConstZ, L"constz"},
      {runSink<CKySinkAmConstHB>, L"consthb"},
      {runSink<CKySinkAmConstHW>, L"consthw"},
      {runPar<0>, L"constpar"},
      {runPar<1>, L"constpar2"},
      {runSink<CKySinkAmConstLot>, L"constlot"},
      {runSink<CKySinkAmConstLot2>, L"constlot2"},
      {runSink<CKySinkAmConstHm>, L"consthm"},
      {runSink<CKySinkAmConstTan>, L"consttan"},
      {runSink<CKySinkAmConstTc>, L"consttc"},
      {OnConstCc, L"constcc"},
      {OnConstC2, L"constc2"},
      {OnConstKr, L"constkr"},
      {OnConst3t, L"const3t"},
      {runSink<CKySinkAmConstCircli>, L"constcircli"},
      {OnConstLines, L"constlines"},
      {OnConstCircle, L"const_circle"},
      {OnConstXRay, L"constxray"},
      {OnConstXLine, L"constxline"},
      {OnClineo, L"clineo"},
      {OnClinel, L"clinel"},
      {OnConstErase, L"consterase"},
  };
  for (const ConstCommand& c : kCommands) gpKyContext->registerCommand(kyrCmd(c.handler, c.name, L"", 0));
}
