// The parameter getters of KyrnCtl and the context export the loader finds by name.
#include "kytyp/IKyContext.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/KyJournal.h"
#include "kyrnctl/KyrContextExport.h"
#include "kyrcore/kyrtrace.h"

namespace {
// The value of a parameter, or false (with the manager's warning) when there is none.
bool read(int32_t id, KYR_STANDARD standard, KYRVariant& value) {
  if (!gpKyDefParamManager) return false;
  return gpKyDefParamManager->getValue(KyParamRef(id), standard, value) == S_OK;
}
}  // namespace

HRESULT KyGetParam(KYRVariant& value, int32_t id, KYR_STANDARD standard) {
  RETERRIF(!gpKyDefParamManager, E_UNEXPECTED);
  return gpKyDefParamManager->getValue(KyParamRef(id), standard, value);
}

int32_t KyGetIntParam(int32_t id, KYR_STANDARD standard) {
  KYRVariant value;
  return read(id, standard, value) ? value.GetAsInt() : 0;
}

double KyGetRealParam(int32_t id, KYR_STANDARD standard) {
  KYRVariant value;
  return read(id, standard, value) ? value.GetAsDouble() : 0.0;
}

bool KyGetBoolParam(int32_t id, KYR_STANDARD standard) {
  KYRVariant value;
  return read(id, standard, value) ? value.GetAsBool() : false;
}

KyrStringW KyGetStringParam(int32_t id, KYR_STANDARD standard) {
  KYRVariant value;
  return read(id, standard, value) ? value.GetAsString() : KyrStringW();
}

HRESULT KySetParam(int32_t id, const KYRVariant& value, KYR_STANDARD standard) {
  RETERRIF(!gpKyDefParamManager, E_UNEXPECTED);
  return gpKyDefParamManager->setValue(KyParamRef(id), value, standard);
}

HRESULT KyOpenParamDialog(void* window, const wchar_t* groupKey) {
  RETERRIF(!gpKyDefParamManager, E_UNEXPECTED);
  return gpKyDefParamManager->openDialog(window, groupKey);
}

KyrStringW KyGetUnplottedLayerName() { return KyrStringW(L"kyr_NoPlot"); }

double KyGetDefaultLeaderArrowSize(double K, KYR_STANDARD standard) {
  return K * KyGetRealParam(kyParamLeaderArrowSize, standard);
}

double KyGetDefaultLeaderArrowWidth(double K, KYR_STANDARD standard) {
  return K * KyGetRealParam(kyParamLeaderArrowWidth, standard);
}

// Operations in order, as the loader calls them: product kind, product flags, product title(0).
extern "C" IKyContext* KYR_GetContext() { return gpKyContext; }
