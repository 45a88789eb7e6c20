// CCacheManager, the part-script cache: what the parts library gave for each part id (the script with
// its compiled code, views, captions, data-table rows) and the ids it could not give. One instance
// per module (gCacheManager); the library is asked once per part id until the cache is reset.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CMAnalyzer.h"
#include "kyrcore/kyrCmd.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrparser/NamedParserVal.h"

struct IDBBrowser;
struct IDBElement;
class CKYRObject;
class CMNTAnalyzer;

// One field of a library item: a view, an implementation or a dimension view.
struct viewUnit {
  KyrStringW m_strName;
  KyrStringW m_strValue;
  int32_t m_nFieldFlags = 0x10000;
  kyrWorkID m_fieldId;
};
using viewUnitArray = KyrArray<viewUnit>;

// One cached part script. Copies are whole (the preview is shared read-only: headless it is null).
struct casheHdr {
  void Empty();

  KyrStringW m_strScript;
  KyrStringW m_strName;
  void* m_hPreview = nullptr;
  byteCodeArray m_byteCode;
  viewUnitArray m_views;
  viewUnitArray m_dimViews;

  // The ordinary view whose document id has this GUID (the number part is not compared), or -1.
  int FindViewByDocumentId(const GUID& guid) const;
  // A dimensioned view declared for the design under these view bits.
  bool HasDimView(const KyrStringW& design, uint32_t viewFlags) const;
};

// One row of a data table of a library item.
struct rowParams {
  double m_partId = 0;
  int32_t m_row = 0;
  int32_t m_table = 0;
  KyrStringW m_prefix;  // the table's name and "." when its columns are prefixed, else empty
  NamedParserValArray m_params;
};

class CCacheManager : public IKyEventsSink {
 public:
  CCacheManager();
  ~CCacheManager() override;
  CCacheManager(const CCacheManager&) = delete;
  CCacheManager& operator=(const CCacheManager&) = delete;

  bool GetScript(casheHdr& out, double partId);
  void PutScript(const casheHdr& script, double partId);
  bool LoadScript(casheHdr& out, double partId);
  // -1: everything; any other id: that id.
  void Invalidate(double partId);
  void ReleaseRowParams();
  // Ids that failed are tried again (the module's restart).
  void ForgetFailures() { m_failed.clear(); }
  // Valid until the next FindRowParams or ReleaseRowParams.
  const rowParams* FindRowParams(double partId, int32_t table, int32_t row);
  bool LoadChildParams(CKYRObject* part, CMAnalyzer& analyzer);
  // Row values under the interpreter's names: the row prefix (ending in ".") then the column name.
  bool GetChildParams(CKYRObject* part, NamedParserValArray& out);
  bool LoadCaptions(CMNTAnalyzer& analyzer, CKYRObject& part);
  KyrStringW GetParamCaption(CKYRObject& part, const wchar_t* name);
  bool HasCaptions(double partId) const { return m_captions.count(Key(partId)) != 0; }
  void ResetCache();

  // Events of the platform: command starts release the rows every sixth time; default parameter 9
  // (the library's path) and the library's change notice (code 9) reset the cache; notice 4 says the
  // library is ready.
  int priority() override { return 2; }
  HRESULT onCommand(const wchar_t* name, bool begin) override;
  HRESULT onNotify(int code, INT_PTR value1, INT_PTR value2) override;
  HRESULT onDefaultParamChanged(void* sender, const void* key, const KYRVariant* value) override;
  void OnCommandStarted();
  void OnDefaultParamChanged(int32_t id, double value);
  void OnLibraryChanged();
  // Attaches to and detaches from the platform's events.
  void Attach();
  void Detach();

  // The comment collector of a caption run: set while LoadCaptions lets the part take its results.
  static std::unordered_map<std::wstring, std::wstring>* s_pCollector;

 private:
  static uint64_t Key(double partId);
  // The library browser with a reference; null when there is no library.
  static IDBBrowser* Browser();

  std::unordered_set<uint64_t> m_failed;
  std::unordered_map<uint64_t, casheHdr> m_scripts;
  std::unordered_map<uint64_t, std::unordered_map<std::wstring, std::wstring>> m_captions;
  std::unordered_map<std::wstring, std::wstring> m_stdCaptions;
  std::vector<std::unique_ptr<rowParams>> m_rowParams;
  bool m_stdCaptionsPending = true;
  int32_t m_commandCount = 0;
  IDBElement* m_item = nullptr;
  bool m_bAttached = false;
};

extern CCacheManager gCacheManager;
// Set by the platform's notice 4: the library trees may fill themselves.
extern bool gLibraryReady;
