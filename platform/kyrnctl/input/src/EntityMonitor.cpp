// The entity monitor over an input provider (the host's script or a test queue), its factory and
// the platform's point input running through it.
#include <cmath>
#include <cwchar>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/KyDynDimensions.h"
#include "kytyp/KyJournal.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/kyrPointInput.h"
#include "wincompat/kyrunknown.h"

namespace {
IKyInputProvider* g_provider = nullptr;

// Distance, in drawing units, within which a point answered at an object request names an object.
constexpr double kPickAperture = 0.5;
// Refused answers a request takes before it gives up (a queue that keeps answering wrongly).
constexpr int kMaxRefusals = 1000;

std::wstring formatPoint(const KyGePoint3d& p) {
  wchar_t buffer[96];
  std::swprintf(buffer, 96, L"%g,%g,%g", p.x, p.y, p.z);
  return buffer;
}

class EntityMonitor final : public KyrUnknownImpl<IEntityMonitor> {
 public:
  // Registered as a live object so that the platform's smart pointers hold it.
  EntityMonitor() { kyrLiveObjectEnter(this, sizeof(*this)); }
  ~EntityMonitor() override { kyrLiveObjectLeave(this); }
  HRESULT Init(IUniEntMonitorSink* sink, const KyEntityMonitorParams& params) override {
    m_sink = sink;
    m_params = params;
    m_interrupted = false;
    kyrJournal(L"monitor", L"Init");
    return S_OK;
  }
  HRESULT SetOwnObjects(const kyrWorkIDArray& ids) override {
    m_own = ids;
    return S_OK;
  }
  HRESULT ShowObjects(const kyrWorkIDArray& ids) override {
    m_shown = ids;
    kyrJournal(L"monitor", L"ShowObjects " + std::to_wstring(ids.GetSize()));
    return S_OK;
  }
  HRESULT SetCommands(DWORD options, const wchar_t* keywords) override {
    m_options = options;
    if (m_keywords.parse(keywords)) return S_OK;
    kyrJournal(L"monitor", std::wstring(L"SetCommands refused: ") + keywords);
    return E_INVALIDARG;
  }
  HRESULT SetOption(DWORD option, const wchar_t* value) override {
    kyrJournal(L"monitor", L"SetOption " + std::to_wstring(option) + L" " + (value ? value : L""));
    return S_OK;
  }
  HRESULT SetBasePoint(const KyGePoint3d& p) override {
    m_base = p;
    m_hasBase = true;
    return S_OK;
  }
  HRESULT GetInput(const wchar_t* prompt, DWORD mask, KyPickResult& result, int, void*) override;
  HRESULT GetDouble(const wchar_t* prompt, double& value, double defaultValue) override;
  HRESULT SelectOptions(const wchar_t* prompt) override;
  HRESULT GetCommand(int& id, std::wstring* text) override {
    id = m_commandId;
    if (text) *text = m_commandText;
    return S_OK;
  }
  HRESULT InterruptInput() override {
    m_interrupted = true;
    return S_OK;
  }
  HRESULT SetKeyHint(int vk, const wchar_t* caption, int) override {
    kyrJournal(L"monitor", L"SetKeyHint " + std::to_wstring(vk) + L" " + (caption ? caption : L"-"));
    return S_OK;
  }
  bool IsKeyHeld(int vk) override { return g_provider && g_provider->isKeyHeld(vk); }
  HRESULT GetObjectsAtCursor(kyrWorkIDArray& ids, int max) override {
    ids.RemoveAll();
    if (!m_hasCursor || max <= 0) return S_FALSE;
    const kyrWorkID id = findNearestObject(nullptr, m_cursor, kPickAperture);
    if (id.IsNull() || isOwn(id)) return S_FALSE;
    ids.Add(id);
    return S_OK;
  }
  HRESULT SetMode(DWORD mode, DWORD value) override {
    kyrJournal(L"monitor", L"SetMode " + std::to_wstring(mode) + L" " + std::to_wstring(value));
    return S_OK;
  }
  HRESULT Redraw() override { return S_OK; }

