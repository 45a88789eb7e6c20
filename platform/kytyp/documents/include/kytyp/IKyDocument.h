// Documents and the document manager: the active and working document, drawing files, spaces,
// layers, blocks, named data, undo and redo of whole steps.
#pragma once

#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/KYRTypes.h"
#include "kytyp/kyrBoundBlock.h"

class IKyrStream;

inline constexpr IID IID_IKyDocument = KYR_GUID("00000009-0001-AAAA-AAAA-050B00000000");

// The error of a file that is not a drawing (a foreign database, a text file, a damaged file).
#define KYR_E_NOT_A_DRAWING MAKE_HRESULT_CODE(0x8004BA20u)

struct IKyDocument : IKyObject {
  // ---- identity and file ----
  virtual GUID getGUID() = 0;
  // The drawing path; empty for a document never saved.
  virtual KyrStringW getPath() = 0;
  virtual KyrStringW getName() = 0;
  virtual HRESULT activate() = 0;
  // Writes every object through its own writer into a new file, then puts it in place of path
  // (null: the document's own path).
  virtual HRESULT save(const wchar_t* path) = 0;
  HRESULT save() { return save(nullptr); }
  virtual HRESULT close() = 0;
  virtual bool isModified(int32_t flag = 0) = 0;
  virtual bool isLocked() = 0;

  // ---- objects ----
  // Ids of the live objects in the order they were added (a space: the objects it owns).
  virtual HRESULT getObjectIds(kyrWorkIDArray& ids) = 0;
  virtual int32_t getObjectCount() = 0;
  // Objects whose reader failed on open: kept as bytes and written back unchanged.
  virtual int32_t getUnreadableCount() = 0;

  // ---- spaces (sub-documents) ----
  virtual HRESULT createSubDocument(const wchar_t* name, bool activate, IKyDocument** space) = 0;
  virtual HRESULT getSubDocuments(KyrArray<IKyDocument*, IKyDocument*>& spaces) = 0;
  virtual IKyDocument* getCurrentSpace() = 0;
  // Null for a top document.
  virtual IKyDocument* getOwnerDocument() = 0;
  virtual bool isOwnSpace() = 0;

  // ---- layers ----
  virtual HRESULT createLayer(const wchar_t* name, DWORD colour) = 0;
  virtual HRESULT getLayers(KyrStringArray& names) = 0;
  virtual DWORD getLayerColor(const wchar_t* name) = 0;
  virtual HRESULT setLayerLocked(const wchar_t* name, bool locked) = 0;
  virtual bool IsLayerLocked(const wchar_t* layer) = 0;
  // True when drawing on the layer (null: the current one) is refused.
  virtual bool IsCommandBlocked(const wchar_t* layer) = 0;
  virtual KyrStringW getCurrentLayer() = 0;
  virtual HRESULT setCurrentLayer(const wchar_t* name) = 0;

  // ---- blocks ----
  virtual kyrWorkID findBlock(const wchar_t* name) = 0;
  virtual HRESULT createBlock(const wchar_t* name, kyrWorkID& id) = 0;
  virtual HRESULT getBlockNames(KyrStringArray& names) = 0;
  virtual HRESULT addToBlock(const wchar_t* name, const kyrWorkIDArray& ids) = 0;
  virtual HRESULT getBlockObjects(const wchar_t* name, kyrWorkIDArray& ids) = 0;

  // ---- named data ----
  // Replaces into's content with the blob; S_FALSE (into emptied) when there is none.
  virtual HRESULT readNamedData(const wchar_t* name, IKyrStream* into, DWORD flag = 0) = 0;
  virtual HRESULT writeNamedData(const wchar_t* name, IKyrStream* data, DWORD flag = 0) = 0;

  // ---- view ----
  virtual HRESULT getUcsMatrix(KyGeMatrix3d& matrix) = 0;
  virtual HRESULT setUcsMatrix(const KyGeMatrix3d& matrix) = 0;
  // Recorded only: the ids and factor of the last request.
  virtual HRESULT zoomTo(const kyrWorkIDArray& ids, double factor) = 0;
  virtual HRESULT getViewMatrix(KyGeMatrix3d& matrix) = 0;
  virtual kyrWorkID getCurrentLayoutId() = 0;

  // ---- undo ----
  // Steps nest; the outermost step is one undo step (a step that changed nothing is dropped).
  virtual HRESULT beginUndoStep(const wchar_t* name) = 0;
  virtual HRESULT endUndoStep() = 0;
  // S_FALSE when there is nothing to undo or redo; E_UNEXPECTED inside a step.
  virtual HRESULT undo() = 0;
  virtual HRESULT redo() = 0;
  virtual int32_t getUndoCount() = 0;
  virtual int32_t getRedoCount() = 0;

  // Names other parts of the system use.
  KyrStringW GetPathName() { return getPath(); }
  bool CheckLayerLocked(const wchar_t* layer) { return IsLayerLocked(layer); }
  bool CanDrawOnCurrentLayer() { return !IsCommandBlocked(nullptr); }
};

