// KyObjectsManager, the platform's objects manager (class registry, object index, update pass,
// filters, selection, highlighting), and KyDocManager, the open documents.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Document.h"
#include "GuidKey.h"
#include "GuidTable.h"
#include "kytyp/IKyDocument.h"
#include "KyDbObject.h"
#include "kytyp/KyGeometryParam.h"

struct KyClassEntry {
  KyObjCreator m_creator = nullptr;
  IKyObjFactory* m_pFactory = nullptr;
  std::wstring m_displayName;
  std::wstring m_className;
  int32_t m_image = -1;
  DWORD m_flags = 0;
  const void* m_module = nullptr;
  uint64_t m_order = 0;  // first registration of the id
};

class KyObjectsManager : public IKyObjectsManager {
 public:
  virtual ~KyObjectsManager() = default;
  HRESULT registerClass(REFIID iid, IKyObjFactory* factory) override;
  std::vector<KyClassInfo> listClasses() override;
  HRESULT registerClass(REFIID iid, KyObjCreator creator, const wchar_t* displayName, int32_t image, const wchar_t* className,
                        DWORD flags, const void* module) override;
  HRESULT unregisterClass(REFIID iid) override;
  IKyObject* createObject(REFIID classId, DWORD flag) override;
  HRESULT createObject(REFIID classId, IKyObject** object, DWORD flag) override;
  HRESULT addObject(IKyObject* object) override;
  IKyObject* getObject(const kyrWorkID& id) override;
  HRESULT getObject(const kyrWorkID& id, IKyObject** object, DWORD flag) override;
  HRESULT addToDocument(IKyObject* object, IKyDocument* doc) override;
  HRESULT updateAll() override;
  HRESULT ask(int32_t code, ...) override;
  HRESULT getObjectsByFilter(kyrWorkIDArray& ids, const SelectOptions& options) override;
  DWORD getCurrentCmdMode() override { return m_cmdMode; }
  kyrWorkID getObjectIDByGUID(const GUID& guid, IKyDocument* doc) override;
  HRESULT copyObjectsGroup2(kyrWorkIDArray& copies, const kyrWorkIDArray& sources, bool flag,
                            KyrArray<kyrWorkID, const kyrWorkID&>* oldToNewPairs) override;
  HRESULT eraseObject(const kyrWorkID& id) override;
  HRESULT removeObject(IKyObject* object) override;
  HRESULT selectObjects(kyrWorkIDArray& ids, int32_t single, const wchar_t* prompt, const IID* classFilter, KyGePoint3d* pickPoint,
                        KyPickResult* entry) override;
  HRESULT getPickFirstSelection(kyrWorkIDArray& ids) override;
  HRESULT getSelection(kyrWorkIDArray& ids) override;
  HRESULT setSelection(const kyrWorkIDArray& ids) override;
  HRESULT highlightObject(const kyrWorkID& id, DWORD colour) override;
  HRESULT unhighlightObject(const kyrWorkID& id) override;
  HRESULT unhighlightAll() override;
  bool isHighlighted(const kyrWorkID& id) override { return m_highlighted.count(id.m_guid) != 0; }
  HRESULT setDisplay(const kyrWorkID& id, double factor) override;
  HRESULT zoomTo(const kyrWorkIDArray& ids, double factor) override;
  bool isKindOf(const kyrWorkID& id, REFIID iid) override;
  KyrStringW getClassDisplayName(REFIID iid) override;
  HRESULT getClassIdByName(const wchar_t* name, IID& classId) override;
  HRESULT registerPropertyCaption(const wchar_t* key, const wchar_t* caption) override;
  KyrStringW getPropertyCaption(const wchar_t* key) override;
  int64_t getChangeStamp() override { return m_changeStamp; }
  HRESULT getOperationObjects(kyrWorkIDArray& ids) override;
  HRESULT setOperationObjects(const kyrWorkIDArray& ids) override;
  bool isInCurrentTransform(const kyrWorkID& id) override;
  void setCurrentCmdMode(DWORD bits) override { m_cmdMode = bits; }
  INT_PTR showTemporary(const kyrPline3dList& plines, DWORD colour, int32_t style) override;
  HRESULT removeTemporary(INT_PTR handle) override;
  int32_t getTemporaryCount() override { return int32_t(m_temporary.size()); }
  HRESULT unregisterModule(const void* module) override;

