// The parameter set of one drawing object: its own values by parameter id over the platform's
// registered defaults, which the parameter manager (a higher layer) hands in through a hook.
#pragma once

#include <map>

#include "kytyp/IKyEntity.h"
#include "kytyp/KYRVariant.h"

// Reads the registered default of a parameter; false when there is none.
typedef bool (*kyrEntityParamDefaults)(int32_t id, KYRVariant& value);
// Installs the hook; answers the previous one.
kyrEntityParamDefaults kyrSetEntityParamDefaults(kyrEntityParamDefaults hook);

class KyEntityParams final : public IKyEntityParams {
 public:
  KyEntityParams() = default;
  KyEntityParams(const KyEntityParams&) = default;
  KyEntityParams& operator=(const KyEntityParams&) = default;
  virtual ~KyEntityParams() = default;

  int32_t GetInt(int32_t id) override { return value(id).GetAsInt(); }
  double GetReal(int32_t id) override { return value(id).GetAsDouble(); }
  bool GetBool(int32_t id) override { return value(id).GetAsBool(); }
  KyrStringW GetString(int32_t id) override { return value(id).GetAsString(); }
  // Non-finite reals are refused.
  HRESULT SetInt(int32_t id, int32_t v) override;
  HRESULT SetReal(int32_t id, double v) override;
  HRESULT SetString(int32_t id, const wchar_t* v) override;
  HRESULT Reset(int32_t id) override;
  HRESULT ListOwnIds(kyrIntArray& ids) override;
  HRESULT CopyAll(IKyEntityParams* from, int32_t flags) override;

  bool hasOwn(int32_t id) const { return m_own.count(id) != 0; }
  // The own values, for whoever stores them with the object.
  const std::map<int32_t, KYRVariant>& own() const { return m_own; }
  void setOwn(int32_t id, const KYRVariant& v) { m_own[id] = v; }

  // Names other parts of the system use.
  HRESULT SetRealParam(int32_t id, double v) { return SetReal(id, v); }
  HRESULT SetStringParam(int32_t id, const wchar_t* v) { return SetString(id, v); }
  HRESULT SetIntParam(int32_t id, int32_t v) { return SetInt(id, v); }

 private:
  // The own value, else the registered default, else an empty variant.
  KYRVariant value(int32_t id) const;

  std::map<int32_t, KYRVariant> m_own;
};
