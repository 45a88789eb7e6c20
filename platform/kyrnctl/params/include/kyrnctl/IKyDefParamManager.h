// The default-parameter tree: groups and parameters that modules register at start-up, the values
// users change in the settings, and the getters every entity reads its drawing defaults through.
//
// Values the user set are kept in the settings store, section "DefaultParams", one value per
// parameter id (the standard is not part of the key: one user value serves every standard).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"
#include "kyrrt/KyrStringW.h"

// The drawing standard selector: bits of the standards (1 GOST); the custom value asks for the
// current standard.
typedef DWORD KYR_STANDARD;
constexpr KYR_STANDARD KYR_STD_CUSTOM = 0x8000;
constexpr KYR_STANDARD KYR_STD_ALL = 0xFFF;

// Kinds of parameter values.
enum KyParamKind : int32_t {
  kyParamInt = 1,
  kyParamReal = 2,
  kyParamBool = 4,
  kyParamColour = 5,      // default 0xFE000000, by layer
  kyParamLineWeight = 6,  // default -1, by layer
  kyParamLayer = 7,
  kyParamTextStyle = 8,
  kyParamChoice = 23,
  kyParamBrowse = 28,  // text with a browse button; its hidden UID partner has flag 9
  kyParamStringArray = 33,
  kyParamTextHeight = 43,
  kyParamLineType = 45,
  kyParamHatch = 46,
};

// Names a parameter: its id and a sub-key (empty for most). The first field is the id, which is what
// sinks of onDefaultParamChanged read from the key they get.
struct KyParamRef {
  int32_t id = 0;
  KyrStringW subKey;
  KyParamRef() = default;
  KyParamRef(int32_t i, const wchar_t* sub = L"") : id(i), subKey(sub ? sub : L"") {}  // NOLINT
};

struct KyParamGroup {
  std::wstring key, parentKey, caption;
  int32_t mark = 0;
  int32_t flags = 0;
  HMODULE module = nullptr;  // null for the platform's own
};

struct KyParamInfo {
  int32_t id = 0;
  std::wstring groupKey, caption;
  int32_t kind = 0;
  KYRVariant defaultValue;
  DWORD standardsMask = KYR_STD_ALL;
  DWORD flags = 0;
  int32_t labelGroup = -1;
  int32_t picture = -1;
  std::wstring letter, owner;
  KYRVariant choices;        // SetParamList: the texts of a choice parameter
  HMODULE module = nullptr;  // null: pre-seeded by the platform
};

struct IKyDefParamManager {
  // Operations in interface order.
  virtual HRESULT AddGroup(const wchar_t* key, const wchar_t* caption, int32_t mark, int32_t reserved1 = -1,
                           int32_t reserved2 = -1, int32_t flags = 0) = 0;
  virtual HRESULT AddSubGroup(const wchar_t* parentKey, const wchar_t* key, const wchar_t* caption, int32_t mark,
                              int32_t reserved = -1, int32_t flags = 0) = 0;
  // A module may take over a pre-seeded id (it then owns it); a second module's registration of an
  // id answers S_FALSE and changes nothing. An unknown group is created on the way, with a warning.
  virtual HRESULT AddParam(int32_t id, const wchar_t* groupKey, const wchar_t* caption, int32_t kind,
                           const KYRVariant& defaultValue, DWORD standardsMask, DWORD flags, int32_t labelGroup = -1,
                           int32_t picture = -1, const wchar_t* letter = nullptr, const wchar_t* owner = nullptr) = 0;
  virtual HRESULT SetParamList(const KyParamRef& ref, const KYRVariant& choices) = 0;

  // The user's value, else the default. E_INVALIDARG (value untouched) for an id nobody registered.
  virtual HRESULT getValue(const KyParamRef& key, KYR_STANDARD standard, KYRVariant& value) = 0;
  // Keeps the user's value in the settings and tells the sinks (onDefaultParamChanged). The value
  // must convert to the parameter's kind; E_INVALIDARG for an unknown id.
  virtual HRESULT setValue(const KyParamRef& key, const KYRVariant& value, KYR_STANDARD standard) = 0;
  // Back to the default: the user's value is forgotten.
  virtual HRESULT resetValue(const KyParamRef& key, KYR_STANDARD standard) = 0;
  virtual HRESULT setLabel(int32_t id, const wchar_t* letter, int32_t which) = 0;
  // Null for an unknown id; valid until the tree changes.
  virtual const KyParamInfo* findParam(int32_t id) = 0;
  virtual const KyParamGroup* findGroup(const wchar_t* key) = 0;
  // The parameters of a group in registration order.
  virtual std::vector<int32_t> getGroupParams(const wchar_t* key) = 0;
  // Headless: records the group key; unknown keys are accepted.
  virtual HRESULT openDialog(void* window, const wchar_t* groupKey) = 0;
  // The module's groups and parameters go; pre-seeded ids it took over come back with the
  // platform's default.
  virtual void withdrawModule(HMODULE module) = 0;
  // The current drawing standard that KYR_STD_CUSTOM stands for.
  virtual KYR_STANDARD getCurrentStandard() = 0;

  // Names other parts of the system use.
  HRESULT GetValue(const KyParamRef& key, KYR_STANDARD standard, KYRVariant& value) {
    return getValue(key, standard, value);
  }

 protected:
  ~IKyDefParamManager() = default;
};

extern IKyDefParamManager* gpKyDefParamManager;
// The platform's own manager (what gpKyDefParamManager holds until swapped).
IKyDefParamManager* kyrDefaultParamManager();
// Forgets the user values read so far, so that the settings are read again (tests, a new $KYR_HOME).
void kyrDefParamReloadUserValues();

// ---- the getters (non-zero result: failure) ----
HRESULT KyGetParam(KYRVariant& value, int32_t id, KYR_STANDARD standard = KYR_STD_CUSTOM);
// An id nobody registered gives 0, 0.0, false or "" with a warning trace.
int32_t KyGetIntParam(int32_t id, KYR_STANDARD standard = KYR_STD_CUSTOM);
double KyGetRealParam(int32_t id, KYR_STANDARD standard = KYR_STD_CUSTOM);
bool KyGetBoolParam(int32_t id, KYR_STANDARD standard = KYR_STD_CUSTOM);
KyrStringW KyGetStringParam(int32_t id, KYR_STANDARD standard = KYR_STD_CUSTOM);
HRESULT KySetParam(int32_t id, const KYRVariant& value, KYR_STANDARD standard = KYR_STD_CUSTOM);
// Headless: records the key.
HRESULT KyOpenParamDialog(void* window, const wchar_t* groupKey);
// The layer whose entities are never plotted.
KyrStringW KyGetUnplottedLayerName();
// Leader arrow size and width for an entity of scale K.
double KyGetDefaultLeaderArrowSize(double K, KYR_STANDARD standard = KYR_STD_CUSTOM);
double KyGetDefaultLeaderArrowWidth(double K, KYR_STANDARD standard = KYR_STD_CUSTOM);

// Parameter ids the platform reads itself.
constexpr int32_t kyParamLeaderArrowSize = 6192;
constexpr int32_t kyParamLeaderArrowWidth = 6193;
