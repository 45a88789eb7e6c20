// The entity monitor: the platform's interactive input. A command or an entity's placement asks it
// for points, objects, numbers and keywords; every cursor sample and the pick go to its sink. The
// answers come from an input provider: the host's script, or a queue in tests.
//
// Sink slots (0-based, documentation only): 0 ActiveEnt, 1 GetContextMenu, 2 OnContextMenuCommand,
// 3 GetDimensions, 4 SetDimValues, 5 SwitchActiveDimension; MultiMonitor adds 6 OnCommand,
// 7 OnString, 8 OnMove, 9 OnEvent.
#pragma once

#include <string>
#include <vector>

#include "kytyp/KYRGeometry.h"
#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrCmd.h"

class KyDynDimensionSet;

// Answer codes of the requests: 0 a point or object was picked, S_FALSE Enter (or nothing taken),
// KYR_S_KEYWORD a keyword or typed text (GetCommand reads it), KYR_S_INPUT_OTHER other input,
// negative cancelled or failed.
constexpr HRESULT kyMonitorCancelled = E_FAIL;

// Input masks: bit 0 takes a point; the bits from 0x100 up take an object.
constexpr DWORD kyInputPoint = 0x1;
constexpr DWORD kyInputObjectMask = 0xFFFFFF00u;
constexpr DWORD kyInputAny = 0x7FFF03;
// Option and mode bits the monitor honours (the others are recorded).
constexpr DWORD kyInputNoSnap = 0x8;

// ---- keyword lists ----
struct KyKeyword {
  int id = 0;
  std::wstring caption;  // what the prompt shows (the local name)
  std::wstring key;      // what the user types (the key, or the global name)
};

// Both list formats: "2;<default>;<x>;<id>/<Caption>/<Key>;..." and
// "1;<default>;<id>\n<local>\n<global>;...". An optional trailing "\n" is accepted.
class KyKeywordList {
 public:
  // False (and an empty list) for text of neither format; null clears.
  bool parse(const wchar_t* text);
  void clear();

  bool empty() const { return m_keywords.empty(); }
  int format() const { return m_format; }
  int defaultId() const { return m_default; }
  const std::vector<KyKeyword>& keywords() const { return m_keywords; }
  const KyKeyword* find(int id) const;
  // The keyword the typed text names: the key (or global name) without regard to case, its
  // shortest unique prefix, then the caption or its unique prefix. Null when none or ambiguous.
  const KyKeyword* match(const wchar_t* typed) const;
  // "[Caption/Caption]" for a prompt; empty for no keywords.
  std::wstring promptSuffix() const;

 private:
  int m_format = 0;
  int m_default = -1;
  std::vector<KyKeyword> m_keywords;
};

// ---- the input provider ----
// Hover moves the cursor to the point without picking: the sink sees it, the request goes on.
enum class KyInputKind { Point, Pick, Number, Text, Enter, Cancel, Hover };

// One answer. Pick carries the object it names (the point is where it was picked); Text carries a
// keyword or free text, and Number also keeps the text as typed.
struct KyInputAnswer {
  KyInputKind kind = KyInputKind::Cancel;
  KyGePoint3d point;
  kyrWorkID id;
  double number = 0.0;
  std::wstring text;
};

enum class KyRequestKind { Point, Value, Keyword };

struct KyInputRequest {
  KyRequestKind kind = KyRequestKind::Point;
  std::wstring prompt;
  DWORD inputMask = kyInputPoint;
  const KyKeywordList* keywords = nullptr;
};

struct IKyInputProvider {
  // The next answer; a negative result cancels the request (the input ended or was refused).
  virtual HRESULT nextAnswer(const KyInputRequest& request, KyInputAnswer& answer) = 0;
  // The monitor could not take the last answer: the script line is wrong (the host fails the
  // command with the line's number); a queue only records it.
  virtual void refuse(const std::wstring& why) = 0;
  // Key state for IsKeyHeld (16 Shift, 17 Ctrl).
  virtual bool isKeyHeld(int /*vk*/) { return false; }

 protected:
  ~IKyInputProvider() = default;
};

// The provider the monitors take their answers from; returns the previous one. With a provider the
// platform's point input (KyrGetPoint, kyrRunPointMonitor) runs through a monitor; without one a
// monitor takes its points from the platform's point queue.
IKyInputProvider* kyrSetInputProvider(IKyInputProvider* provider);
IKyInputProvider* kyrGetInputProvider();

// A provider that answers from a queue; an empty queue cancels.
class KyInputQueue : public IKyInputProvider {
 public:
  void point(const KyGePoint3d& p);
  void hover(const KyGePoint3d& p);
  void pick(const kyrWorkID& id, const KyGePoint3d& at);
  void number(double v, const wchar_t* text = nullptr);
  void text(const wchar_t* t);
  void enter();
  void cancel();
  void clear() { m_answers.clear(); }
  size_t pending() const { return m_answers.size(); }
  void setKeyHeld(int vk, bool held);

  HRESULT nextAnswer(const KyInputRequest& request, KyInputAnswer& answer) override;
  void refuse(const std::wstring& why) override { refusals.push_back(why); }
  bool isKeyHeld(int vk) override;

  std::vector<KyInputRequest> requests;  // prompts asked, oldest first (keyword lists not kept)
  std::vector<std::wstring> refusals;

