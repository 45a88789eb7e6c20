// What the construction sinks share: the construction service, the entity monitor, the settings of
// the construction-lines group and the preview lines that follow the cursor until a pick keeps them.
#pragma once

#include <vector>

#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyConstructionService.h"
#include "kygel/KyGeCircArc3d.h"
#include "kytyp/KyGeometryParam.h"

// The settings of the construction-lines group, read afresh at every use.
struct KyConstSettings {
  KyrStringW layer;   // 6239
  int32_t colour = 0; // 6240
  bool ray = false;   // 6241
  int32_t weight = 0; // 6242
  static KyConstSettings read();
};

// A keyword chosen at the last prompt goes to the sink as its menu command; false for typed text.
bool RouteKeyword(IEntityMonitor* monitor, IUniEntMonitorSink* sink);

// The construction service from the objects manager; null when none can be made.
MObjPtr<IKyConstructionService> CreateConstructionService();

class CKySinkAmConstBase : public IUniEntMonitorSink {
 public:
  CKySinkAmConstBase();
  ~CKySinkAmConstBase() override;
  CKySinkAmConstBase(const CKySinkAmConstBase&) = delete;
  CKySinkAmConstBase& operator=(const CKySinkAmConstBase&) = delete;

  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 protected:
  // The monitor for this run with the sink attached (preview) or not; E_FAIL without a monitor,
  // E_UNEXPECTED without a service.
  HRESULT startMonitor(bool attach, bool selecting = false);
  // Creates the preview line when there is none yet, else moves it.
  HRESULT placePreview(kyrWorkID& preview, const KyGePoint3d& base, const KyGeVector3d& dir);
  void ignore(const kyrWorkID* ids, int count);
  // The preview at the cursor; a negative result ends the run.
  virtual HRESULT PlaceLine(const KyPickResult& pick) = 0;
  // Picks points and places a line (or cross) at each until the prompt ends; the previews still
  // following the cursor then go.
  HRESULT pointLoop(int menu, kyrWorkID* previews, int count);
  // Asks for a line or construction line: S_OK with the picked point and the line's direction,
  // S_FALSE after "Incorrect input" for another object, the monitor's answer otherwise.
  HRESULT selectLine(KyGePoint3d& at, KyGeVector3d& direction);
  // Asks for a circle or arc until one is picked; the monitor's answer otherwise.
  HRESULT selectCircle(KyGePoint3d& centre, double& radius);
  // The preview goes; one line per typed angle (degrees, counted from the angle from, in radians)
  // through base stays.
  void placeAtAngles(kyrWorkID& preview, const KyGePoint3d& base, const std::vector<double>& degrees, double from);
  // Erases previews still following the cursor.
  void erasePreviews(kyrWorkID* ids, int count);

  MObjPtr<IKyConstructionService> m_service;
  MObjPtr<IEntityMonitor> m_monitor;
};

// consthor, constver, constz: lines through picked points along X, Y or Z; keyword R turns the ray.
class CKySinkAmConstHor final : public CKySinkAmConstBase {
 public:
  HRESULT Run(int mode);
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_preview;
  bool m_reversed = false;
  int m_mode = 0;
};

// constcrs: a cross of an X and a Y line; the quadrant keywords choose where its rays point.
class CKySinkAmConstCrs final : public CKySinkAmConstBase {
 public:
  HRESULT Run();
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_preview[2];
  int m_quadrant = 0;
};

// constxline and constxray: lines or rays from one base point through each picked point.
class CKySinkAmConstThrough final : public CKySinkAmConstBase {
 public:
  explicit CKySinkAmConstThrough(bool rays) : m_rays(rays) {}
  HRESULT Run();

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_preview;
  KyGePoint3d m_base;
  bool m_rays;
};
using CKySinkAmConstXLine = CKySinkAmConstThrough;
using CKySinkAmConstXRay = CKySinkAmConstThrough;

// The construction circle: a host circle on the construction layer with the group's appearance.
HRESULT CreateConstructionCircle(const KyGePoint3d& centre, double radius);
// The construction layer and the group's appearance on an object of the document.
void ApplyConstructionAppearance(IKyObject* object);

// const3t's centre and radius of the circle inscribed in the triangle of three lines (each given by
// two points); false for lines without three single crossings.
bool InscribedCircle(const KyGePoint3d lines[3][2], KyGePoint3d& centre, double& radius);

void RegisterConstructionStrings();
void RegisterConstructionCommands();

// A typed list "a|b|c" of numbers, in the order typed; false when a part is no number.
bool ParseNumberList(const wchar_t* text, std::vector<double>& numbers);
// The unit direction of an angle in degrees, counterclockwise from X.
KyGeVector3d AngleDirection(double degrees);

// consthb: lines from one base point through picked points, or at typed angles.
class CKySinkAmConstHB final : public CKySinkAmConstBase {
 public:
  HRESULT Run();
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_preview;
  KyGePoint3d m_base;
};

// consthw: per line a base point, a base angle, then a second point or angles from the base angle.
class CKySinkAmConstHW final : public CKySinkAmConstBase {
 public:
  HRESULT Run();
  void ActiveEnt(KyPickResult& /*pick*/, bool& /*accept*/) override {}
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_line;
  KyGePoint3d m_base;
  double m_baseAngle = 0.0;  // radians
};

// constlot2: per base point a line perpendicular to the direction to a second point, or typed angles.
class CKySinkAmConstLot2 final : public CKySinkAmConstBase {
 public:
  HRESULT Run();

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_preview;
  KyGePoint3d m_base;
};

