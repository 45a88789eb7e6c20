// Geometry parameters (a point on another object's geometry) and the result of an interactive pick.
#pragma once

#include "kytyp/KYRGeometry.h"

class IKyrStream;

// The sub-entity part of a compound identifier: its kind (1 route, 2 right edge, 3 left edge, ...)
// and its index.
struct KySubentIdData {
  int32_t m_type = 0;
  int64_t m_index = 0;
  bool operator==(const KySubentIdData& o) const { return m_type == o.m_type && m_index == o.m_index; }
};

// The path of object identifiers down to a sub-entity, and the sub-entity itself.
struct kyrComplexWorkID {
  kyrWorkIDArray m_path;
  KySubentIdData m_subent;
  bool isNull() const { return m_path.IsEmpty() && m_subent.m_type == 0; }
  bool operator==(const kyrComplexWorkID& o) const { return m_path == o.m_path && m_subent == o.m_subent; }
};

// A reference to a point on the geometry of another object: which object (and sub-entity), a second
// object, two parameter values and a kind. Kind 1 is a curve parameter: the first value is the
// parameter on the drawn entry that the sub-entity index names (the first entry for index 0).
class KyGeometryParam {
 public:
  enum CoordSys { kWorld = 0, kObject = 1 };

  kyrWorkID m_id;
  kyrComplexWorkID m_complexId;
  kyrWorkID m_id2;
  double m_param1;
  double m_param2;
  int32_t m_kind;

  KyGeometryParam() { purge(); }
  KyGeometryParam(const KyGeometryParam& o) = default;
  KyGeometryParam& operator=(const KyGeometryParam& o) {
    m_id = o.m_id;
    m_complexId.m_path = o.m_complexId.m_path;
    m_complexId.m_subent = o.m_complexId.m_subent;
    m_id2 = o.m_id2;
    m_param1 = o.m_param1;
    m_param2 = o.m_param2;
    m_kind = o.m_kind;
    return *this;
  }

  // Platform members.
  void purge();
  bool isNull() const;
  kyrWorkID targetId() const { return m_id; }
  // Fills pt on the target's geometry: the given entry when there is one, else the target's drawn
  // geometry through the object resolver. E_POINTER for a null out point, E_FAIL when the parameter
  // is empty or the target has no such geometry.
  HRESULT getPoint(KyGePoint3d& pt, const KyrEntityGeometry* geometry = nullptr, CoordSys cs = kWorld) const;
  bool addReactor(const kyrWorkID& id, bool persistent) const;
  bool removeReactor(const kyrWorkID& id, bool persistent) const;
  bool operator==(const KyGeometryParam& o) const;
  bool operator!=(const KyGeometryParam& o) const { return !(*this == o); }
  HRESULT read(IKyrStream* stream);
  HRESULT write(IKyrStream* stream) const;
};

// Who is registered as a reactor on which target (the notification of reactors belongs to the
// objects manager, which reads this registry).
bool kyrHasGeometryReactor(const kyrWorkID& target, const kyrWorkID& reactor);
// The reactors registered on target, in the order they were added; persistentOnly keeps those
// registered as persistent (the ones a drawing file stores).
void kyrGetGeometryReactors(const kyrWorkID& target, kyrWorkIDArray& reactors, bool persistentOnly = false);
// Drops every link of an object that leaves for good, as target and as reactor. Erasure that undo
// may take back keeps the links.
void kyrForgetGeometryReactors(const kyrWorkID& object);

inline KyGeometryParam* kyrConstructGeometryParam(void* p) { return ::new (p) KyGeometryParam(); }
inline KyGeometryParam* kyrCopyConstructGeometryParam(void* p, const KyGeometryParam& src) { return ::new (p) KyGeometryParam(src); }
inline KyGeometryParam* kyrAssignGeometryParam(KyGeometryParam* p, const KyGeometryParam& src) {
  *p = src;
  return p;
}

// The result of one pick.
struct KyPickResult {
  int32_t m_type = 0;
  KyrEntityGeometry m_geometry;
  kyrWorkID m_id;
  kyrWorkID m_id2;
  int32_t m_extra = 0;
  KyGePoint3d m_point;
  KyGePoint3d m_cursor;
  KyGeVector3d m_vec1;
  KyGeVector3d m_vec2;
  double m_value = 0.0;
  KyGePlane m_plane;
  KyGeometryParam m_param;
  bool m_flag = false;

  KyPickResult() { m_type = m_geometry.geometryType(); }
  // Empties the record back to the state of construction.
  void reset() {
    m_geometry.empty();
    m_type = 0;
    m_id.SetNull();
    m_id2.SetNull();
    m_point = m_cursor = KyGePoint3d();
    m_vec1 = m_vec2 = KyGeVector3d();
    m_value = 0.0;
    m_plane = KyGePlane();
    m_param.purge();
    m_flag = false;
  }
};
typedef KyPickResult EM_Entity;
typedef KyPickResult PointInputResult;

// The platform's point input: the next answer of the host script or test queue fills the pick
// result and answers 0; a cancelled or missing answer gives a non-zero code.
HRESULT kyrRunPointMonitor(const wchar_t* prompt, KyPickResult& result);

// Asks the user for one point; false (pt untouched) when the pick is cancelled.
inline bool KyrGetPoint(KyGePoint3d& pt, const wchar_t* prompt) {
  KyPickResult result;
  if (kyrRunPointMonitor(prompt ? prompt : L"", result) != 0) return false;
  pt = result.m_point;
  return true;
}
