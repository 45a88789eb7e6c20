// The mover and the rotator: entities dragged with the cursor, transformed step by step so that
// they are their own preview.
#pragma once

#include "kyrcore/KyrSafePtr.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyDbObject.h"
#include "vesksymbols/IKyEntitiesMover.h"

typedef KyrArray<MObjPtr<IKyDbEntity>, const MObjPtr<IKyDbEntity>&> KyEntityPtrArray;

class KyEntitiesMover : public IUniEntMonitorSink, public IKyEntitiesMover {
 public:
  KyEntitiesMover() { RegisterInterface(IID_IKyEntitiesMover, static_cast<IKyEntitiesMover*>(this)); }
  const IID& getClassID() override { return IID_IKyEntitiesMover; }

  HRESULT Init(const kyrWorkIDArray& ids, const KyGePoint3d& base) override;
  HRESULT Init(const kyrWorkID& id, const KyGePoint3d& base) override;
  HRESULT Move(const wchar_t* prompt) override;
  KyGeVector3d GetOffset() override { return m_current - m_base; }
  HRESULT SetBasePoint(const KyGePoint3d& point) override;

  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  kyrWorkIDArray m_ids;
  KyGePoint3d m_current;
  KyGePoint3d m_base;
  KyEntityPtrArray m_entities;
};

class KyEntitiesRotator : public IUniEntMonitorSink, public IKyEntitiesRotator {
 public:
  KyEntitiesRotator() { RegisterInterface(IID_IKyEntitiesRotator, static_cast<IKyEntitiesRotator*>(this)); }
  ~KyEntitiesRotator() override;
  const IID& getClassID() override { return IID_IKyEntitiesRotator; }

  HRESULT Init(const kyrWorkIDArray& ids, const KyGeVector3d& direction, const KyGePoint3d& centre) override;
  HRESULT Init(const kyrWorkID& id, const KyGeVector3d& direction, const KyGePoint3d& centre) override;
  HRESULT Init(const kyrWorkIDArray& ids, const KyGeVector3d& direction) override;
  HRESULT Init(const kyrWorkID& id, const KyGeVector3d& direction) override;
  HRESULT Rotate(const wchar_t* centrePrompt, const wchar_t* directionPrompt) override;

  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  kyrWorkIDArray m_ids;
  KyGePoint3d m_centre;
  bool m_centreSet = false;
  KyGeVector3d m_direction;
  kyrGeomEntArray m_geomarr;
  class KyTransientDrawing* m_preview = nullptr;
  int m_previewHandle = 1;
  KyEntityPtrArray m_entities;
};

// The entities of the ids that answer the drawing-entity interface, appended in order.
void KyOpenEntities(const kyrWorkIDArray& ids, KyEntityPtrArray& entities);
// Transforms every entity; when one took it, every entity is updated. True when one took it.
bool KyTransformEntities(KyEntityPtrArray& entities, const KyGeMatrix3d& m);