  // ---- the documents' side ----
  // Any indexed object (erased ones too) by work id.
  KyDbObject* record(const GUID& id);
  void index(KyDbObject* object) { m_index.set(object->ID().m_guid, object); }
  // Out of the index is gone for good: its reactor links go too.
  void unindex(const GUID& id) {
    m_index.erase(id);
    kyrForgetGeometryReactors(kyrWorkID(id));
  }
  void reserve(size_t count) { m_index.reserve(m_index.size() + count); }
  bool isIdTaken(const GUID& id) const { return m_index.contains(id); }
  // Starts loading the index slot of id: a reader that knows the next id early hides the miss.
  [[gnu::always_inline]] void prefetch(const GUID& id) const { m_index.prefetch(id); }
  const KyClassEntry* findClass(const GUID& classId) const;
  std::vector<GUID> classIds() const;
  HRESULT create(const KyClassEntry& entry, IKyObject** object);
  // The bookkeeping of the update pass.
  void noteChanged(KyDbObject* object) { m_changed.push_back(object->ID()); }
  void noteAppended(KyDbObject* object) { m_appended.push_back(object->ID()); }
  void noteErased(KyDbObject* object) { m_erased.push_back(object->ID()); }
  void forgetDocument(KyDocument* doc);
  void bumpStamp() { ++m_changeStamp; }
  void releaseFreeObjects();

 private:
  void relinkCopies(const std::vector<std::pair<kyrWorkID, kyrWorkID>>& pairs);

  std::unordered_map<GUID, KyClassEntry, KyGuidHash> m_classes;
  KyGuidTable<KyDbObject> m_index;
  std::vector<MObjPtr<KyDbObject>> m_free;
  std::vector<kyrWorkID> m_changed;
  std::vector<kyrWorkID> m_appended;
  std::vector<kyrWorkID> m_erased;
  std::unordered_map<GUID, DWORD, KyGuidHash> m_highlighted;
  std::unordered_map<GUID, double, KyGuidHash> m_display;
  // Per key, the captions given, oldest first, each with its module's token.
  std::map<std::wstring, std::vector<std::pair<const void*, std::wstring>>> m_captions;
  kyrWorkIDArray m_selection;
  kyrWorkIDArray m_operation;
  kyrWorkIDArray m_lastZoom;
  DWORD m_cmdMode = 0;
  int64_t m_changeStamp = 0;
  // Temporary highlights by handle.
  std::map<INT_PTR, kyrPline3dList> m_temporary;
  INT_PTR m_lastTemporary = 0;
  uint64_t m_classOrder = 0;
};

class KyDocManager : public IKyDocManager {
 public:
  virtual ~KyDocManager() = default;
  HRESULT createDocument(IKyDocument** doc, const wchar_t* templatePath, bool activate) override;
  HRESULT openDocument(IKyDocument** doc, const wchar_t* path, bool activate, bool readOnly) override;
  IKyDocument* findOpenDocument(const wchar_t* path) override;
  IKyDocument* getDocument(const kyrWorkID& id) override;
  IKyDocument* getActiveDoc() override { return m_pActive; }
  IKyDocument* getWorkingDocument() override { return m_pWorking ? m_pWorking : m_pActive; }
  void setWorkingDocument(IKyDocument* doc) override { m_pWorking = doc; }
  HRESULT getDocuments(KyrArray<IKyDocument*, IKyDocument*>& docs) override;
  KyrStringW getLastError() override { return KyrStringW(m_lastError.c_str()); }

  void setLastError(const std::wstring& text) { m_lastError = text; }
  void activate(KyDocument* doc);
  // Takes a closed document out of the list.
  void remove(KyDocument* doc);
  void closeAll();

 private:
  std::vector<MObjPtr<KyDocument>> m_docs;
  IKyDocument* m_pActive = nullptr;   // not counted: kept in m_docs
  IKyDocument* m_pWorking = nullptr;  // not counted: the scope that set it puts it back
  std::wstring m_lastError;
};

// The running managers (null before kyrStartObjectManagers).
KyObjectsManager* kyObjects();
KyDocManager* kyDocs();
// A document as the manager's own type (null for another implementation); null doc: the working
// document.
KyDocument* kyDocOf(IKyDocument* doc);

// Drawing files; error gets the text for the user.
HRESULT kyrSaveDrawing(KyDocument* doc, const std::wstring& path, std::wstring& error);
HRESULT kyrOpenDrawing(KyDocument* doc, const std::wstring& path, std::wstring& error);