struct IKyDocManager {
  // A new empty document, made active when activate (or when none is).
  virtual HRESULT createDocument(IKyDocument** doc, const wchar_t* templatePath = nullptr, bool activate = true) = 0;
  // Reads the drawing; KYR_E_NOT_A_DRAWING for a file that is none, E_OUTOFMEMORY for one whose
  // objects would take more memory than the platform allows (kyrMemoryLimit), the file error
  // otherwise (getLastError has the text); a refused drawing leaves nothing behind. A drawing
  // already open is handed back with S_FALSE.
  virtual HRESULT openDocument(IKyDocument** doc, const wchar_t* path, bool activate = true, bool readOnly = false) = 0;
  // Not counted; null when no open document has that path.
  virtual IKyDocument* findOpenDocument(const wchar_t* path) = 0;
  // A document or space by id; not counted.
  virtual IKyDocument* getDocument(const kyrWorkID& id) = 0;
  virtual IKyDocument* getActiveDoc() = 0;
  // The document new objects go to; the active one unless set.
  virtual IKyDocument* getWorkingDocument() = 0;
  virtual void setWorkingDocument(IKyDocument* doc) = 0;
  virtual HRESULT getDocuments(KyrArray<IKyDocument*, IKyDocument*>& docs) = 0;
  // The text of the last failure of openDocument or save, for the user.
  virtual KyrStringW getLastError() = 0;

  // Names other parts of the system use.
  HRESULT OpenDocument(IKyDocument** doc, const wchar_t* path, bool activate = true, bool readOnly = false) {
    return openDocument(doc, path, activate, readOnly);
  }
  IKyDocument* getActiveDocument() { return getActiveDoc(); }

 protected:
  ~IKyDocManager() = default;
};

extern IKyDocManager* gpKyDocManager;

// The layer tests on the working document; with no document both answer true (nothing may be
// drawn).
inline bool kyrIsLayerLocked(const wchar_t* layer) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  return doc ? doc->IsLayerLocked(layer) : true;
}
inline bool kyrIsCommandBlocked(const wchar_t* layer) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  return doc ? doc->getCurrentSpace()->IsCommandBlocked(layer) : true;
}

// Sets the working document for a scope and puts the previous one back on every way out.
class KyrWorkingDocScope {
 public:
  explicit KyrWorkingDocScope(IKyDocument* doc) {
    if (!gpKyDocManager) return;
    m_pSaved = gpKyDocManager->getWorkingDocument();
    if (m_pSaved) m_pSaved->AddRef();
    gpKyDocManager->setWorkingDocument(doc);
    m_bSet = true;
  }
  ~KyrWorkingDocScope() {
    if (m_bSet && gpKyDocManager) gpKyDocManager->setWorkingDocument(m_pSaved);
    if (m_pSaved) m_pSaved->Release();
  }
  KyrWorkingDocScope(const KyrWorkingDocScope&) = delete;
  KyrWorkingDocScope& operator=(const KyrWorkingDocScope&) = delete;

 private:
  IKyDocument* m_pSaved = nullptr;
  bool m_bSet = false;
};

// Opens an undo step on a document (null: the working one) for a scope.
class KyrUndoStepScope {
 public:
  explicit KyrUndoStepScope(const wchar_t* name, IKyDocument* doc = nullptr)
      : m_pDoc(doc ? doc : (gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr)) {
    if (!m_pDoc) return;
    m_pDoc->AddRef();
    m_pDoc->beginUndoStep(name);
  }
  ~KyrUndoStepScope() {
    if (!m_pDoc) return;
    m_pDoc->endUndoStep();
    m_pDoc->Release();
  }
  KyrUndoStepScope(const KyrUndoStepScope&) = delete;
  KyrUndoStepScope& operator=(const KyrUndoStepScope&) = delete;

 private:
  IKyDocument* m_pDoc;
};

// ---- platform start ----
// Installs the objects manager and the document manager (gpKyObjManager, gpKyDocManager), the
// geometry resolver of object references and the platform's own classes, and runs every class
// registrar. Calling it again does nothing. kyrStopObjectManagers closes every document and takes
// the managers out.
HRESULT kyrStartObjectManagers();
void kyrStopObjectManagers();

// Platform libraries above this one add their classes through a registrar, run at start (at once
// when the managers already run).
typedef void (*kyrClassRegistrar)(IKyObjectsManager* manager);
void kyrAddClassRegistrar(kyrClassRegistrar registrar);
// Every class id registered with the running objects manager, retired ids too, in the byte order of
// the ids (stable from run to run); empty before the managers start.
void kyrGetRegisteredClasses(KyrArray<IID, const IID&>& classIds);

// The object of doc (null: the working document) whose drawn geometry passes nearest to point,
// within aperture; the null id when none does. The first object added wins a tie. Only objects
// whose drawn bounds come within the aperture are measured: the documents keep those bounds from
// the changes objects announce (writeEnabled, or their database object's update), so an entity
// that changes its drawing must announce it, as it must for undo.
kyrWorkID findNearestObject(IKyDocument* doc, const KyGePoint3d& point, double aperture);
// How many objects picks have measured since the process started; a pick in a crowded drawing
// measures only the few near its point.
int64_t kyrPickExaminedCount();

// ---- events ----
// Document and object events go to the sinks of the platform context (gpKyContext), in descending
// priority. These two forward to its AttachEventsSink and DetachEventsSink.
void kyrAttachDocEventsSink(IKyEventsSink* sink);
void kyrDetachDocEventsSink(IKyEventsSink* sink);

enum KyrDocEvent : int32_t {
  kKyrDocOpened = 1,
  kKyrDocClosing = 2,
  kKyrDocActivated = 3,
  kKyrDocDeactivated = 4,
  kKyrObjectAppended = 11,
  kKyrObjectModified = 12,
  kKyrObjectErased = 13,
};
// The one place the documents raise their events (through the platform context).
void kyrRaiseDocEvent(KyrDocEvent event, IKyDocument* doc, const kyrWorkID* id = nullptr);
