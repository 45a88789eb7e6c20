// What a project node writes its state into and reads it back from, and what other nodes hold
// about it. Nodes never touch the host project database themselves.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrmapex.h"
#include "kytyp/KYRVariant.h"
#include <map>
#include <string>

#include "module/rfCache.h"

typedef KyrHashsetEx<kyrWorkID> RFIdSet;
typedef KyrHashsetEx<KyrStringW> RFTypeSet;
typedef std::map<std::wstring, KYRVariant> RFPropertyMap;

// Puts an ordinary property into a property map: work ids are refused (they go through the
// reference operations), the empty value removes, S_FALSE when nothing changed.
inline HRESULT RFPutProperty(RFPropertyMap& props, const wchar_t* name, const KYRVariant& value) {
  if (!name) return E_INVALIDARG;
  if (value.GetType() == KYRVariant::kKYRWorkID || value.GetType() == KYRVariant::kWorkIDArray) return E_ACCESSDENIED;
  auto it = props.find(name);
  if (value.GetType() == KYRVariant::kEmpty) {
    if (it == props.end()) return S_FALSE;
    props.erase(it);
    return S_OK;
  }
  if (it != props.end() && it->second == value) return S_FALSE;
  props[name] = value;
  return S_OK;
}

// S_FALSE from a setter: the stored state already was as requested.
struct IRFDataSink {
  virtual HRESULT SetID(const kyrWorkID& id) = 0;
  virtual HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) = 0;
  virtual HRESULT SetBiRef(const wchar_t* name, const kyrWorkID& rfid) = 0;
  virtual HRESULT SetUniRef(const wchar_t* name, const kyrWorkID& rfid) = 0;
  virtual HRESULT SetRefArray(const wchar_t* name, const RFIdArray& rfids) = 0;
  virtual HRESULT SetDocument(const kyrWorkID& docId) = 0;
  virtual HRESULT SetObject(const GUID& object) = 0;
  virtual HRESULT UpdateObject() = 0;
  virtual HRESULT SetLink(const kyrWorkID& rfid) = 0;
  virtual HRESULT SetParent(const kyrWorkID& rfid) = 0;
  virtual HRESULT SetOrigin(const KyGePoint3d& point) = 0;
  virtual HRESULT SetDirection(const KyGeVector3d& vector) = 0;

 protected:
  ~IRFDataSink() = default;
};

struct IRFDataSource {
  virtual HRESULT GetID(kyrWorkID& id) = 0;
  // Fails when the property does not exist.
  virtual HRESULT GetProperty(const wchar_t* name, KYRVariant& value) = 0;
  virtual HRESULT GetBiRef(const wchar_t* name, kyrWorkID& rfid) = 0;
  virtual HRESULT GetUniRef(const wchar_t* name, kyrWorkID& rfid) = 0;
  virtual HRESULT GetRefArray(const wchar_t* name, RFIdArray& rfids) = 0;
  virtual HRESULT GetDocument(GUID& doc) = 0;
  virtual HRESULT GetObject(GUID& object) = 0;
  virtual HRESULT GetLink(kyrWorkID& rfid) = 0;
  virtual HRESULT GetParent(kyrWorkID& rfid) = 0;
  virtual HRESULT GetOrigin(KyGePoint3d& point) = 0;
  virtual HRESULT GetDirection(KyGeVector3d& vector) = 0;

 protected:
  ~IRFDataSource() = default;
};

// Results are sets of node ids, emptied first.
struct IRFForeignDataSource {
  virtual HRESULT GetRefs(RFIdSet& rfids, const RFTypeSet& nodeTypes, const wchar_t* name) = 0;
  virtual HRESULT GetLinks(RFIdSet& rfids, const RFTypeSet& nodeTypes) = 0;
  virtual HRESULT GetChildren(RFIdSet& rfids, const RFTypeSet& nodeTypes) = 0;

 protected:
  ~IRFForeignDataSource() = default;
};

namespace Dererazavizire {
namespace Events {
inline constexpr IID IID_Listener = KYR_GUID("3B0A85AA-3859-469D-BB87-AA8743411518");
// A project node that hears events of other nodes.
struct Listener : public virtual IKyObject {
  virtual void OnEvent(Event event, const kyrWorkID* sender, void* argument) = 0;
};

struct ListenersResolver {
  // Null when the id no longer names a listening node.
  virtual Listener* Resolve(const kyrWorkID& id) const = 0;

 protected:
  ~ListenersResolver() = default;
};
}  // namespace Events
}  // namespace Dererazavizire