 private:
  // The next answer; false when the input was cancelled or ended.
  bool next(const KyInputRequest& request, KyInputAnswer& answer);
  void refuse(const std::wstring& why) {
    kyrJournal(L"monitor", L"refused: " + why);
    if (g_provider) g_provider->refuse(why);
  }
  bool isOwn(const kyrWorkID& id) const {
    for (const kyrWorkID& own : m_own)
      if (own == id) return true;
    return false;
  }
  // Typed text: a keyword, or free text the sink may take.
  enum class TextUse { Answer, Taken };
  TextUse takeText(const std::wstring& text);
  // A number typed where a dynamic dimension waits; S_OK when the sink placed the point.
  HRESULT takeDimensionValue(double value, KyPickResult& result);
  bool fillPick(const KyInputAnswer& a, DWORD mask, KyPickResult& result);
  // The cursor moved to p: the sink sees it as a cursor sample, nothing is picked.
  void hover(const KyGePoint3d& p, KyPickResult& result, const kyrWorkID& over = kyrWorkID()) {
    const KyrEntityGeometry base = result.m_geometry;
    result.m_point = result.m_cursor = p;
    // A sample over an object carries the object and its geometry, as a pick would.
    if (!over.IsNull()) {
      KyInputAnswer a;
      a.kind = KyInputKind::Pick;
      a.point = p;
      a.id = over;
      KyPickResult sample;
      if (fillPick(a, kyInputPoint, sample)) {
        bool accept = true;
        if (m_sink) m_sink->ActiveEnt(sample, accept);
        result.m_point = result.m_cursor = p;
        return;
      }
    }
    m_cursor = p;
    m_hasCursor = true;
    kyrJournal(L"monitor", L"hover " + formatPoint(p));
    if (!m_sink) return;
    bool accept = true;
    m_sink->ActiveEnt(result, accept);
    result.m_geometry = base;
  }

  IUniEntMonitorSink* m_sink = nullptr;
  KyEntityMonitorParams m_params;
  KyKeywordList m_keywords;
  DWORD m_options = 0;
  kyrWorkIDArray m_own, m_shown;
  KyGePoint3d m_base, m_cursor;
  bool m_hasBase = false, m_hasCursor = false;
  bool m_interrupted = false;
  int m_commandId = -1;
  std::wstring m_commandText;
};

bool EntityMonitor::next(const KyInputRequest& request, KyInputAnswer& answer) {
  if (m_interrupted || (gpKyContext && gpKyContext->isEndRequested())) return false;
  kyrJournal(L"monitor", L"ask " + request.prompt);
  if (g_provider) return SUCCEEDED(g_provider->nextAnswer(request, answer)) && answer.kind != KyInputKind::Cancel;
  // No provider: points from the platform's point queue.
  KyPickResult pick;
  if (kyrRunPointMonitor(request.prompt.c_str(), pick) != 0) return false;
  answer.kind = pick.m_id.IsNull() ? KyInputKind::Point : KyInputKind::Pick;
  answer.point = pick.m_point;
  answer.id = pick.m_id;
  return true;
}

EntityMonitor::TextUse EntityMonitor::takeText(const std::wstring& text) {
  m_commandText = text;
  if (const KyKeyword* k = m_keywords.match(text.c_str())) {
    m_commandId = k->id;
    return TextUse::Answer;
  }
  m_commandId = -1;
  if (m_sink && m_sink->OnContextMenuCommand(0xFFFFFFFFu, text.c_str())) return TextUse::Taken;
  return TextUse::Answer;
}

HRESULT EntityMonitor::takeDimensionValue(double value, KyPickResult& result) {
  KyDynDimensionSet* dims = m_sink ? m_sink->GetDimensions() : nullptr;
  KyDynDimension* dim = dims ? dims->active() : nullptr;
  if (!dim) return E_NOTIMPL;
  const int id = dim->id;
  const HRESULT hr = m_sink->SetDimValues(&id, &value, 1);
  if (FAILED(hr)) return hr;
  dims->SetValue(id, value);
  // The sink places the point from the value; the cursor stays where it was.
  result.m_point = result.m_cursor = m_cursor;
  bool accept = true;
  m_sink->ActiveEnt(result, accept);
  return accept ? S_OK : S_FALSE;
}

bool EntityMonitor::fillPick(const KyInputAnswer& a, DWORD mask, KyPickResult& result) {
  const bool wantsObject = (mask & kyInputObjectMask) != 0;
  const bool wantsPoint = (mask & kyInputPoint) != 0 || !wantsObject;
  kyrWorkID id = a.kind == KyInputKind::Pick ? a.id : kyrWorkID();
  if (id.IsNull() && wantsObject && !wantsPoint) id = findNearestObject(nullptr, a.point, kPickAperture);
  if (wantsObject && !wantsPoint && id.IsNull()) {
    refuse(L"no object at " + formatPoint(a.point));
    return false;
  }
  if (!id.IsNull() && isOwn(id)) {
    refuse(L"the object picked is the one being placed");
    return false;
  }
  result.reset();
  result.m_point = result.m_cursor = a.point;
  result.m_id = id;
  result.m_geometry.setPoint(a.point);
  if (!id.IsNull() && gpKyObjManager) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
    kyrGeomEntArray entries;
    if (entity && SUCCEEDED(entity->getGeometry(entries)) && entries.GetSize() > 0) result.m_geometry = entries[0];
  }
  result.m_type = result.m_geometry.geometryType();
  m_cursor = a.point;
  m_hasCursor = true;
  return true;
}

