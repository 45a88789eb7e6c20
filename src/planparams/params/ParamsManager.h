// QDParamsManager: the general record of the current profile and one plan block per drawing, their
// defaults, files and stored forms, and the drawing and object events that keep the blocks current.
#pragma once

#include <map>
#include <string>

#include "kyrcore/kyrCmd.h"
#include "kyrrt/KyrStringW.h"
#include "qdparams/QDParamsRecords.h"

struct IQDManager;
struct IKyDocument;
class IKyrStream;
struct IMStream;

// The stream signature of parameter files: "QDFD" from the most significant byte down.
inline constexpr DWORD kQDParamsFileSignature = 0x51444644;
// The drawing's named data that holds its plan block.
inline constexpr const wchar_t* kQDParamsNamedData = L"QDACADPARAMS";

// What the object events need to know of a plan object; the plan-object module answers it.
struct QDPlanObjectFacts {
  int32_t kind = 0;
  bool hasRelatedObjects = false;
  IKyDocument* drawing = nullptr;  // not counted
};
// false when the id is no plan object. Set by the module that owns the plan objects.
typedef bool (*QDPlanObjectFactsFn)(const kyrWorkID& id, QDPlanObjectFacts& facts);
void SetPlanObjectFacts(QDPlanObjectFactsFn fn);

// The stored order list a kind belongs to (rooms, lands, line objects); null for other kinds.
kyrWorkIDArray* OrderListOfKind(QDPlanParams& params, int32_t kind);
enum class QDObjectEvent { kAdded, kChanged, kErased };
// Keeps a stored order list current for one object event.
void UpdateObjectOrder(QDPlanParams& params, int32_t kind, const kyrWorkID& id, bool hasRelatedObjects,
                       QDObjectEvent event);

class QDParamsManager : public IKyEventsSink {
 public:
  // owner answers the folders and the current profile.
  explicit QDParamsManager(IQDManager* owner) : m_owner(owner) {}
  ~QDParamsManager() override = default;
  QDParamsManager(const QDParamsManager&) = delete;
  QDParamsManager& operator=(const QDParamsManager&) = delete;

  HRESULT Activate(bool on);

  HRESULT InitPlanParams(QDPlanParams& params, bool builtInOnly);
  HRESULT InitGeneralParams(QDGeneralParams& params, bool builtInOnly);

  QDPlanParams* GetDrawingParams(IKyDocument* doc);
  HRESULT SetDrawingParams(const QDPlanParams& params, IKyDocument* doc);
  QDGeneralParams* GetGeneralParams();
  HRESULT SetGeneralParams(const QDGeneralParams& params);

  HRESULT LoadProfileParams(const wchar_t* profile, QDGeneralParams& general, QDPlanParams& plan);
  HRESULT SaveProfileParams(const wchar_t* profile, const QDGeneralParams& general, const QDPlanParams& plan);
  HRESULT ReadParamsFile(const wchar_t* path, QDGeneralParams& general, QDPlanParams& plan);
  HRESULT WriteParamsFile(const wchar_t* path, const QDGeneralParams& general, const QDPlanParams& plan);

  // The plan block record alone (version 1.23); reading refuses a newer major with E_FAIL and then
  // leaves the block as it was.
  static HRESULT WritePlanBlock(IKyrStream* stream, const QDPlanParams& params);
  static HRESULT ReadPlanBlock(IKyrStream* stream, QDPlanParams& params);
  // The general record (version 1.8).
  static HRESULT WriteGeneralRecord(IKyrStream* stream, const QDGeneralParams& params);
  static HRESULT ReadGeneralRecord(IKyrStream* stream, QDGeneralParams& params);

  // Pushes the break sizes into the drawing's parameter set (product kind 8 only).
  static void ApplyToDrawing(const QDPlanParams& params, IKyDocument* doc);

  const std::wstring& LoadedProfile() const { return m_loadedProfile; }
  bool GeneralChanged() const { return m_generalChanged; }
  bool HasDrawingParams(IKyDocument* doc) const;
  bool IsAttached() const { return m_attached; }

  // ---- events ----
  int priority() override { return 1; }
  HRESULT onDocumentOpened(IKyDocument* doc, bool flag, int value) override;
  HRESULT onDocumentClosing(IKyDocument* doc, bool flag) override;
  HRESULT onObjectAppended(const kyrWorkID& id) override;
  HRESULT onObjectModified(const kyrWorkID& id) override;
  HRESULT onObjectErased(const kyrWorkID& id) override;

 private:
  HRESULT onObjectEvent(const kyrWorkID& id, QDObjectEvent event);
  std::wstring currentProfileName();
  KyrStringW configFile(const wchar_t* name);
  IKyDocument* workingDrawing();

  IQDManager* m_owner;
  std::map<kyrWorkID, QDPlanParams> m_drawingParams;
  QDGeneralParams m_generalParams;
  std::wstring m_loadedProfile;
  bool m_generalChanged = false;
  bool m_attached = false;
};

// Reads an older record ("QDACADPARAMS" text-led) into the block: 0, or -1 when the leading text or
// the list version does not match or the record ends early. Fields read before a failure stay changed.
HRESULT ReadLegacyPlanParams(IMStream* stream, QDPlanParams& params);

// The plan block record as a writer of the given version wrote it: only the items that version carries.
// The reader of older records is checked against it.
HRESULT WritePlanBlockVersion(IKyrStream* stream, const QDPlanParams& params, WORD major, WORD minor);