// constpar (mode 0) and constpar2 (mode 1): lines parallel to a selected line, through a point or
// at typed distances (halved, and halfway to the point, in mode 1).
class CKySinkAmConstPar final : public CKySinkAmConstBase {
 public:
  explicit CKySinkAmConstPar(int mode) : m_mode(mode) {}
  HRESULT Run();
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  int m_mode;
  kyrWorkID m_preview;
  KyGePoint3d m_reference;
  KyGeVector3d m_direction;
  bool m_orientation = true;
};

// constlot: lines perpendicular to one selected line, through the foot of each picked point.
class CKySinkAmConstLot final : public CKySinkAmConstBase {
 public:
  HRESULT Run();

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  kyrWorkID m_preview;
  KyGePoint3d m_reference;
  KyGeVector3d m_direction;
};

// consthm: the bisector of two selected lines, or of an angle given by vertex and two points.
class CKySinkAmConstHm final : public CKySinkAmConstBase {
 public:
  HRESULT Run();

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  // The two points of a picked line or construction line (taking its ray flag); false when neither.
  bool lineOf(const KyPickResult& pick, KyGePoint3d& a, KyGePoint3d& b);
  kyrWorkID m_line;
  KyGePoint3d m_first, m_second;
  bool m_ray = false;
};

// consttan: the two lines tangent to a selected circle along a picked direction or typed angles.
class CKySinkAmConstTan final : public CKySinkAmConstBase {
 public:
  HRESULT Run();

 private:
  HRESULT PlaceLine(const KyPickResult& pick) override;
  HRESULT placePair(const KyGeVector3d& d, kyrWorkID ids[2]);
  kyrWorkID m_preview[2];
  KyGePoint3d m_centre;
  double m_radius = 0.0;
};

// constcc: circles concentric with a selected circle through points or with typed diameters;
// constc2: a circle tangent to a selected line through a point.
class CKySinkAmConstCircles final : public CKySinkAmConstBase {
 public:
  HRESULT RunConcentric();
  HRESULT RunTangentThroughPoint();
  void ActiveEnt(KyPickResult& /*pick*/, bool& /*accept*/) override {}

 private:
  HRESULT PlaceLine(const KyPickResult& /*pick*/) override { return S_OK; }
};

// The centre of the circle of radius r tangent to the line AB through D, nearest the pick P; false
// when r is below the least radius or D lies on the line.
bool TangentCircleThroughPoint(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& d, const KyGePoint3d& p,
                               double r, KyGePoint3d& centre);

// The touching points (on arc 1, on arc 2) of the common tangents of two circles or arcs, crossing
// ones first, each listed only when both points lie on their arcs.
struct KyTangentPair {
  KyGePoint3d first, second;
};
std::vector<KyTangentPair> CommonTangents(const KyGeCircArc3d& arc1, const KyGeCircArc3d& arc2);

// The index of the least of the sums: the first provisional, the others examined from the last back,
// a strictly smaller one replacing it.
size_t NearestCandidate(const std::vector<double>& sums);

// consttc: the common tangent of two circles nearest the picks, cycle after cycle.
class CKySinkAmConstTc final : public CKySinkAmConstBase {
 public:
  HRESULT Run();
  void ActiveEnt(KyPickResult& /*pick*/, bool& /*accept*/) override {}

 private:
  HRESULT PlaceLine(const KyPickResult& /*pick*/) override { return S_OK; }
};

// The centres of the circles of radius r tangent to two objects, each a circle (centre, radius) or a
// line through two points; empty when there is none.
struct KyTangentObject {
  bool circle = false;
  KyGePoint3d centre, a, b;
  double radius = 0.0;
};
std::vector<KyGePoint3d> TangentCircleCentres(const KyTangentObject& one, const KyTangentObject& two, double r);

// constkr: the circle of given radius tangent to two picked objects, cycle after cycle.
HRESULT ConstructTangentCircle(MObjPtr<IKyConstructionService>& holder);

struct IKyCircle;

// const_circle: one construction circle shaped with a live preview by centre and radius, three
// points, a diameter or two tangents and a radius; the last radius is remembered in "KyCircle".
struct KyCircleConstructor : IUniEntMonitorSink {
  KyCircleConstructor();
  HRESULT Run(IKyObject* circle);
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;
  // The prompt of the current step after its keyword menu and flags went to the monitor.
  KyrStringW SetCommands(IEntityMonitor* monitor);

  int m_Mode = 1;
  IKyCircle* m_circle = nullptr;
  KyGePoint3d m_p1, m_p2;
  KyGePoint3d m_mBase, m_nBase;  // the tangent lines M and N
  KyGeVector3d m_mDir, m_nDir;
  double m_defaultRadius = 10.0;

 private:
  // The bisector of M and N nearer the cursor; false when they are parallel.
  bool centreLine(const KyGePoint3d& input, const KyGePoint3d& cursor, KyGePoint3d& x, KyGeVector3d& dir) const;
};

// The segments of the square about (inscribed false: eight, split at the points of contact) or in
// (inscribed true: four sides) the circle of centre c and radius r.
std::vector<std::pair<KyGePoint3d, KyGePoint3d>> SquareSegments(const KyGePoint3d& c, double r, bool inscribed);

// constcircli: the square about or in selected circles; the keyword offers the other square.
class CKySinkAmConstCircli final : public CKySinkAmConstBase {
 public:
  HRESULT Run();
  void ActiveEnt(KyPickResult& /*pick*/, bool& /*accept*/) override {}

 private:
  HRESULT PlaceLine(const KyPickResult& /*pick*/) override { return S_OK; }
  bool m_inscribed = false;
};
