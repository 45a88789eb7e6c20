// The undo record: an undo scope of its own inside an undo step of its document.
#include <memory>

#include "kytyp/IKyUndoRecord.h"
#include "ObjectsManager.h"
#include "kyrcore/kyrtrace.h"

namespace {

class KyUndoRecord : public IKyObject, public IKyUndoRecord {
 public:
  KyUndoRecord() { RegisterInterface(IID_IKyUndoRecord, static_cast<IKyUndoRecord*>(this)); }
  ~KyUndoRecord() override { finish(); }
  const IID& getClassID() override { return IID_IKyUndoRecord; }

  HRESULT start(IKyDbObject* entity) override {
    RETERRIF(!entity, E_POINTER);
    KyObjectsManager* manager = kyObjects();
    RETERRIF(!manager, E_UNEXPECTED);
    KyDbObject* r = manager->record(entity->ID().m_guid);
    RETERRIF(!r || !r->document() || r->isUnreadable(), E_INVALIDARG);
    if (!m_pDoc) open(r->document());
    RETERRIF(r->document()->root() != m_pDoc, E_INVALIDARG);
    m_scope.remember(r);
    return S_OK;
  }

  HRESULT begin() override {
    if (m_pDoc) return S_FALSE;
    KyDocument* doc = kyDocOf(nullptr);
    RETERRIF(!doc, E_UNEXPECTED);
    open(doc->root());
    return S_OK;
  }

  HRESULT add(IKyObject* object) override {
    RETERRIF(!object, E_POINTER);
    KyObjectsManager* manager = kyObjects();
    RETERRIF(!manager, E_UNEXPECTED);
    KyDbObject* r = manager->record(object->ID().m_guid);
    RETERRIF(!r || !r->document(), E_INVALIDARG);
    if (!m_pDoc) open(r->document());
    RETERRIF(r->document()->root() != m_pDoc, E_INVALIDARG);
    m_scope.remember(r);
    return S_OK;
  }

  // Both flags put the recorded objects back; only 1 also erases what was made in the scope.
  HRESULT cancel(int32_t flag) override {
    if (!m_pDoc) return S_FALSE;
    // Stop recording first: putting states back is no change of its own.
    m_pDoc->popScope(&m_scope);
    m_pDoc->applyScope(m_scope, flag == 1);
    finish();
    return S_OK;
  }

  HRESULT getChangedObjects(kyrWorkIDArray& ids) override {
    ids.RemoveAll();
    for (const kyrWorkID& id : m_scope.m_order) ids.Add(id);
    return S_OK;
  }

 private:
  void open(KyDocument* doc) {
    m_pDoc = doc;
    m_pDoc->AddRef();
    // The outermost record is one undo step of the document.
    m_pDoc->beginUndoStep(L"undo record");
    m_pDoc->pushScope(&m_scope);
  }

  void finish() {
    if (!m_pDoc) return;
    m_pDoc->popScope(&m_scope);
    m_pDoc->endUndoStep();
    m_pDoc->Release();
    m_pDoc = nullptr;
  }

  KyDocument* m_pDoc = nullptr;
  KyUndoScope m_scope;
};

}  // namespace

HRESULT kyCreateUndoRecord(IKyObject** object) { return CreateAnything<KyUndoRecord>(object); }
