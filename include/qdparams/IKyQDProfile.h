// User profiles of the floor-plan product: one profile with its password digest and twelve
// permissions, and the list that the plan manager keeps.
#pragma once

#include <cstdint>

#include "kyrcore/KyObject.h"
#include "wincompat/wincompat.h"

// The numbered permissions of a profile, named after their elements in "Profiles.xml".
enum ProfilePermission : int32_t {
  kQDPermLoadTemplates = 1,
  kQDPermSaveTemplates = 2,
  kQDPermEditTemplates = 3,
  kQDPermEditParameters = 4,
  kQDPermModifyParamsRec = 5,
  kQDPermModifyParamsLayers = 6,
  kQDPermModifyParamsLSwitch = 7,
  kQDPermModifyParamsUnits = 8,
  kQDPermModifyParamsDims = 9,
  kQDPermModifyParamsDisp = 10,
  kQDPermModifyParamsAttrs = 11,
  kQDPermVerifyObjects = 12,
  kQDPermissionCount = 12,
};

// Values of a permission.
enum : uint32_t { kQDPermNotSet = 0, kQDPermAllow = 1, kQDPermDeny = 2 };

struct IKyQDProfile : public IMObject {
  virtual const wchar_t* GetName() = 0;
  virtual const wchar_t* GetDescription() = 0;
  virtual HRESULT SetDescription(const wchar_t* text) = 0;
  // The stored digest; empty when the profile has no password.
  virtual const wchar_t* GetPassword() = 0;
  // Stored as given, not digested.
  virtual HRESULT SetPassword(const wchar_t* digest) = 0;
  virtual uint32_t GetPermission(int32_t permission) = 0;
  virtual HRESULT SetPermission(int32_t permission, uint32_t value) = 0;
};

// Results of IKyQDProfiles::SetCurrent besides 0.
enum : HRESULT { kQDProfileNoDigest = -1, kQDProfileWrongPassword = -2 };

// Profiles handed out carry one reference for the receiver.
struct IKyQDProfiles : public IMObject {
  virtual int32_t GetCount() = 0;
  virtual IKyQDProfile* GetProfile(int32_t index) = 0;
  // By name first, then by description, both without regard to case.
  virtual IKyQDProfile* FindProfile(const wchar_t* text) = 0;
  virtual int32_t HasProfile(const wchar_t* text) = 0;
  virtual IKyQDProfile* GetCurrent() = 0;
  virtual HRESULT SetCurrent(IKyQDProfile* profile, const wchar_t* password) = 0;
  virtual IKyQDProfile* GetDefault() = 0;
  virtual HRESULT SetDefault(IKyQDProfile* profile) = 0;
  virtual IKyQDProfile* AddProfile(const wchar_t* name) = 0;
  virtual HRESULT RemoveProfile(IKyQDProfile* profile) = 0;
  virtual HRESULT LoadFile(const wchar_t* path) = 0;
  virtual HRESULT Reserved12(void* ignored) = 0;
  virtual HRESULT LoadXml(const wchar_t* text) = 0;
  virtual const wchar_t* GetXml() = 0;
};