 private:
  std::vector<KyInputAnswer> m_answers;  // front first
  std::vector<int> m_keysHeld;
};

// ---- the sink ----
struct IUniEntMonitorSink {
  // Every cursor sample and the pick; accept false refuses a pick (it is asked again).
  virtual void ActiveEnt(KyPickResult& pick, bool& accept) = 0;
  virtual void GetContextMenu(void** menu) {
    if (menu) *menu = nullptr;
  }
  // id 0xFFFFFFFF for typed text that is no keyword. True: the sink took it and the prompt goes
  // on; false ends the prompt with KYR_S_KEYWORD.
  virtual bool OnContextMenuCommand(DWORD /*id*/, const wchar_t* /*text*/) { return false; }
  virtual KyDynDimensionSet* GetDimensions() { return nullptr; }
  // Typed values of the dynamic dimensions.
  virtual HRESULT SetDimValues(const int* /*ids*/, const double* /*values*/, int /*count*/) { return E_NOTIMPL; }
  virtual void SwitchActiveDimension() {}
  virtual ~IUniEntMonitorSink() = default;

  // Names other parts of the system use.
  void OnUpdate(KyPickResult& pick, bool& accept) { ActiveEnt(pick, accept); }
  void OnMonitorPoint(KyPickResult& pick, bool& accept) { ActiveEnt(pick, accept); }
  KyDynDimensionSet* getDimensionService() { return GetDimensions(); }
  HRESULT onValuesTyped(const int* ids, const double* values, int count) { return SetDimValues(ids, values, count); }
  void onNextField() { SwitchActiveDimension(); }
};

// ---- the monitor ----
struct IEntityMonitor : IUnknown {
  static constexpr IID iid = KYR_GUID("6A0E4B1C-2F3D-4C58-9E7A-1B2C3D4E5F60");

  virtual HRESULT Init(IUniEntMonitorSink* sink, const KyEntityMonitorParams& params) = 0;
  // Objects left out of picks (the objects being placed).
  virtual HRESULT SetOwnObjects(const kyrWorkIDArray& ids) = 0;
  // Objects drawn while placing.
  virtual HRESULT ShowObjects(const kyrWorkIDArray& ids) = 0;
  // Keywords of the next requests; null clears; E_INVALIDARG for a list of neither format.
  virtual HRESULT SetCommands(DWORD options, const wchar_t* keywords) = 0;
  virtual HRESULT SetOption(DWORD option, const wchar_t* value) = 0;
  virtual HRESULT SetBasePoint(const KyGePoint3d& p) = 0;
  // A point or object; the record passed in carries the previous pick as base. A typed number goes
  // to the sink's active dynamic dimension; without one it is typed text like any other.
  virtual HRESULT GetInput(const wchar_t* prompt, DWORD inputMask, KyPickResult& result, int reserved = 0,
                           void* reserved2 = nullptr) = 0;
  // A number; a point answers its distance from the base point; Enter answers the default.
  virtual HRESULT GetDouble(const wchar_t* prompt, double& value, double defaultValue = -9.0) = 0;
  // A keyword only (Enter takes the list's default); KYR_S_KEYWORD on success.
  virtual HRESULT SelectOptions(const wchar_t* prompt) = 0;
  // The last keyword (−1 for free text) and the text as typed.
  virtual HRESULT GetCommand(int& id, std::wstring* text = nullptr) = 0;
  virtual HRESULT InterruptInput() = 0;
  virtual HRESULT SetKeyHint(int vk, const wchar_t* caption, int flag) = 0;
  virtual bool IsKeyHeld(int vk) = 0;
  virtual HRESULT GetObjectsAtCursor(kyrWorkIDArray& ids, int max = 5) = 0;
  virtual HRESULT SetMode(DWORD mode, DWORD value) = 0;
  virtual HRESULT Redraw() = 0;

  // Names other parts of the system use.
  HRESULT start(IUniEntMonitorSink* sink, const KyEntityMonitorParams& params) { return Init(sink, params); }
  HRESULT attach(IUniEntMonitorSink* sink, const KyEntityMonitorParams& params) { return Init(sink, params); }
  HRESULT bind(IUniEntMonitorSink* sink, const KyEntityMonitorParams& params) { return Init(sink, params); }
  HRESULT SetIgnoredEntities(const kyrWorkIDArray& ids) { return SetOwnObjects(ids); }
  HRESULT GetEntity(const wchar_t* prompt, DWORD mask, KyPickResult& result) { return GetInput(prompt, mask, result); }
  HRESULT GetDistance(const wchar_t* prompt, double& value, double defaultValue = -9.0) {
    return GetDouble(prompt, value, defaultValue);
  }
  bool GetKeyState(int vk) { return IsKeyHeld(vk); }

 protected:
  ~IEntityMonitor() = default;
};
typedef IEntityMonitor IUniEntMonitor;
typedef IEntityMonitor KyEntityMonitor;

// A new monitor with one reference (what gpKyContext->CreateEntityMonitor answers).
IEntityMonitor* kyrCreateEntityMonitor();
// Installs the monitor factory with the context. KyrnCtl does it when it loads; calling it again
// does nothing harmful.
void kyrStartEntityMonitor();
