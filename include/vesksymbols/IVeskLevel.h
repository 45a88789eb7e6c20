// The elevation mark, its anchor and the link interface the anchor calls: other modules recognise
// elevation marks by IID_IVeskLevel and take part in an anchor's links through IVeskAnkerExtension.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrrt/KyrStringW.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/KyGeometryParam.h"

inline constexpr IID IID_IVeskLevel = KYR_GUID("A9B900A6-1B65-4F9C-BEE9-D5751A9C4484");
inline constexpr CLSID CLSID_VeskLevel = IID_IVeskLevel;
// The second id under which a mark answers the same interface (marks reach each other by it).
inline constexpr IID IID_IVeskLevel2 = KYR_GUID("B9BB682C-C27A-45EF-81F8-7589EEBA3343");
inline constexpr IID IID_IVeskAnker = KYR_GUID("592B8316-9DC5-4C8A-98BE-6AAEF93747A1");
inline constexpr CLSID CLSID_VeskAnker = IID_IVeskAnker;
inline constexpr IID IID_IVeskAnker2 = KYR_GUID("7062EFDD-BB87-48EA-9ACD-FBB5EDD7FF8C");
inline constexpr IID IID_IVeskAnkerExtension = KYR_GUID("77582C9B-69FB-4F25-960C-B3CA47FA2F34");
// The kind every symbol entity of the modules registers.
inline constexpr IID IID_KyVeskSymbolKind = KYR_GUID("C628FA55-4679-4E5D-A6C5-DEEFD66D400F");

// The value a mark without a numeric value answers.
inline constexpr double kVeskNoLevelValue = -1e100;

class IVeskAnker;

// An object linked to an anchor hears when its link is made or broken; owner is the owner's
// database object (the dependents side of the origin mark).
class IVeskAnkerExtension {
 public:
  virtual HRESULT onLinkMade(IKyObject* owner) = 0;
  virtual HRESULT onLinkBroken(IKyObject* owner) = 0;

 protected:
  ~IVeskAnkerExtension() = default;
};

class IVeskLevel : public IKyCdEntity {
 public:
  virtual KyrStringW getValueText() = 0;
  virtual KyrStringW getText() = 0;
  virtual KyrStringW getComment() = 0;
  virtual HRESULT setComment(const wchar_t* value) = 0;
  virtual double getValue() = 0;
  virtual HRESULT setLevelText(const wchar_t* value) = 0;
  virtual HRESULT setValue(double value) = 0;
  virtual bool isAssociative() = 0;
  virtual HRESULT setAssociative(bool on) = 0;
  virtual double getMeasureScale() = 0;
  virtual HRESULT setMeasureScale(double scale) = 0;
  virtual KyGePoint3d getZeroPoint() = 0;
  virtual HRESULT setZeroPoint(const KyGePoint3d& point) = 0;
  virtual KyGePoint3d getPosition() = 0;
  virtual HRESULT setPosition(const KyGePoint3d& point, const kyrWorkID& object) = 0;
  virtual KyGeVector3d getDirection() = 0;
  virtual HRESULT setDirection(const KyGeVector3d& direction) = 0;
  virtual KyGePoint3d getLeaderPoint() = 0;
  virtual HRESULT setLeaderPoint(const KyGePoint3d& point) = 0;
  virtual bool isFlipped() = 0;
  virtual HRESULT setFlipped(bool on) = 0;
  virtual HRESULT getDependents(kyrWorkIDArray& ids) = 0;
  virtual HRESULT addDependent(const kyrWorkID& id) = 0;
  virtual HRESULT removeDependent(const kyrWorkID& id) = 0;
  virtual HRESULT removeAllDependents() = 0;
  virtual kyrWorkID getBaseLevel() = 0;
  virtual HRESULT setBaseLevel(const kyrWorkID& id) = 0;
  virtual double getTextHeight() = 0;
  virtual HRESULT setTextHeight(double height) = 0;
  virtual double getCommentHeight() = 0;
  virtual HRESULT setCommentHeight(double height) = 0;
  virtual KyrStringW getTextStyle() = 0;
  virtual HRESULT setTextStyle(const wchar_t* style) = 0;
  virtual HRESULT attachAnchor(IVeskAnker* anchor) = 0;
  virtual HRESULT setText(const wchar_t* value) = 0;
  virtual KyrStringW getInfo() = 0;
  // The anchor with one reference for the caller, or null.
  virtual IVeskAnker* getAnchor() = 0;
  virtual HRESULT _reserved38(INT_PTR /*unused*/) { return S_OK; }
  virtual HRESULT onBaseErased(IKyObject* object) = 0;
  // The up direction U, in which heights are measured.
  virtual KyGeVector3d getUpDirection() = 0;
};

class IVeskAnker : public virtual IKyEntity {
 public:
  virtual KyGePoint3d getPosition() = 0;
  virtual HRESULT setPosition(const KyGePoint3d& point) = 0;
  virtual KyGeVector3d getDirection() = 0;
  virtual HRESULT setDirection(const KyGeVector3d& direction) = 0;
  virtual kyrWorkID getOwnerId() = 0;
  virtual HRESULT setOwner(const kyrWorkID& owner, const KyGeometryParam* bound) = 0;
  virtual HRESULT getLinks(kyrWorkIDArray& ids) = 0;
  virtual bool addLink(const kyrWorkID& id) = 0;
  virtual bool removeLink(const kyrWorkID& id) = 0;
  virtual HRESULT setGripsEnabled(bool on) = 0;

  // Names other parts of the system use.
  HRESULT setMaster(const kyrWorkID& owner, const KyGeometryParam* bound = nullptr) { return setOwner(owner, bound); }
};
