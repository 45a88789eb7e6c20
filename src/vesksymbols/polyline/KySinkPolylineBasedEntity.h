// The placement sink of the polyline-based symbols: creates the symbol, adds it to the document and
// asks its path (drawn point by point with lines and arcs, a picked polyline or circle it stays
// tied to, or a magnet trace), showing the symbol along the rubber band. Derived sinks ask the
// symbol's sizes in OnStart and open its dialog in OnFinish.
#pragma once

#include "KyPolylineBasedEntity.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyrnctl/IEntityMonitor.h"

// Keyword ids of the placement.
enum KySinkKeyword : int {
  kySinkPolyline = 501,
  kySinkLine = 502,
  kySinkArc = 503,
  kySinkClose = 504,
  kySinkUndo = 505,
  kySinkMethod = 506,
  kySinkByTangent = 507,
  kySinkByThreePoints = 508,
  kySinkMagnet = 514,
};

class CKySinkPolylineBasedEntity : public IUniEntMonitorSink {
 public:
  CKySinkPolylineBasedEntity() = default;
  ~CKySinkPolylineBasedEntity() override;
  CKySinkPolylineBasedEntity(const CKySinkPolylineBasedEntity&) = delete;
  CKySinkPolylineBasedEntity& operator=(const CKySinkPolylineBasedEntity&) = delete;

  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;
  // Called with an added reference to the symbol, which the callee releases; a negative result
  // ends the placement.
  virtual HRESULT OnStart(IKyPolylineBasedEntity* symbol);
  // Called the same way when the path is complete; its result is the placement's.
  virtual HRESULT OnFinish(IKyPolylineBasedEntity* symbol);

  // A new symbol of the class placed; a failed placement erases it.
  HRESULT Create(IKyPolylineBasedEntity** out, REFCLSID classId);
  // The symbol's path asked again.
  HRESULT Replace(IKyPolylineBasedEntity* symbol, int options);
  HRESULT RunPlacement();
  // A length: typed, two points picked (the plan distance over the drawing scale), or the default.
  HRESULT AskDistance(const wchar_t* caption, double defaultValue, double& value);

  // Names other parts of the system use.
  HRESULT runPlacement(IKyPolylineBasedEntity** out, REFCLSID classId) { return Create(out, classId); }
  HRESULT startRedefine(IKyPolylineBasedEntity* symbol, int flags) { return Replace(symbol, flags); }
  HRESULT askValue(const wchar_t* prompt, double defaultValue, double& value) { return AskDistance(prompt, defaultValue, value); }
  HRESULT prepare(IKyPolylineBasedEntity* symbol) { return OnStart(symbol); }
  HRESULT finish(IKyPolylineBasedEntity* symbol) { return OnFinish(symbol); }

  int state() const { return m_state; }

 protected:
  // The first point, or a path taken from a polyline, circle or magnet trace (Algorithms 1).
  HRESULT askFirst();
  // Drawing the contour point by point.
  HRESULT drawContour();
  // One contour prompt's answer; true when drawing ends. result gets the end's answer.
  bool actOn(HRESULT answer, HRESULT& result);
  void showPreview(bool first);
  void erasePreview();
  HRESULT sendKeywords(const std::wstring& list, DWORD flags);
  void changed();
  HRESULT closePath(bool& ended);
  void undo();
  void followCursor(const KyGePoint3d& cursor);

  MObjPtr<IEntityMonitor> m_monitor;
  MObjPtr<IKyPolylineBasedEntity> m_symbol;
  KyGePoint3d m_arcMid;
  KyGePoint3d m_cursor;
  bool m_polylineChosen = false;
  bool m_fromPolyline = false;
  bool m_lineMode = false;
  bool m_magnetChosen = false;
  bool m_fromCircle = false;
  int m_state = 0;
  int m_arcStage = 0;
  int m_lastKeyword = 0;
  kyrWorkID m_hovered;
  int m_arcMethod = 0;
  MObjPtr<IKyObject> m_distanceDim;
  KyGePoint3d m_distanceFrom;
  int m_options = 0;
  bool m_replacing = false;
  MObjPtr<IKyObject> m_preview;
  kyrPline3d m_magnetTrace;
};

// The segment geometry the contour pickers share.
// The path (rubber-band segment counted) can be closed.
bool KyCanClosePath(const kyrPline3d& path);
// The unit tangent at the end of the last fixed segment; false with fewer than three vertices.
bool KyEndTangent(const kyrPline3d& path, KyGeVector3d& tangent);
// Sets the bulge of segment i when it makes an arc of more than 1 and less than 359 degrees.
void KyApplyBulge(kyrPline3d& path, int i, double bulge);
// The bulge of segment n - 2 following the cursor: through the midpoint (three points) or tangent
// to the path's end (the world X axis for the first segment). False when none can be made.
bool KyCursorBulge(const kyrPline3d& path, int arcMethod, const KyGePoint3d& midpoint, const KyGePoint3d& cursor, double& bulge);
// ";%d/Text/K" of the module's string resource with the id put in.
std::wstring KyKeywordEntry(UINT resource, int id);
// The header "2;a;b" of a keyword list.
std::wstring KyKeywordHeader(int a, int b);
// Typed text as a number: the whole text must read.
bool KyReadNumber(const std::wstring& text, double& value);
// Appends a vertex with bulge 0 and the +Z normal, also on the last one.
void KyAppendVertex(kyrPline3d& path, const KyGePoint3d& p);
// Vertices equal within 1e-4 in each coordinate.
bool KySameVertex(const KyGePoint3d& a, const KyGePoint3d& b);
