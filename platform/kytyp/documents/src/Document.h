// KyDocument: the objects of one drawing in the order they were added, its layers, blocks, named
// data and spaces, and its undo and redo steps. A space keeps its objects in its owner document,
// marked with the space's id as their owner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "GuidKey.h"
#include "kytyp/IKyDocument.h"
#include "KyDbObject.h"
#include "PickIndex.h"

// What one undo scope (a step or a record) remembers: the first state of every object it saw
// change, in the order they changed.
struct KyUndoScope {
  std::vector<kyrWorkID> m_order;
  std::unordered_map<GUID, KyObjectState, KyGuidHash> m_before;
  std::unordered_set<GUID, KyGuidHash> m_created;
  // Remembers the object as it is, unless already seen.
  void remember(KyDbObject* object);
  void rememberCreated(KyDbObject* object);
};

struct KyUndoStep {
  std::wstring m_name;
  std::vector<kyrWorkID> m_order;
  std::unordered_map<GUID, KyObjectState, KyGuidHash> m_before;
  std::unordered_map<GUID, KyObjectState, KyGuidHash> m_after;
};

struct KyLayer {
  DWORD m_color = 7;
  bool m_bLocked = false;
  bool m_bOff = false;
};

class KyDocument : public IKyDocument {
 public:
  explicit KyDocument(KyDocument* owner = nullptr, const wchar_t* name = nullptr);
  ~KyDocument() override;

  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyDocument; }
  const kyrWorkID& ID() override { return m_id; }

  GUID getGUID() override { return m_id.m_guid; }
  KyrStringW getPath() override;
  KyrStringW getName() override;
  HRESULT activate() override;
  HRESULT save(const wchar_t* path) override;
  HRESULT close() override;
  bool isModified(int32_t) override { return root()->m_bModified; }
  // A drawing opened read-only is locked.
  bool isLocked() override { return root()->m_bReadOnly; }
  void setReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
  HRESULT getObjectIds(kyrWorkIDArray& ids) override;
  int32_t getObjectCount() override;
  int32_t getUnreadableCount() override;

  HRESULT createSubDocument(const wchar_t* name, bool activate, IKyDocument** space) override;
  HRESULT getSubDocuments(KyrArray<IKyDocument*, IKyDocument*>& spaces) override;
  IKyDocument* getCurrentSpace() override;
  IKyDocument* getOwnerDocument() override { return m_pOwner; }
  bool isOwnSpace() override { return m_pOwner == nullptr; }

  HRESULT createLayer(const wchar_t* name, DWORD colour) override;
  HRESULT getLayers(KyrStringArray& names) override;
  DWORD getLayerColor(const wchar_t* name) override;
  HRESULT setLayerLocked(const wchar_t* name, bool locked) override;
  bool IsLayerLocked(const wchar_t* layer) override;
  bool IsCommandBlocked(const wchar_t* layer) override;
  KyrStringW getCurrentLayer() override { return KyrStringW(root()->m_currentLayer.c_str()); }
  HRESULT setCurrentLayer(const wchar_t* name) override;

  kyrWorkID findBlock(const wchar_t* name) override;
  HRESULT createBlock(const wchar_t* name, kyrWorkID& id) override;
  HRESULT getBlockNames(KyrStringArray& names) override;
  HRESULT addToBlock(const wchar_t* name, const kyrWorkIDArray& ids) override;
  HRESULT getBlockObjects(const wchar_t* name, kyrWorkIDArray& ids) override;

  HRESULT readNamedData(const wchar_t* name, IKyrStream* into, DWORD flag) override;
  HRESULT writeNamedData(const wchar_t* name, IKyrStream* data, DWORD flag) override;

  HRESULT getUcsMatrix(KyGeMatrix3d& matrix) override;
  HRESULT setUcsMatrix(const KyGeMatrix3d& matrix) override;
  HRESULT zoomTo(const kyrWorkIDArray& ids, double factor) override;
  HRESULT getViewMatrix(KyGeMatrix3d& matrix) override;
  kyrWorkID getCurrentLayoutId() override { return root()->m_id; }

  HRESULT beginUndoStep(const wchar_t* name) override;
  HRESULT endUndoStep() override;
  HRESULT undo() override;
  HRESULT redo() override;
  int32_t getUndoCount() override { return int32_t(root()->m_undo.size()); }
  int32_t getRedoCount() override { return int32_t(root()->m_redo.size()); }

  // ---- the documents' side ----
  KyDocument* root() { return m_pOwner ? m_pOwner : this; }
  // Takes the object in (the document holds it from now on). The objects manager's index finds it
  // by id; a reader of many objects marks them for picking together afterwards (picks().touch).
  void insert(KyDbObject* object, bool touchPicks = true);
  void reserve(size_t count) { root()->m_objects.reserve(root()->m_objects.size() + count); }
  // The object may draw differently from now on: picks measure it again.
  void noteDrawnChange(KyDbObject* object) { root()->m_picks.touch(object->order()); }
  KyPickIndex& picks() { return root()->m_picks; }
  // Any object of the document by id, erased and unreadable ones too: the objects manager's, when it
  // is this document's.
  KyDbObject* find(const GUID& id);
  const std::vector<MObjPtr<KyDbObject>>& objects() { return root()->m_objects; }
  const std::vector<MObjPtr<KyDocument>>& spaces() { return root()->m_spaces; }
  void setPath(const std::wstring& path) { root()->m_path = path; }
  // A space read from a drawing keeps its stored id.
  KyDocument* addSpace(const kyrWorkID& id, const wchar_t* name);
  void setModified(bool on) { root()->m_bModified = on; }
  bool isClosed() const { return m_bClosed; }
  // Undo scopes see every change of the document's objects.
  void pushScope(KyUndoScope* scope) { root()->m_scopes.push_back(scope); }
  void popScope(KyUndoScope* scope);
  void noteChange(KyDbObject* object);
  void noteCreated(KyDbObject* object);
  // Puts every remembered state back, newest change first; created objects are erased only with
  // eraseCreated.
  void applyScope(const KyUndoScope& scope, bool eraseCreated);

  std::map<std::wstring, KyLayer> m_layers;
  std::map<std::wstring, std::vector<uint8_t>> m_namedData;
  std::map<std::wstring, std::pair<kyrWorkID, std::vector<kyrWorkID>>> m_blocks;
  std::wstring m_currentLayer = L"0";
  KyGeMatrix3d m_ucs;
  KyGeMatrix3d m_view;
  kyrWorkIDArray m_lastZoom;
  double m_lastZoomFactor = 0.0;

 private:
  void applyStates(const std::vector<kyrWorkID>& order, const std::unordered_map<GUID, KyObjectState, KyGuidHash>& states);
  std::vector<kyrWorkID> liveIdsOfThisSpace();

  kyrWorkID m_id;
  KyDocument* m_pOwner = nullptr;  // not counted: the owner holds its spaces
  std::wstring m_name;
  std::wstring m_path;
  bool m_bModified = false;
  bool m_bReadOnly = false;
  bool m_bClosed = false;
  bool m_bApplying = false;
  std::vector<MObjPtr<KyDbObject>> m_objects;
  KyPickIndex m_picks;
  std::vector<MObjPtr<KyDocument>> m_spaces;
  KyDocument* m_pCurrentSpace = nullptr;
  std::vector<KyUndoScope*> m_scopes;
  int32_t m_stepDepth = 0;
  std::unique_ptr<KyUndoScope> m_pStep;
  std::wstring m_stepName;
  std::vector<KyUndoStep> m_undo;
  std::vector<KyUndoStep> m_redo;
};
