// The drilling manager: the defaults read from the drilling defaults file (rock types, utility-line
// types, report entries) and, as the module's events sink, the update at the end of every host
// command of the drilling objects that drew themselves during it.
#pragma once

#include <type_traits>

#include "GNBInterfaces.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrCmd.h"
#include "kytyp/KYRGeometry.h"
#include "kyxml/KyXmlDom.h"


class CKyGNBManager : public IKyEventsSink {
 public:
  static constexpr int kPriority = 1001;
  static constexpr int kDefaultsFile = 63;

  CKyGNBManager() = default;
  CKyGNBManager(const CKyGNBManager&) = delete;
  CKyGNBManager& operator=(const CKyGNBManager&) = delete;

  // ---- events sink ----
  int priority() override { return kPriority; }
  // At the end of a command (begin false): the queued objects are updated by kind and position.
  HRESULT onCommand(const wchar_t* name, bool begin) override;
  int GetPriority() { return priority(); }
  HRESULT OnCommandEvent(const wchar_t* name, bool begin) { return onCommand(name, begin); }

  // ---- defaults ----
  HRESULT GetRockTypeNames(KyrArray<KyrStringW>& names);
  // The first rock type of that exact name; E_FAIL with the outputs unchanged when none.
  HRESULT GetRockType(KyrEntityGeometry& hatch, double& density, const wchar_t* name);
  HRESULT GetULTypeNames(KyrArray<KyrStringW>& names);
  HRESULT GetULType(KyrEntityGeometry& hatch, const wchar_t* name);
  HRESULT GetReportEntries(GNBReportEntryArray& entries);
  HRESULT GetDefaultReportEntries(GNBReportEntryArray& entries);

  // Reads the defaults file of the platform's known file 63 into the lists (emptied first): false
  // when the file is missing, refused or cannot be parsed, or no document object could be made.
  bool LoadDefaults();
  // The same from a file of the caller's.
  bool LoadDefaultsFrom(const wchar_t* path);

  // The choices of one "Report" element; E_FAIL when the document refuses the query.
  static HRESULT ReadPointTypes(IXMLDOMElement* report, KyrArray<KyrStringW>& titles, kyrIntArray& codes,
                                int& defaultIndex);
  static HRESULT ReadFormulas(IXMLDOMElement* report, KyrArray<KyrStringW>& titles, KyrArray<KyrStringW>& formulas,
                              KyrArray<KyrStringW>& suffixes, kyrIntArray& ids, int& defaultIndex);
  static int32_t ReadColor(IXMLDOMElement* element, const wchar_t* attribute, int32_t defaultColor);
  static double ReadAttributeDouble(IXMLDOMElement* element, const wchar_t* attribute, double defaultValue);
  static int32_t ReadAttributeInt(IXMLDOMElement* element, const wchar_t* attribute, int32_t defaultValue);
  static KyrStringW ReadAttributeString(IXMLDOMElement* element, const wchar_t* attribute);

  // ---- update queue ----
  // Queues the object for the update at the end of the command (once).
  void QueueUpdate(const kyrWorkID& id);
  const kyrWorkIDArray& PendingUpdates() const { return m_pendingUpdates; }
  // 1 trace, 2 grid, 3 utility lines, 4 ground profile, 5 anything else.
  static int UpdateRank(IKyObject* object);
  // qsort order over IKyObject* elements: by rank, then utility lines and profiles by position.
  static int CompareUpdateOrder(const void* a, const void* b);

 private:
  void clearDefaults();
  void readSection(IXMLDOMNode* section, const std::wstring& name);
  bool readRockType(IXMLDOMElement* element, bool rock);
  void readReport(IXMLDOMElement* element);
  void runUpdates();

  KyrArray<KyrStringW> m_rockTypeNames;
  KyrArray<KyrStringW> m_ulTypeNames;
  KyrArray<KyrEntityGeometry> m_rockTypeHatches;
  KyrArray<KyrEntityGeometry> m_ulTypeHatches;
  KyrArray<double> m_rockDensities;
  GNBReportEntryArray m_reportEntries;
  GNBReportEntryArray m_defaultReportEntries;
  kyrWorkIDArray m_pendingUpdates;
};

// The module's one manager.
extern CKyGNBManager g_GNBManager;

// The drilling interface of an object, or null; the object's own reference keeps it alive.
template <class I>
I* GNBFace(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return nullptr;
  // A platform face may belong to another part of the object (its database side) and is released
  // through itself; the drilling interfaces are faces of the object itself.
  if constexpr (std::is_base_of_v<IKyObject, I>) static_cast<I*>(part)->Release();
  else object->Release();
  return static_cast<I*>(part);
}
