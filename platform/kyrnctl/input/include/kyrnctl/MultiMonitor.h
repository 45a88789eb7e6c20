// A monitor sink that runs a state machine of groups: each group asks for one kind of input with
// its own keywords, and commands (keywords) and events (pick, text, Esc, Enter) move between groups.
#pragma once

#include <string>
#include <vector>

#include "kyrnctl/IEntityMonitor.h"

enum numbering_t : int { kyNumberingNone = 0, kyNumberingLocal = 1, kyNumberingAuto = 2 };

// Events of CreateEventTransition.
enum KyMonitorEvent : int { kyEventPick = 0, kyEventText = 1, kyEventEsc = 2, kyEventEmpty = 3 };
// Group kinds.
enum KyGroupType : int { kyGroupPick = 0, kyGroupText = 1 };
// Input flags of a group.
constexpr DWORD kyGroupPoint = 1;
constexpr DWORD kyGroupLine = 256;
constexpr int monitor_param_switchable = 5;

class MultiMonitor : public IUniEntMonitorSink {
 public:
  // Targets besides the groups: leave the machine, go back to the group active before, stay.
  static constexpr int kStateExit = -1;
  static constexpr int kStateReturn = -2;
  static constexpr int kStateNull = -3;

  explicit MultiMonitor(numbering_t numbering = kyNumberingAuto) : m_numbering(numbering) {}
  numbering_t numbering() const { return m_numbering; }

  // Ids count from 1; 0 or negative for bad arguments.
  int AddCommand(const wchar_t* local, const wchar_t* global);
  // count: picks the group takes before its pick event (0 or 1: every pick).
  int CreateGroup(const wchar_t* prompt, DWORD inputFlags, int groupType, int count, const std::vector<int>& commandIds);
  // A command's transitions are tried in creation order; OnCommand runs before the choice.
  int CreateTransition(int command, int target, int condition = -1);
  int CreateEventTransition(int group, int event, int target, int condition = -1);
  int CreateCondition();
  HRESULT SetCondition(int condition, bool value);
  bool GetCondition(int condition) const;
  HRESULT SetGroupAttribute(int group, int attribute, bool value);
  bool GetGroupAttribute(int group, int attribute) const;
  void SetMonitorParam(int param, bool value);
  bool GetMonitorParam(int param) const;
  void AddIgnoredEntity(const kyrWorkID& id);
  void RemoveIgnoredEntity(const kyrWorkID& id);
  void SetBasePoint(const KyGePoint3d& p);

  // Runs from the group: 0 completed (an exit was reached, or Enter with no transition), negative
  // cancelled (the machine was left through Esc, with or without a transition, or the input ended).
  HRESULT Execute(int startGroup);
  int currentGroup() const { return m_current; }

  // ---- callbacks after the six sink slots ----
  // Runs before the command's transition is chosen; the answer is the derived class's own.
  virtual bool OnCommand(int /*command*/, int /*group*/) { return true; }
  // True accepts typed text (the text event follows); false asks again.
  virtual bool OnString(const wchar_t* /*text*/, int /*group*/) { return true; }
  // The cursor moved (previews); the answer is the derived class's own.
  virtual bool OnMove(KyPickResult& /*input*/, int /*group*/) { return false; }
  // False vetoes the transition (the group asks again).
  virtual bool OnEvent(int /*event*/, int /*group*/, KyPickResult& /*input*/) { return true; }

  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  struct Command {
    std::wstring local, global;
  };
  struct Group {
    std::wstring prompt;
    DWORD inputFlags = 0;
    int type = kyGroupPick;
    int count = 0;
    std::vector<int> commands;
    std::vector<int> attributes;  // set attribute numbers
  };
  struct Transition {
    int from;  // command id, or group id for an event transition
    int event;  // -1 for a command transition
    int target;
    int condition;
  };
  bool holds(int condition) const;
  bool validGroup(int group) const { return group >= 1 && group <= int(m_groups.size()); }
  bool validTarget(int target) const;
  std::wstring keywordsOf(const Group& g) const;
  // -1 when no transition applies (or a veto), else the target.
  int eventTarget(int group, int event, KyPickResult& input);
  int commandTarget(int command, int group);
  bool hasEventTransition(int group, int event) const;

  numbering_t m_numbering;
  std::vector<Command> m_commands;
  std::vector<Group> m_groups;
  std::vector<Transition> m_transitions;
  std::vector<bool> m_conditions;
  std::vector<int> m_params;
  kyrWorkIDArray m_ignored;
  KyGePoint3d m_base;
  bool m_hasBase = false;
  int m_current = 0;
};
