// KyDbObject: the database and drawing side of one object of a document (or of the manager, for
// objects added outside documents). It owns the object and links the entity back to itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostProps.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/KyEntityParams.h"
#include "kytyp/KyDrawingStandard.h"

class KyDocument;

// The state of an object an undo step or record puts back: its stream bytes and host properties,
// or "absent" (not in the document).
struct KyObjectState {
  bool m_bAbsent = false;
  std::vector<uint8_t> m_bytes;
  KyHostProps m_props;
};

class KyDbObject : public IKyDbObject, public IKyDbEntity {
 public:
  // object is null for an object whose reader failed (kept as bytes only).
  KyDbObject(IKyObject* object, const kyrWorkID& id, const GUID& persistentGuid, const GUID& classId);
  // The same with the object's entity part known already (null when it has none).
  KyDbObject(IKyObject* object, IKyEntity* entity, const kyrWorkID& id, const GUID& persistentGuid, const GUID& classId);
  ~KyDbObject() override;
  KyDbObject(const KyDbObject&) = delete;
  KyDbObject& operator=(const KyDbObject&) = delete;

  // ---- object part ----
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return storedClassId(); }
  const kyrWorkID& ID() override { return m_id; }
  bool isKindOf(REFIID iid) override;

  // ---- IKyDbObject ----
  GUID getGUID() override { return m_persistentGuid; }
  IKyDocument* getDocument() override;
  GUID getDocumentID() override;
  kyrWorkID getOwner() override { return m_pExtras ? m_pExtras->owner : kyrWorkID(); }
  HRESULT setOwner(const kyrWorkID& owner) override;
  HRESULT update() override;
  HRESULT erase() override;
  HRESULT unerase() override;
  HRESULT clone(IKyObject** copy) override;
  HRESULT write(IKyrStream* stream) override;
  HRESULT read(IKyrStream* stream) override;
  HRESULT addDependent(const kyrWorkID& id) override;
  HRESULT removeDependent(const kyrWorkID& id) override;
  HRESULT getDependents(kyrWorkIDArray& ids) override;
  HRESULT dropDependentLink(const kyrWorkID& id) override;
  HRESULT getProperty(const wchar_t* name, DWORD flags, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD flags, const KYRVariant& value) override;
  DWORD getState() override { return m_state; }
  HRESULT getObjNode(IKyPrjNode** node) override;
  // Made on first use: an object without own values answers the defaults through it.
  IKyEntityParams* getParameterSource() override { return &extras().params; }
  // The own parameter values; null when the object never had any.
  const KyEntityParams* ownParams() const { return m_pExtras ? &m_pExtras->params : nullptr; }
  KyEntityParams& params() { return extras().params; }
  DWORD getStandard() override { return kyrDrawingStandard(); }

  // ---- IKyDbEntity ----
  HRESULT getLayer(KyrStringW& name) override;
  HRESULT setLayer(const wchar_t* name) override;
  DWORD getColor() override { return m_props->m_color; }
  HRESULT setColor(DWORD color) override;
  HRESULT getLineType(KyrStringW& name) override;
  HRESULT setLineType(const wchar_t* name) override;
  HRESULT setLineTypeScale(double scale) override;
  int32_t getLineWeight() override { return m_props->m_lineWeight; }
  HRESULT setLineWeight(int32_t weight) override;
  HRESULT getStyleName(KyrStringW& name) override;
  double getScale() override { return m_props->m_scale; }
  void setScale(double scale) override;
  double getUnitScale() override { return m_props->m_unitScale; }
  void setUnitScale(double scale) override;
  double getVisibility() override { return m_props->m_visibility; }
  HRESULT setVisibility(double visible) override;
  HRESULT transform(const KyGeMatrix3d& matrix) override;
  HRESULT getBoundingBox(_kyrBoundBlock& box) override;
  HRESULT getUcsMatrix(KyGeMatrix3d& matrix) override;
  HRESULT getGeometry(kyrGeomEntArray& geometry) override;
  HRESULT explode(kyrGeomEntArray& parts) override;
  HRESULT getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) override;
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) override;
  HRESULT copyProperties(IKyDbEntity* source, DWORD mask) override;
  HRESULT matchProperties(IKyDbEntity* source, DWORD mask) override;
  HRESULT highlight(bool on) override;
  HRESULT refresh() override;
  HRESULT eraseEntity() override { return erase(); }
  IKyDocument* getContainer() override { return getDocument(); }
  kyrWorkID getOwnerId() override { return getOwner(); }
  IKyEntityParams* getAttributes() override { return nullptr; }

  // ---- the documents' side ----
  IKyObject* object() const { return m_pObject; }
  IKyEntity* entity() const { return m_pEntity; }
  // Takes the object a reader handed its place to, if any.
  void adoptHandOver();
  KyDocument* document() const { return m_pDoc; }
  void setDocument(KyDocument* doc) { m_pDoc = doc; }
  // The place in its document's list of objects.
  uint32_t order() const { return m_order; }
  void setOrder(uint32_t order) { m_order = order; }
  // The class the object is stored under: its own, unless it was read under another that is not
  // registered.
  const GUID& storedClassId() const {
    return m_pExtras && m_pExtras->ownClass ? m_pExtras->classId : m_pObject->getClassID();
  }
  bool isErased() const { return m_bErased; }
  bool isUnreadable() const { return !m_pObject; }
  const KyHostProps& props() const { return *m_props; }
  const std::vector<kyrWorkID>& dependents() const;
  // Set while the object is made or read, before any document sees a change (or, for the id,
  // the object at all).
  void initId(const kyrWorkID& id) { m_id = id; }
  void initOwner(const kyrWorkID& owner);
  void initProps(const KyHostProps& props) { m_props = KySharedProps(props); }
  void initProps(const KySharedProps& props) { m_props = props; }
  void initDependents(std::vector<kyrWorkID> ids);
  // The stream bytes of the object: its writer's, or the kept bytes of an unreadable one. scratch,
  // when given, is a stream to write into (emptied first), so that a loop makes no stream per object.
  HRESULT writeBytes(std::vector<uint8_t>& bytes, IKyrStream* scratch = nullptr);
  // Feeds the bytes to the object's reader.
  HRESULT readBytes(const uint8_t* data, size_t count);
  void keepBytes(std::vector<uint8_t> bytes) { extras().keptBytes = std::move(bytes); }
  // The current state, and putting a state back (not recorded for undo).
  KyObjectState captureState();
  HRESULT applyState(const KyObjectState& state);
  void clearChangedMark() { m_state &= ~DWORD(1); }
  // Called before any change: the undo scopes remember the state first.
  void beforeChange();
  // Drawn entries with "by entity" and "by layer" traits resolved.
  HRESULT drawEntries(kyrGeomEntArray& out);

 private:
  // What few objects have: a stored class other than the object's own (or no object), an owner
  // space, dependents, values of their own, bytes kept unread.
  struct Extras {
    GUID classId{};
    bool ownClass = false;
    kyrWorkID owner;
    std::vector<kyrWorkID> dependents;
    std::map<std::wstring, KYRVariant> values;
    std::vector<uint8_t> keptBytes;
    KyEntityParams params;
  };
  Extras& extras();
  void markChanged();
  void noteDrawnChange();
  // A change of the host properties: f changes a copy, which the object then shares.
  template <class F>
  void changeProps(F f);

  // Counted by hand: the record holds the object for its whole life, and a counted holder would
  // probe the live registry on every use.
  IKyObject* m_pObject = nullptr;
  IKyEntity* m_pEntity = nullptr;  // a view of m_pObject, not counted
  KyDocument* m_pDoc = nullptr;    // not counted: the document owns this record
  kyrWorkID m_id;
  uint32_t m_order = 0;
  // Kept here: a copy of a drawing opened beside its original, saved and opened again, has every
  // object's GUID other than its work id.
  GUID m_persistentGuid;
  KySharedProps m_props;
  DWORD m_state = 0;
  bool m_bErased = false;
  std::unique_ptr<Extras> m_pExtras;
};
