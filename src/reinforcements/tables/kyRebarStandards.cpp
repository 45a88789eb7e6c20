// Reading the rebar standards list from the settings document.
#include "kyRebarStandards.h"

#include "kytyp/IKyContext.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyxml/KyXmlDom.h"
#include "module/rfResources.h"

namespace {
// The "[All]" entry.
KyrStringW allStandardsName() { return RFLoadString(IDS_RF_ALL_STANDARDS); }

// Entries 1.. from the "RfStd" elements; false when a document call fails.
bool readEntries(IXMLDOMElement* root, KyrArray<RebarStandard>& stds) {
  IXMLDOMNodePtr section;
  if (FAILED(root->raw_selectSingleNode(L"ReinforcementsStandards", &section))) return false;
  if (!section) return true;
  IXMLDOMNodeListPtr items;
  if (FAILED(section->raw_selectNodes(L"RfStd", &items)) || !items) return false;
  long count = 0;
  if (FAILED(items->get_length(&count)) || count < 0) return false;
  stds.SetSize(int64_t(count) + 1);
  int32_t defaultIndex = 0;
  for (long i = 0; i < count; ++i) {
    IXMLDOMNodePtr node;
    if (FAILED(items->get_item(i, &node)) || !node) return false;
    IXMLDOMElementPtr element(node);
    if (!element) return false;
    std::wstring name, field, flag;
    if (FAILED(element->raw_getAttribute(L"name_loc", &name)) || FAILED(element->raw_getAttribute(L"db_field", &field)))
      return false;
    const HRESULT hasDefault = element->raw_getAttribute(L"default", &flag);
    if (FAILED(hasDefault)) return false;
    stds[i + 1].m_name = KyrStringW(name);
    stds[i + 1].m_dbField = KyrStringW(field);
    if (hasDefault == S_OK) defaultIndex = int32_t(i + 1);
  }
  // The default standard comes first; "[All]" takes its place.
  if (defaultIndex > 0) std::swap(stds[0], stds[defaultIndex]);
  return true;
}
}  // namespace

RebarStandards& RebarStandards::Instance() {
  static RebarStandards& instance = *new RebarStandards();
  if (instance.m_stds.IsEmpty()) instance.Load();
  return instance;
}

void RebarStandards::Load() {
  IXMLDOMElement* pElement = gpKyStyleManager ? gpKyStyleManager->getSettingsDocument(1) : nullptr;
  IXMLDOMElementPtr root;
  if (pElement) root.Attach(pElement);
  ReadList(root, m_stds);
}

void RebarStandards::ReadList(IXMLDOMElement* root, KyrArray<RebarStandard>& stds) {
  stds.SetSize(1);
  stds[0].m_name = allStandardsName();
  stds[0].m_dbField.Empty();
  if (!KYR_ASSERT(root)) return;
  if (!readEntries(root, stds)) stds.SetSize(1);
  KYR_ASSERT(!stds.IsEmpty());
}

const RebarStandard& RebarStandards::GetActive() const {
  const int32_t iActiveStd = KyGetIntParam(23001, KYR_STD_CUSTOM);
  if (!KYR_ASSERT(iActiveStd >= 0 && iActiveStd < m_stds.GetCount())) return m_stds[0];
  return m_stds[iActiveStd];
}
