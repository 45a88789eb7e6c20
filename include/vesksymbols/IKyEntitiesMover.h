// The entity movers of the symbols module: a command hands them entity ids and they drag the
// entities with the cursor (translated from a base point, or turned about a centre). Other modules
// create them through the objects manager by these ids.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/KYRTypes.h"

inline constexpr IID IID_IKyEntitiesMover = KYR_GUID("416E2A0B-73F9-400D-9C87-44F20E529747");
inline constexpr IID IID_IKyEntitiesRotator = KYR_GUID("707FD530-9D08-4CB2-92A1-3DE4B8C7A0A6");
inline constexpr CLSID CLSID_KyEntitiesMover = IID_IKyEntitiesMover;
inline constexpr CLSID CLSID_KyEntitiesRotator = IID_IKyEntitiesRotator;

class IKyEntitiesMover : public virtual IKyObject {
 public:
  // The non-null ids of the list; E_INVALIDARG when none (the points are set all the same).
  virtual HRESULT Init(const kyrWorkIDArray& ids, const KyGePoint3d& base) = 0;
  // E_INVALIDARG for a null id, and nothing changes.
  virtual HRESULT Init(const kyrWorkID& id, const KyGePoint3d& base) = 0;
  // The interactive move; the result of the monitor's run, E_FAIL when no id is an entity.
  virtual HRESULT Move(const wchar_t* prompt) = 0;
  // The whole displacement since Init or SetBasePoint.
  virtual KyGeVector3d GetOffset() = 0;
  // S_FALSE when the point is the current point.
  virtual HRESULT SetBasePoint(const KyGePoint3d& point) = 0;

  // Names other parts of the system use.
  HRESULT SetEntity(const kyrWorkID& id, const KyGePoint3d& base) { return Init(id, base); }
  HRESULT SetEntities(const kyrWorkIDArray& ids, const KyGePoint3d& base) { return Init(ids, base); }
  HRESULT Run(const wchar_t* prompt) { return Move(prompt); }
};

class IKyEntitiesRotator : public virtual IKyObject {
 public:
  virtual HRESULT Init(const kyrWorkIDArray& ids, const KyGeVector3d& direction, const KyGePoint3d& centre) = 0;
  virtual HRESULT Init(const kyrWorkID& id, const KyGeVector3d& direction, const KyGePoint3d& centre) = 0;
  // Without a centre: Rotate asks for it with its first prompt.
  virtual HRESULT Init(const kyrWorkIDArray& ids, const KyGeVector3d& direction) = 0;
  virtual HRESULT Init(const kyrWorkID& id, const KyGeVector3d& direction) = 0;
  virtual HRESULT Rotate(const wchar_t* centrePrompt, const wchar_t* directionPrompt) = 0;

  // Names other parts of the system use.
  HRESULT SetEntity(const kyrWorkID& id, const KyGeVector3d& direction, const KyGePoint3d& centre) {
    return Init(id, direction, centre);
  }
  HRESULT Run(const wchar_t* centrePrompt, const wchar_t* directionPrompt) { return Rotate(centrePrompt, directionPrompt); }
};
