// The part-script cache: scripts, views, captions and data-table rows of library parts.
#include "CacheManager.h"

#include <cstring>

#include "CMNTAnalyzer.h"
#include "stdpart/CKYRObject.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/kyrDBBrowser.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/KYRVariant.h"

CCacheManager gCacheManager;
bool gLibraryReady = false;
std::unordered_map<std::wstring, std::wstring>* CCacheManager::s_pCollector = nullptr;

namespace {

template <class I>
struct Held {
  explicit Held(I* p) : ptr(p) {}
  ~Held() {
    if (ptr) ptr->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  I* operator->() const { return ptr; }
  explicit operator bool() const { return ptr != nullptr; }
  I* ptr;
};

// "rLen2" → ("rLen", 2); a name without a trailing number has index -1.
int splitIndex(const std::wstring& name, std::wstring& base) {
  size_t end = name.size();
  while (end > 0 && iswdigit(wint_t(name[end - 1]))) --end;
  base = name.substr(0, end);
  if (end == name.size() || end == 0 || name.size() - end > 9) return -1;
  return std::stoi(name.substr(end));
}

}  // namespace

void casheHdr::Empty() {
  m_strScript.Empty();
  m_strName.Empty();
  m_hPreview = nullptr;
  m_byteCode.RemoveAll();
  m_views.RemoveAll();
  m_dimViews.RemoveAll();
}

CCacheManager::CCacheManager() { m_captions.reserve(503); }

CCacheManager::~CCacheManager() {
  if (m_item) m_item->Release();
}

uint64_t CCacheManager::Key(double partId) {
  uint64_t key;
  std::memcpy(&key, &partId, sizeof key);
  return key;
}

IDBBrowser* CCacheManager::Browser() { return gpKyContext ? gpKyContext->getLibraryBrowser() : nullptr; }

bool CCacheManager::GetScript(casheHdr& out, double partId) {
  const uint64_t key = Key(partId);
  if (const auto it = m_scripts.find(key); it != m_scripts.end()) {
    out = it->second;
    return true;
  }
  if (m_failed.count(key)) return false;
  if (!LoadScript(out, partId)) {
    m_failed.insert(key);
    return false;
  }
  m_scripts[key] = out;
  return true;
}

void CCacheManager::PutScript(const casheHdr& script, double partId) { m_scripts[Key(partId)] = script; }

bool CCacheManager::LoadScript(casheHdr& out, double partId) {
  out.m_strScript.Empty();
  out.m_strName.Empty();
  Held<IDBBrowser> browser(Browser());
  if (!browser) return false;
  Held<IDBElement> item(browser->GetElement(0, partId, 4096));
  if (!item) return false;
  out.m_strName = item->GetName();
  Held<IDBFieldCollection> fields(item->GetFields(0, 0));
  if (!fields) return true;
  for (int i = 0; i < fields->GetCount(); ++i) {
    Held<IDBField> field(fields->GetField(i));
    if (!field || !(field->GetKindMask() & (kKyDBFieldScript | kKyDBFieldView | kKyDBFieldImplementation))) continue;
    const DWORD flags = field->GetFlags();
    viewUnit unit;
    unit.m_strName = field->GetName();
    if (unit.m_strName == KyrStringW(L"Header")) {
      out.m_strScript = field->GetText();
      out.m_hPreview = field->GetPicture();
    }
    unit.m_strValue = field->GetValueText();
    unit.m_nFieldFlags = int32_t(flags);
    unit.m_fieldId = kyrWorkID(field->GetObjectId());
    if ((flags & 0x900) == 0x900) out.m_dimViews.Add(unit);
    else if (!(flags & 0x100) || (flags & 0x80000)) out.m_views.Add(unit);
  }
  return true;
}

void CCacheManager::Invalidate(double partId) {
  if (partId == -1) {
    m_scripts.clear();
    m_captions.clear();
    m_failed.clear();
    return;
  }
  const uint64_t key = Key(partId);
  m_scripts.erase(key);
  m_captions.erase(key);
  m_failed.erase(key);
}

void CCacheManager::ReleaseRowParams() {
  m_rowParams.clear();
  if (m_item) m_item->Release();
  m_item = nullptr;
}

const rowParams* CCacheManager::FindRowParams(double partId, int32_t table, int32_t row) {
  // Rows read stay valid until the library changes (which drops them): no need to ask for it.
  for (auto it = m_rowParams.rbegin(); it != m_rowParams.rend(); ++it) {
    const rowParams& r = **it;
    if (r.m_row == row && Key(r.m_partId) == Key(partId) && r.m_table == table) return &r;
  }
  Held<IDBBrowser> browser(Browser());
  if (!browser) return nullptr;
  if (!m_item || Key(m_item->GetId()) != Key(partId)) {
    if (m_item) m_item->Release();
    m_item = browser->GetElement(0, partId, 4096);
  }
  if (!m_item) return nullptr;
  Held<IDBTable> data(m_item->GetTable(1, table, 0));
  if (!data || data->Load() != S_OK || data->SelectRow(row) != S_OK) return nullptr;
  auto record = std::make_unique<rowParams>();
  record->m_partId = partId;
  record->m_row = row;
  record->m_table = table;
  if (data->GetFlags() & 1) record->m_prefix = KyrStringW(std::wstring(data->GetName().c_str()) + L".");
  for (int c = 0; c < data->GetColumnCount(); ++c) {
    ParserVal value;
    if (data->GetColumnType(c) == kyDbColumnText) {
      const wchar_t* text = data->GetText(row, c);
      value = ParserVal(text ? text : L"");
    } else {
      value = ParserVal(data->GetNumber(row, c));
    }
    record->m_params.Add(NamedParserVal(data->GetColumnName(c), value));
  }
  m_rowParams.push_back(std::move(record));
  return m_rowParams.back().get();
}

bool CCacheManager::LoadChildParams(CKYRObject* part, CMAnalyzer& analyzer) {
  if (!part) return false;
  bool found = false;
  const KyrArray<KyStdTableRow> rows = part->m_tableRows;
  for (const KyStdTableRow& entry : rows) {
    const rowParams* row = FindRowParams(part->m_rPartId, entry.m_table, entry.m_row);
    if (!row) continue;
    found = true;
    const KyrStringW former = analyzer.GetNamePrefix();
    analyzer.SetNamePrefix(row->m_prefix.c_str());
    for (const NamedParserVal& v : row->m_params) analyzer.SetValue(v.m_Name.c_str(), v.m_Val);
    analyzer.SetNamePrefix(former.c_str());
  }
  return found;
}

bool CCacheManager::GetChildParams(CKYRObject* part, NamedParserValArray& out) {
  if (!part) return false;
  bool found = false;
  for (const KyStdTableRow& entry : part->m_tableRows) {
    const rowParams* row = FindRowParams(part->m_rPartId, entry.m_table, entry.m_row);
    if (!row) continue;
    found = true;
    for (const NamedParserVal& v : row->m_params) {
      NamedParserVal copy(v);
      if (!row->m_prefix.IsEmpty()) copy.m_Name = KyrStringW(std::wstring(row->m_prefix.c_str()) + v.m_Name.c_str());
      out.Add(copy);
    }
  }
  return found;
}

bool CCacheManager::LoadCaptions(CMNTAnalyzer& analyzer, CKYRObject& part) {
  if (part.m_rPartId == 0 || HasCaptions(part.m_rPartId)) return false;
  std::unordered_map<std::wstring, std::wstring> captions;
  s_pCollector = &captions;
  analyzer.StoreObjectVars(&part);
  s_pCollector = nullptr;
  for (const NamedParserVal& v : part.m_publicVals.m_values) {
    const KyrStringW text = analyzer.GetString((std::wstring(v.m_Name.c_str()) + L"Comment").c_str());
    if (!text.IsEmpty()) captions[v.m_Name.c_str()] = text.c_str();
  }
  if (captions.empty()) return false;
  m_captions[Key(part.m_rPartId)] = std::move(captions);
  return true;
}

KyrStringW CCacheManager::GetParamCaption(CKYRObject& part, const wchar_t* name) {
  const std::wstring key(name ? name : L"");
  if (m_stdCaptionsPending) {
    m_stdCaptions = {{L"strTheName", L"Object class"},
                     {L"strTheType", L"Classifier"},
                     {L"strTheSubType", L"Object type"},
                     {L"ObjectDescription", L"Common object description"},
                     {L"SpecPartition", L"Section of the part list"},
                     {L"strPartDescription", L"Part description"},
                     {L"massa", L"mass"}};
    m_stdCaptionsPending = false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (const auto s = m_stdCaptions.find(key); s != m_stdCaptions.end()) return KyrStringW(s->second);
    if (const auto c = m_captions.find(Key(part.m_rPartId)); c != m_captions.end()) {
      if (const auto it = c->second.find(key); it != c->second.end()) return KyrStringW(it->second);
      std::wstring base;
      const int index = splitIndex(key, base);
      const auto b = index >= 0 && !base.empty() ? c->second.find(base) : c->second.end();
      if (b == c->second.end()) return KyrStringW(key);
      if (b->second == L"hidden") return KyrStringW(L"hidden");
      return KyrStringW(b->second + std::to_wstring(index));
    }
    if (attempt > 0 || m_failed.count(Key(part.m_rPartId))) break;
    CMNTAnalyzer analyzer;
    CKYRObject scratch(0);
    scratch = part;
    if (!analyzer.LoadObject(&scratch, false)) {
      m_failed.insert(Key(part.m_rPartId));
      break;
    }
    if (!LoadCaptions(analyzer, scratch)) break;
  }
  return KyrStringW(key);
}

void CCacheManager::ResetCache() {
  Invalidate(-1);
  ReleaseRowParams();
  Held<IDBBrowser> browser(Browser());
  if (browser) browser->Reset(0, 4098);
}

void CCacheManager::OnCommandStarted() {
  if (++m_commandCount > 5) {
    ReleaseRowParams();
    m_commandCount = 0;
  }
}

void CCacheManager::OnDefaultParamChanged(int32_t id, double value) {
  if (id == 9) ResetCache();
  if (id == 14201) CMAnalyzer::DefineConstant(L"gSimpleJointC", value / 2);
  if (id == 14202) CMAnalyzer::DefineConstant(L"gSimpleJointAng", value);
  if (id == 14203) CMAnalyzer::DefineConstant(L"gSimpleJointA", value);
}

// The browser has read the file again; what was cached from the old one goes.
void CCacheManager::OnLibraryChanged() {
  Invalidate(-1);
  ReleaseRowParams();
}

HRESULT CCacheManager::onCommand(const wchar_t*, bool begin) {
  if (begin) OnCommandStarted();
  return S_OK;
}

HRESULT CCacheManager::onNotify(int code, INT_PTR, INT_PTR) {
  if (code == kyNotifyAppEvent4) gLibraryReady = true;
  if (code == kyNotifyStandardsChanged) OnLibraryChanged();
  return S_OK;
}

// The key names the parameter by its id first.
HRESULT CCacheManager::onDefaultParamChanged(void*, const void* key, const KYRVariant* value) {
  if (!key) return S_OK;
  int32_t id = 0;
  std::memcpy(&id, key, sizeof id);
  OnDefaultParamChanged(id, value ? value->GetAsDouble() : 0);
  return S_OK;
}

void CCacheManager::Attach() {
  if (m_bAttached || !gpKyContext) return;
  m_bAttached = gpKyContext->AttachEventsSink(this, 0, kyrModuleOfAddress(reinterpret_cast<const void*>(&gLibraryReady))) == S_OK;
}

void CCacheManager::Detach() {
  if (m_bAttached && gpKyContext) gpKyContext->DetachEventsSink(this, 0);
  m_bAttached = false;
  ReleaseRowParams();
}
