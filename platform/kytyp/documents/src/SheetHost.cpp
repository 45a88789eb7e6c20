// The document's window host object and its recording sheet host.
#include <map>
#include <memory>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyPPRSheet.h"

namespace {

class HostItem : public IKyHostItem {
 public:
  explicit HostItem(const kyrWorkID& id) : m_id(id) {}
  IKyObject* GetDrawingObject() override { return gpKyObjManager ? gpKyObjManager->getObject(m_id) : nullptr; }

 private:
  kyrWorkID m_id;
};

class WindowHost : public IKyHostObject, public IKyPPRHost, public IKyHostItems, public IKyPPRSheetHost {
 public:
  explicit WindowHost(IKyDocument* doc) : m_doc(doc) {}
  ~WindowHost() override { reset(); }

  void* GetHostInterface(REFIID iid) override {
    if (IsEqualIID(iid, IID_IKyPPRHost)) return static_cast<IKyPPRHost*>(this);
    if (IsEqualIID(iid, IID_IKyHostItems)) return static_cast<IKyHostItems*>(this);
    return nullptr;
  }
  IKyPPRSheetHost* GetSheetHost() override { return this; }
  IKyHostItem* GetItem(const GUID& guid) override {
    if (!gpKyObjManager) return nullptr;
    const kyrWorkID id = gpKyObjManager->getObjectIDByGUID(guid, m_doc);
    return id.IsNull() ? nullptr : new HostItem(id);
  }

  HRESULT BeginUpdate(const KyPPRContext& context) override {
    m_calls.push_back({L"begin", context.kind, {}, nullptr});
    return S_OK;
  }
  HRESULT AddSheet(IKyPPRSheet* sheet, IKyPPRSheet* /*after*/, const wchar_t* title, int32_t mode) override {
    if (!sheet) return E_POINTER;
    m_calls.push_back({L"add", mode, title ? title : L"", sheet});
    sheet->AddRef();
    m_sheets.push_back(sheet);
    return S_OK;
  }
  HRESULT EndUpdate() override {
    m_calls.push_back({L"end", 0, {}, nullptr});
    return S_OK;
  }

  void reset() {
    for (IKyPPRSheet* s : m_sheets) s->Release();
    m_sheets.clear();
    m_calls.clear();
  }

  std::vector<KyPPRHostCall> m_calls;
  std::vector<IKyPPRSheet*> m_sheets;

 private:
  IKyDocument* m_doc;
};

std::map<IKyDocument*, WindowHost*>& hosts() {
  static std::map<IKyDocument*, WindowHost*> table;
  return table;
}

WindowHost* hostOf(IKyDocument* doc) {
  auto it = hosts().find(doc);
  return it == hosts().end() ? nullptr : it->second;
}
}  // namespace

IKyHostObject* kyrGetDocumentWindowHost(IKyDocument* doc) {
  if (!doc) return nullptr;
  WindowHost*& host = hosts()[doc];
  if (!host) host = new WindowHost(doc);  // the table's reference
  host->AddRef();
  return host;
}

std::vector<KyPPRHostCall> kyrSheetHostCalls(IKyDocument* doc) {
  WindowHost* host = hostOf(doc);
  return host ? host->m_calls : std::vector<KyPPRHostCall>();
}

std::vector<IKyPPRSheet*> kyrSheetHostSheets(IKyDocument* doc) {
  WindowHost* host = hostOf(doc);
  return host ? host->m_sheets : std::vector<IKyPPRSheet*>();
}

void kyrResetSheetHosts() {
  for (auto& [doc, host] : hosts()) {
    host->reset();
    host->Release();
  }
  hosts().clear();
}
