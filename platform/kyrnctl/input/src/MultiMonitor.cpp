// The group and transition machine of MultiMonitor over one entity monitor per request.
#include "kyrnctl/MultiMonitor.h"

#include "kytyp/IKyContext.h"

namespace {
// Requests one run takes at most: a machine whose transitions never leave stops as cancelled.
constexpr int kMaxSteps = 100000;
}  // namespace

int MultiMonitor::AddCommand(const wchar_t* local, const wchar_t* global) {
  if (!local || !*local) return 0;
  m_commands.push_back({local, global && *global ? global : local});
  return int(m_commands.size());
}

int MultiMonitor::CreateGroup(const wchar_t* prompt, DWORD inputFlags, int groupType, int count,
                              const std::vector<int>& commandIds) {
  for (int id : commandIds)
    if (id < 1 || id > int(m_commands.size())) return 0;
  Group g;
  g.prompt = prompt ? prompt : L"";
  g.inputFlags = inputFlags;
  g.type = groupType;
  g.count = count;
  g.commands = commandIds;
  m_groups.push_back(std::move(g));
  return int(m_groups.size());
}

bool MultiMonitor::validTarget(int target) const {
  return validGroup(target) || target == kStateExit || target == kStateReturn || target == kStateNull;
}

int MultiMonitor::CreateTransition(int command, int target, int condition) {
  if (command < 1 || command > int(m_commands.size()) || !validTarget(target)) return 0;
  if (condition != -1 && (condition < 1 || condition > int(m_conditions.size()))) return 0;
  m_transitions.push_back({command, -1, target, condition});
  return int(m_transitions.size());
}

int MultiMonitor::CreateEventTransition(int group, int event, int target, int condition) {
  if (!validGroup(group) || event < kyEventPick || event > kyEventEmpty || !validTarget(target)) return 0;
  if (condition != -1 && (condition < 1 || condition > int(m_conditions.size()))) return 0;
  m_transitions.push_back({group, event, target, condition});
  return int(m_transitions.size());
}

int MultiMonitor::CreateCondition() {
  m_conditions.push_back(false);
  return int(m_conditions.size());
}

HRESULT MultiMonitor::SetCondition(int condition, bool value) {
  if (condition < 1 || condition > int(m_conditions.size())) return E_INVALIDARG;
  m_conditions[size_t(condition - 1)] = value;
  return S_OK;
}

bool MultiMonitor::GetCondition(int condition) const {
  return condition >= 1 && condition <= int(m_conditions.size()) && m_conditions[size_t(condition - 1)];
}

bool MultiMonitor::holds(int condition) const { return condition == -1 || GetCondition(condition); }

HRESULT MultiMonitor::SetGroupAttribute(int group, int attribute, bool value) {
  if (!validGroup(group)) return E_INVALIDARG;
  std::vector<int>& a = m_groups[size_t(group - 1)].attributes;
  std::erase(a, attribute);
  if (value) a.push_back(attribute);
  return S_OK;
}

bool MultiMonitor::GetGroupAttribute(int group, int attribute) const {
  if (!validGroup(group)) return false;
  for (int a : m_groups[size_t(group - 1)].attributes)
    if (a == attribute) return true;
  return false;
}

void MultiMonitor::SetMonitorParam(int param, bool value) {
  std::erase(m_params, param);
  if (value) m_params.push_back(param);
}

bool MultiMonitor::GetMonitorParam(int param) const {
  for (int p : m_params)
    if (p == param) return true;
  return false;
}

void MultiMonitor::AddIgnoredEntity(const kyrWorkID& id) {
  for (const kyrWorkID& have : m_ignored)
    if (have == id) return;
  m_ignored.Add(id);
}

void MultiMonitor::RemoveIgnoredEntity(const kyrWorkID& id) {
  for (int i = 0; i < m_ignored.GetSize(); ++i)
    if (m_ignored[i] == id) {
      m_ignored.RemoveAt(i);
      return;
    }
}

void MultiMonitor::SetBasePoint(const KyGePoint3d& p) {
  m_base = p;
  m_hasBase = true;
}

void MultiMonitor::ActiveEnt(KyPickResult& pick, bool&) { OnMove(pick, m_current); }

