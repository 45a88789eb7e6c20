// The platform's plain entities, created by class id through the objects manager: line, polyline,
// circle, arc, text and point marker. Each is a real object of its document: it writes itself
// through its stream, draws itself through onDraw, takes part in undo and in the update pass, and
// answers its own interface besides IKyEntity, IKyDbObject and IKyDbEntity. The class id of each
// equals its interface id.
#pragma once

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyLine = KYR_GUID("1B450530-75C5-4C54-BB69-C244746DDA70");
inline constexpr IID IID_IKyPolyline = KYR_GUID("3B5F4969-F4B5-4DDD-A45B-583D7CC6AB6D");
inline constexpr IID IID_IKyCircle = KYR_GUID("98C0470A-2CCB-49CE-8D14-89A7B27577B7");
inline constexpr IID IID_IKyArc = KYR_GUID("7EF301D4-FF0E-445F-B4C4-41FD26ABBA72");
inline constexpr IID IID_IKyText = KYR_GUID("AF762C19-98EB-4347-B038-FCEC3DEBFE00");
inline constexpr IID IID_IKyPointMarker = KYR_GUID("AA2BC701-3E1A-4DA8-B5FF-A4AC6E04E2C3");
inline constexpr IID IID_IKyNativeCircle = IID_IKyCircle;

// Every setter marks the entity changed (undo, update pass) before it changes anything; setters
// refuse degenerate or non-finite input with E_INVALIDARG and leave the entity as it was.
struct IKyLine {
  virtual HRESULT set(const KyGePoint3d& start, const KyGePoint3d& end) = 0;
  virtual HRESULT set(const KyGeLineSeg3d& seg) = 0;
  virtual HRESULT setStart(const KyGePoint3d& p) = 0;
  virtual HRESULT setEnd(const KyGePoint3d& p) = 0;
  virtual KyGePoint3d getStart() = 0;
  virtual KyGePoint3d getEnd() = 0;

 protected:
  ~IKyLine() = default;
};

struct IKyPolyline {
  virtual HRESULT set(const kyrPline3d& pline) = 0;
  virtual HRESULT get(kyrPline3d& pline) = 0;
  virtual HRESULT addVertex(const KyGePoint3d& pt, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
                            const KyGeVector3d& normal = KyGeVector3d::kZAxis, const KyGeTol& tol = KyGeContext::gTol) = 0;
  // Length along the polyline up to its point nearest p.
  virtual HRESULT getDistAtPoint(const KyGePoint3d& p, double& dist) = 0;
  virtual HRESULT setClosed(bool closed) = 0;

  // Names other parts of the system use.
  HRESULT SetPolyline(const kyrPline3d& pline) { return set(pline); }
  kyrPline3d GetPolyline() {
    kyrPline3d pline;
    get(pline);
    return pline;
  }

 protected:
  ~IKyPolyline() = default;
};

struct IKyCircle {
  virtual HRESULT get(KyGeCircArc3d& circle) = 0;
  virtual HRESULT set(const KyGePoint3d& centre, double radius, const KyGeVector3d& normal = KyGeVector3d::kZAxis) = 0;
  virtual HRESULT SetRadius(double radius) = 0;
  virtual double GetRadius() = 0;
  virtual HRESULT SetCenter(const KyGePoint3d& centre) = 0;
  virtual KyGePoint3d GetCenter() = 0;

 protected:
  ~IKyCircle() = default;
};

struct IKyArc {
  virtual HRESULT set(const KyGeCircArc3d& arc) = 0;
  // Through three points.
  virtual HRESULT set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3) = 0;
  virtual HRESULT get(KyGeCircArc3d& arc) = 0;

 protected:
  ~IKyArc() = default;
};

struct IKyText {
  virtual HRESULT set(const kyrText& text) = 0;
  virtual HRESULT get(kyrText& text) = 0;
  virtual KyrStringW getText() = 0;
  virtual HRESULT setText(const wchar_t* text) = 0;

 protected:
  ~IKyText() = default;
};

struct IKyPointMarker {
  virtual HRESULT setPoint(const KyGePoint3d& p) = 0;
  virtual KyGePoint3d getPoint() = 0;

 protected:
  ~IKyPointMarker() = default;
};

struct IKyObjectsManager;
// Registers the six classes with the manager (the platform does this at start).
void kyrRegisterPlainEntities(IKyObjectsManager* manager);