HRESULT EntityMonitor::GetInput(const wchar_t* prompt, DWORD mask, KyPickResult& result, int, void*) {
  KyInputRequest request;
  request.kind = KyRequestKind::Point;
  request.prompt = std::wstring(prompt ? prompt : L"") + m_keywords.promptSuffix();
  request.inputMask = mask;
  request.keywords = &m_keywords;
  for (int tries = 0; tries < kMaxRefusals; ++tries) {
    KyInputAnswer a;
    if (!next(request, a)) return kyMonitorCancelled;
    switch (a.kind) {
      case KyInputKind::Enter:
        return S_FALSE;
      case KyInputKind::Number: {
        const HRESULT hr = takeDimensionValue(a.number, result);
        if (hr == S_OK) return S_OK;
        if (hr == S_FALSE) continue;
        // A number no dynamic dimension takes is typed text like any other: the sink checks it.
        if (takeText(a.text.empty() ? std::to_wstring(a.number) : a.text) == TextUse::Taken) continue;
        return KYR_S_KEYWORD;
      }
      case KyInputKind::Text:
        if (takeText(a.text) == TextUse::Taken) continue;
        return KYR_S_KEYWORD;
      case KyInputKind::Point:
      case KyInputKind::Pick: {
        if (!fillPick(a, mask, result)) continue;
        if (!m_sink) return S_OK;
        bool accept = true;
        m_sink->ActiveEnt(result, accept);  // the cursor arrives at the point
        accept = true;
        m_sink->ActiveEnt(result, accept);  // the pick
        if (accept) return S_OK;
        continue;
      }
      case KyInputKind::Hover:
        hover(a.point, result, a.id);
        continue;
      case KyInputKind::Cancel:
        return kyMonitorCancelled;
    }
  }
  return kyMonitorCancelled;
}

HRESULT EntityMonitor::GetDouble(const wchar_t* prompt, double& value, double defaultValue) {
  KyInputRequest request;
  request.kind = KyRequestKind::Value;
  request.prompt = std::wstring(prompt ? prompt : L"") + m_keywords.promptSuffix();
  request.keywords = &m_keywords;
  for (int tries = 0; tries < kMaxRefusals; ++tries) {
    KyInputAnswer a;
    if (!next(request, a)) return kyMonitorCancelled;
    switch (a.kind) {
      case KyInputKind::Enter:
        value = defaultValue;
        return S_FALSE;
      case KyInputKind::Number:
        value = a.number;
        return S_OK;
      case KyInputKind::Text:
        if (takeText(a.text) == TextUse::Taken) continue;
        if (m_commandId < 0) {
          refuse(L"a number is expected: \"" + a.text + L"\"");
          continue;
        }
        return KYR_S_KEYWORD;
      case KyInputKind::Point:
      case KyInputKind::Pick: {
        // A point answers its distance from the base point.
        if (!m_hasBase) {
          refuse(L"a number is expected");
          continue;
        }
        value = m_base.distanceTo(a.point);
        return S_OK;
      }
      case KyInputKind::Hover: {
        KyPickResult cursor;
        hover(a.point, cursor);
        continue;
      }
      case KyInputKind::Cancel:
        return kyMonitorCancelled;
    }
  }
  return kyMonitorCancelled;
}

