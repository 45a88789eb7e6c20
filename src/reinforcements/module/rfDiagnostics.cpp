// guidtest and rodsave.
#include "rfDiagnostics.h"

#include <ctime>
#include <filesystem>

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyPlineXml.h"
#include "kytyp/kyrPline3d.h"
#include "kyrrt/KyrText.h"
#include "kyxml/KyXmlDom.h"
#include "rfHelpers.h"
#include "rfModuleEntry.h"
#include "rfResources.h"

RFRodFullAxis g_pfnRodFullAxis = nullptr;

namespace {
constexpr DWORD kDiagnosticFlags = 0x1000004;
constexpr DWORD kRodStreamFlags = 0x10004;

void say(const std::wstring& text, int kind = kyMsgPlain) {
  if (gpKyContext) gpKyContext->ShowMessage(text.c_str(), kind);
}

HRESULT guidTest() {
  if (!gpKyObjManager) return S_OK;
  kyrWorkIDArray ids;
  if (gpKyObjManager->selectObjects(ids, 1, RFLoadString(IDS_RF_SELECT_OBJECT).c_str()) != S_OK || ids.IsEmpty())
    return S_OK;
  const kyrWorkID selected = ids[0];
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(selected), false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
  if (!KYR_ASSERT(db)) return S_OK;
  const GUID guid = db->getGUID();
  IKyDocument* doc = db->getDocument();
  if (!KYR_ASSERT(doc)) return S_OK;
  doc = GetTopDocument(doc);
  const kyrWorkID found = gpKyObjManager->getObjectIDByGUID(guid, doc);
  if (found == selected) {
    say(L"GOOD!");
    return S_OK;
  }
  say(kyrFormatMessage(L"BAD!\nSelected GUID: %s\nSelected ID: %s\nGot ID: %s", kyrWorkID(guid).ToString().c_str(),
                       selected.ToString().c_str(), found.ToString().c_str()));
  return S_OK;
}

std::wstring localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return kyrFormatMessage(L"%04d-%02d-%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
}

std::wstring newGuidText() {
  GUID guid{};
  CoCreateGuid(&guid);
  return kyrWorkID(guid).ToString().c_str();
}

// One bar as a "rod" element appended to rods; false (and nothing appended) when a step fails.
bool exportBar(IXMLDOMDocument* doc, IXMLDOMElement* rods, IKyObject* bar) {
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(bar);
  RETERRIF3(!entity, E_NOINTERFACE, false);
  MObjPtr<IKyrStream> stream(kyrCreateStream(DWORD(0), 0, kRodStreamFlags), false);
  RETERRIF3(!stream, E_OUTOFMEMORY, false);
  ERRRET3(entity->onWrite(stream), false);
  KyrStringW streamText;
  ERRRET3(stream->saveToString(streamText, true), false);
  kyrPline3d axis;
  ERRRET3(g_pfnRodFullAxis ? g_pfnRodFullAxis(bar, axis) : E_NOTIMPL, false);
  IXMLDOMElementPtr rod, streamElement, axisElement;
  ERRRET3(doc->raw_createElement(L"rod", &rod), false);
  rod->raw_setAttribute(L"id", newGuidText().c_str());
  rod->raw_setAttribute(L"created", localTime().c_str());
  rod->raw_setAttribute(L"clamp", bar->isKindOf(CLSID_ReinforcementClamp) ? L"true" : L"false");
  ERRRET3(doc->raw_createElement(L"stream", &streamElement), false);
  streamElement->put_text(streamText.c_str());
  IXMLDOMNodePtr appended;
  ERRRET3(rod->raw_appendChild(streamElement, &appended), false);
  ERRRET3(doc->raw_createElement(L"axis", &axisElement), false);
  ERRRET3(kyrPlineSaveToXml(axis, axisElement), false);
  ERRRET3(rod->raw_appendChild(axisElement, &appended), false);
  ERRRET3(rods->raw_appendChild(rod, &appended), false);
  return true;
}

std::wstring parseReason(IXMLDOMDocument* doc) {
  IXMLDOMParseErrorPtr error;
  std::wstring reason;
  if (SUCCEEDED(doc->get_parseError(&error)) && error) error->get_reason(&reason);
  return reason.empty() ? L"not an XML file" : reason;
}

HRESULT rodSave() {
  if (!gpKyObjManager) return S_OK;
  kyrWorkIDArray ids;
  if (FAILED(gpKyObjManager->selectObjects(ids, 0, RFLoadString(IDS_RF_SELECT_OBJECT).c_str()))) return S_OK;
  const std::wstring path = RodAxesPath();
  if (path.empty()) return S_OK;
  IXMLDOMDocumentPtr doc;
  if (FAILED(doc.CreateInstance(L"Msxml2.DOMDocument.3.0")) || !doc) return S_OK;
  // Earlier exports live in the file: one that exists but cannot be read is never saved over.
  const std::filesystem::path file(kyrWideToUtf8(path.c_str()));
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    bool loaded = false;
    doc->raw_load(path.c_str(), &loaded);
    IXMLDOMElementPtr root;
    std::wstring rootName;
    if (loaded && doc->get_documentElement(&root) == S_OK && root) root->get_nodeName(&rootName);
    if (!loaded || (root && rootName != L"rods")) {
      const std::wstring reason = loaded ? L"its document element is not \"rods\"" : parseReason(doc);
      say(kyrFormatMessage(RFLoadString(IDS_RF_RODSAVE_UNREADABLE).c_str(), path.c_str(), reason.c_str()), kyMsgError);
      return S_OK;
    }
  }
  IXMLDOMElementPtr rods;
  if (doc->get_documentElement(&rods) != S_OK || !rods) {
    RETERRIF(FAILED(doc->raw_createElement(L"rods", &rods)) || !rods, S_OK);
    IXMLDOMNodePtr appended;
    RETERRIF(FAILED(doc->raw_appendChild(rods, &appended)), S_OK);
  }
  int count = 0;
  for (const kyrWorkID& id : ids) {
    if (!gpKyObjManager->isKindOf(id, CLSID_ReinforcementBar)) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
      if (!object || !object->isKindOf(CLSID_ReinforcementBar)) continue;
    }
    MObjPtr<IKyObject> bar(gpKyObjManager->getObject(id), false);
    if (bar && exportBar(doc, rods, bar)) ++count;
  }
  std::filesystem::create_directories(file.parent_path(), ec);
  if (FAILED(doc->raw_save(path.c_str()))) {
    say(kyrFormatMessage(RFLoadString(IDS_RF_RODSAVE_FAILED).c_str(), path.c_str(), parseReason(doc).c_str()), kyMsgError);
    return S_OK;
  }
  say(kyrFormatMessage(RFLoadString(IDS_RF_RODS_WRITTEN).c_str(), count));
  return S_OK;
}

class DiagnosticCommand : public kyrCmd {
 public:
  DiagnosticCommand(const wchar_t* name, HRESULT (*run)()) : kyrCmd(nullptr, name, L"", kDiagnosticFlags), m_run(run) {}
  HRESULT Execute(void*) override { return m_run(); }

 private:
  HRESULT (*m_run)();
};
}  // namespace

std::wstring RodAxesPath() {
  if (!gpKyContext) return std::wstring();
  std::wstring base = gpKyContext->getPath(97).c_str();
  if (base.empty()) return base;
  if (base.back() != L'/') base += L'/';
  return base + L"Dererazavizire/Rod/rod_axes.xml";
}

kyrCmd& GuidTestCommand() {
  static DiagnosticCommand command(L"guidtest", guidTest);
  return command;
}

kyrCmd& RodSaveCommand() {
  static DiagnosticCommand command(L"rodsave", rodSave);
  return command;
}