std::wstring MultiMonitor::keywordsOf(const Group& g) const {
  if (g.commands.empty()) return {};
  std::wstring s = L"1;-1;";
  for (int id : g.commands) {
    const Command& c = m_commands[size_t(id - 1)];
    s += std::to_wstring(id) + L"\n" + c.local + L"\n" + c.global + L";";
  }
  return s;
}

int MultiMonitor::eventTarget(int group, int event, KyPickResult& input) {
  for (const Transition& t : m_transitions) {
    if (t.event != event || t.from != group || !holds(t.condition)) continue;
    return OnEvent(event, group, input) ? t.target : -100;
  }
  return -100;
}

bool MultiMonitor::hasEventTransition(int group, int event) const {
  for (const Transition& t : m_transitions)
    if (t.event == event && t.from == group) return true;
  return false;
}

int MultiMonitor::commandTarget(int command, int group) {
  OnCommand(command, group);
  for (const Transition& t : m_transitions)
    if (t.event == -1 && t.from == command && holds(t.condition)) return t.target;
  return -100;
}

HRESULT MultiMonitor::Execute(int startGroup) {
  if (!validGroup(startGroup)) return E_INVALIDARG;
  std::vector<int> previous;
  m_current = startGroup;
  int picks = 0;
  for (int step = 0; step < kMaxSteps; ++step) {
    const Group& g = m_groups[size_t(m_current - 1)];
    MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
    if (!monitor) monitor.Attach(kyrCreateEntityMonitor());
    if (!monitor) return E_OUTOFMEMORY;
    KyEntityMonitorParams params;
    if (GetMonitorParam(monitor_param_switchable)) params.m_bFlag1 = 1;
    monitor->Init(this, params);
    const std::wstring keywords = keywordsOf(g);
    monitor->SetCommands(0, keywords.empty() ? nullptr : keywords.c_str());
    monitor->SetOwnObjects(m_ignored);
    if (m_hasBase) monitor->SetBasePoint(m_base);

    KyPickResult input;
    HRESULT hr;
    if (g.inputFlags & (kyGroupPoint | kyGroupLine)) {
      const DWORD mask = (g.inputFlags & kyGroupPoint ? kyInputPoint : 0) | (g.inputFlags & kyGroupLine ? 0x300u : 0);
      hr = monitor->GetInput(g.prompt.c_str(), mask, input);
    } else if (g.type == kyGroupText || g.commands.empty()) {
      // A text group reads free text through the point request, which answers it as typed text.
      hr = monitor->GetInput(g.prompt.c_str(), 0, input);
    } else {
      hr = monitor->SelectOptions(g.prompt.c_str());
    }

    int event = -1, target = -100;
    if (hr == KYR_S_KEYWORD) {
      int id = -1;
      std::wstring text;
      monitor->GetCommand(id, &text);
      if (id >= 1 && id <= int(m_commands.size())) {
        target = commandTarget(id, m_current);
      } else if (OnString(text.c_str(), m_current)) {
        event = kyEventText;
      }
    } else if (hr == S_OK) {
      ++picks;
      if (g.count <= 1 || picks >= g.count) event = kyEventPick;
    } else if (hr == S_FALSE) {
      event = kyEventEmpty;
    } else {
      event = kyEventEsc;
    }
    if (event >= 0) {
      target = eventTarget(m_current, event, input);
      // A group without a transition for Esc cancels, one without a transition for Enter completes;
      // a guarded transition whose condition is off, a pick or a text stay in the group.
      if (target == -100 && event == kyEventEsc && !hasEventTransition(m_current, event)) return kyMonitorCancelled;
      if (target == -100 && event == kyEventEmpty && !hasEventTransition(m_current, event)) return S_OK;
    }
    if (target == -100 || target == kStateNull) continue;
    // Leaving through Esc cancels, whichever transition it took.
    const HRESULT left = event == kyEventEsc ? kyMonitorCancelled : S_OK;
    if (target == kStateExit) return left;
    picks = 0;
    if (target == kStateReturn) {
      if (previous.empty()) return left;
      m_current = previous.back();
      previous.pop_back();
      continue;
    }
    previous.push_back(m_current);
    m_current = target;
  }
  return kyMonitorCancelled;
}