HRESULT EntityMonitor::SelectOptions(const wchar_t* prompt) {
  KyInputRequest request;
  request.kind = KyRequestKind::Keyword;
  request.prompt = std::wstring(prompt ? prompt : L"") + m_keywords.promptSuffix();
  request.keywords = &m_keywords;
  for (int tries = 0; tries < kMaxRefusals; ++tries) {
    KyInputAnswer a;
    if (!next(request, a)) return kyMonitorCancelled;
    if (a.kind == KyInputKind::Enter) {
      const KyKeyword* def = m_keywords.find(m_keywords.defaultId());
      if (!def) return S_FALSE;
      m_commandId = def->id;
      m_commandText = def->key;
      return KYR_S_KEYWORD;
    }
    if (a.kind == KyInputKind::Text || a.kind == KyInputKind::Number) {
      const std::wstring text = a.kind == KyInputKind::Text ? a.text : (a.text.empty() ? std::to_wstring(a.number) : a.text);
      if (const KyKeyword* k = m_keywords.match(text.c_str())) {
        m_commandId = k->id;
        m_commandText = text;
        return KYR_S_KEYWORD;
      }
    }
    if (a.kind == KyInputKind::Hover) {
      KyPickResult cursor;
      hover(a.point, cursor);
      continue;
    }
    refuse(L"one of the options is expected" + m_keywords.promptSuffix());
  }
  return kyMonitorCancelled;
}

// KyrGetPoint and the other point requests of the platform, answered through a monitor.
HRESULT monitorPointInput(const wchar_t* prompt, KyPickResult& result) {
  MObjPtr<IEntityMonitor> monitor(kyrCreateEntityMonitor(), false);
  if (!monitor) return E_OUTOFMEMORY;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  params.m_bFlag2 = 0;
  monitor->Init(nullptr, params);
  monitor->SetOption(134, L"");
  const HRESULT hr = monitor->GetInput(prompt, kyInputAny, result);
  if (hr == KYR_S_KEYWORD && g_provider) g_provider->refuse(L"a point is expected");
  if (hr == S_OK) return S_OK;
  return FAILED(hr) ? hr : E_ABORT;
}

IEntityMonitor* createMonitor() { return new EntityMonitor(); }

// KyrnCtl offers the monitor as soon as it is loaded.
struct Installer {
  Installer() { kyrStartEntityMonitor(); }
} g_installer;
}  // namespace

IEntityMonitor* kyrCreateEntityMonitor() { return new EntityMonitor(); }

void kyrStartEntityMonitor() {
  kyrContextSetEntityMonitorFactory(&createMonitor);
  kyrContextSetService(kyServiceTransientDrawing, kyrTransientDrawing());
}

IKyInputProvider* kyrSetInputProvider(IKyInputProvider* provider) {
  IKyInputProvider* previous = g_provider;
  g_provider = provider;
  kyrSetPointInputHandler(provider ? &monitorPointInput : nullptr);
  return previous;
}

IKyInputProvider* kyrGetInputProvider() { return g_provider; }

// ---- the queue ----

void KyInputQueue::point(const KyGePoint3d& p) {
  KyInputAnswer a;
  a.kind = KyInputKind::Point;
  a.point = p;
  m_answers.push_back(a);
}
void KyInputQueue::hover(const KyGePoint3d& p) {
  KyInputAnswer a;
  a.kind = KyInputKind::Hover;
  a.point = p;
  m_answers.push_back(a);
}
void KyInputQueue::pick(const kyrWorkID& id, const KyGePoint3d& at) {
  KyInputAnswer a;
  a.kind = KyInputKind::Pick;
  a.point = at;
  a.id = id;
  m_answers.push_back(a);
}
void KyInputQueue::number(double v, const wchar_t* text) {
  KyInputAnswer a;
  a.kind = KyInputKind::Number;
  a.number = v;
  a.text = text ? text : std::to_wstring(v);
  m_answers.push_back(a);
}
void KyInputQueue::text(const wchar_t* t) {
  KyInputAnswer a;
  a.kind = KyInputKind::Text;
  a.text = t ? t : L"";
  m_answers.push_back(a);
}
void KyInputQueue::enter() {
  KyInputAnswer a;
  a.kind = KyInputKind::Enter;
  m_answers.push_back(a);
}
void KyInputQueue::cancel() { m_answers.push_back(KyInputAnswer()); }
void KyInputQueue::setKeyHeld(int vk, bool held) {
  std::erase(m_keysHeld, vk);
  if (held) m_keysHeld.push_back(vk);
}
bool KyInputQueue::isKeyHeld(int vk) {
  for (int k : m_keysHeld)
    if (k == vk) return true;
  return false;
}
HRESULT KyInputQueue::nextAnswer(const KyInputRequest& request, KyInputAnswer& answer) {
  KyInputRequest kept = request;
  kept.keywords = nullptr;
  requests.push_back(kept);
  if (m_answers.empty()) return E_ABORT;
  answer = m_answers.front();
  m_answers.erase(m_answers.begin());
  return S_OK;
}
