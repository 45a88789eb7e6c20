// The chainage mark "Stationing": a title line and a chainage such as PK12+34,500 shown by a
// position mark or a linear mark it owns. Other modules create it through the objects manager by
// IID_IKyStationing (its class id too).
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/KyGeometryParam.h"

inline constexpr IID IID_IKyStationing = KYR_GUID("00000030-0004-AAAA-AAAA-050B00000000");
inline constexpr CLSID CLSID_KyStationing = IID_IKyStationing;

// Mark types.
enum KyStationingMark : int32_t { kyrmt_Position = 0, kyrmt_Linear = 1 };
// Stationing types: pickets ("PK") and kilometres ("km").
enum KyStationingType : int32_t { kyrst_Picket = 0, kyrst_Kilometre = 1 };
// Associativity.
enum KyStationingAssoc : int32_t { kyrsa_None = 0, kyrsa_Master = 1, kyrsa_Slave = 2 };

class IKyStationing : public IKyCdEntity {
 public:
  virtual HRESULT SetName(const wchar_t* text) = 0;
  virtual KyrStringW GetName() = 0;
  virtual HRESULT SetType(int32_t type) = 0;
  virtual int32_t GetType() = 0;
  virtual HRESULT SetUserType(const wchar_t* text) = 0;
  virtual KyrStringW GetUserType() = 0;
  virtual KyrStringW GetTypeText() = 0;
  virtual HRESULT SetMark(int32_t mark) = 0;
  virtual int32_t GetMark() = 0;
  virtual HRESULT SetDirectionType(int32_t value) = 0;
  virtual int32_t GetDirectionType() = 0;
  virtual HRESULT SetNumber(int32_t number) = 0;
  virtual int32_t GetNumber() = 0;
  virtual HRESULT SetOffset(double offset) = 0;
  virtual double GetOffset() = 0;
  virtual KyrStringW GetTitle() = 0;
  virtual KyrStringW GetStationingText() = 0;
  virtual HRESULT SetTextPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d GetTextPoint() = 0;
  virtual HRESULT GetBasePoint(KyGePoint3d& point) = 0;
  virtual HRESULT SetLeaderParam(const KyGeometryParam& param) = 0;
  virtual KyGeometryParam GetLeaderParam() = 0;
  virtual HRESULT SetLeaderPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d GetLeaderPoint() = 0;
  virtual HRESULT SetTextRotation(double angle) = 0;
  virtual double GetTextRotation() = 0;
  virtual HRESULT SetLineParams(const KyGeometryParam& a, const KyGeometryParam& b) = 0;
  virtual HRESULT GetLineParams(KyGeometryParam& a, KyGeometryParam& b) = 0;
  virtual HRESULT SetLinePoints(const KyGePoint3d& a, const KyGePoint3d& b) = 0;
  virtual HRESULT GetLinePoints(KyGePoint3d& a, KyGePoint3d& b) = 0;
  virtual kyrWorkID GetCurveId() = 0;
  virtual bool CanBeMasterOf(IKyStationing* other) = 0;
  virtual HRESULT SetDistance(double distance) = 0;
  virtual double GetDistance() = 0;
  virtual int32_t GetAssociativity() = 0;
  virtual kyrWorkID GetOwner() = 0;
  virtual HRESULT SetOwner(const kyrWorkID& id) = 0;

  // The names the grid module uses for the same operations.
  int32_t getKind() { return GetType(); }
  HRESULT setKind(int32_t kind) { return SetType(kind); }
  int32_t getMode() { return GetMark(); }
  HRESULT setMode(int32_t mode) { return SetMark(mode); }
  KyrStringW getName() { return GetName(); }
  HRESULT setName(const wchar_t* text) { return SetName(text); }
  int32_t getWholeNumber() { return GetNumber(); }
  HRESULT setWholeNumber(int32_t n) { return SetNumber(n); }
  double getFirstLength() { return GetOffset(); }
  HRESULT setFirstLength(double x) { return SetOffset(x); }
  double getSecondLength() { return GetDistance(); }
  HRESULT setSecondLength(double x) { return SetDistance(x); }
  KyrStringW getText() { return GetStationingText(); }
  HRESULT setSpanParams(const KyGeometryParam& a, const KyGeometryParam& b) { return SetLineParams(a, b); }
  HRESULT setPosition(const KyGePoint3d& p) { return SetTextPoint(p); }
  KyGePoint3d getPosition() { return GetTextPoint(); }
  kyrWorkID getBaseLink() { return GetOwner(); }
  HRESULT setBaseLink(const kyrWorkID& id) { return SetOwner(id); }
};
