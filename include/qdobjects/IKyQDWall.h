// The straight or arc wall and the opening as the module's reactor and diagnostics call them; the
// wall and opening classes supply every operation and add their own after these.
#pragma once

#include "qdobjects/IKyQDObject.h"

class CMWall;

inline constexpr IID IID_IKyQDWall = KYR_GUID("00000001-0016-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyQDPolyWall = KYR_GUID("00000002-0016-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyQDWindow = KYR_GUID("00000004-0016-AAAA-AAAA-050B00000000");

class IKyQDWall : public IKyQDBaseWall {
 public:
  // The wall's outline as point polylines.
  virtual HRESULT getOutline(KyrArray<kyrPline3d, const kyrPline3d&>& outline) = 0;
  // The wall's model; null when it has none.
  virtual CMWall* getModel() = 0;
  bool hasModel() { return getModel() != nullptr; }
  virtual KyGePoint3d getStartPoint() = 0;
  virtual KyGePoint3d getEndPoint() = 0;
  // The ids of the walls joined at the start and at the end.
  virtual HRESULT getJointIds(kyrWorkIDArray& first, kyrWorkIDArray& second) = 0;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyQDWall)) {
      *ppv = static_cast<IKyQDWall*>(this);
      AddRef();
      return S_OK;
    }
    return IKyQDBaseWall::QueryInterface(iid, ppv);
  }

 protected:
  IKyQDWall() { RegisterInterface(IID_IKyQDWall, this); }
};

class IKyQDWindow : public IKyQDObject {
 public:
  virtual kyrWorkID getHostWallId() = 0;
  // A null host detaches the opening; position -1 keeps its own.
  virtual HRESULT attach(const kyrWorkID& host, CMWall* model, int32_t position) = 0;
  virtual double getPosition() = 0;
  virtual HRESULT setPosition(double position) = 0;
  // The index the opening keeps of itself in its host's list.
  virtual int32_t getStoredIndex() = 0;

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(iid, IID_IKyQDWindow)) {
      *ppv = static_cast<IKyQDWindow*>(this);
      AddRef();
      return S_OK;
    }
    return IKyQDObject::QueryInterface(iid, ppv);
  }

 protected:
  IKyQDWindow() { RegisterInterface(IID_IKyQDWindow, this); }
};
