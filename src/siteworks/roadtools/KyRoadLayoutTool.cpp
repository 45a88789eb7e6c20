#include "roadtools/KyRoadLayoutTool.h"

KyRoadLayoutTool::~KyRoadLayoutTool() {
  if (m_pData) m_pData->Release();
}

bool KyRoadLayoutTool::SetPavementData(IKyRoadPavementData* data) {
  if (m_pData) m_pData->Release();
  m_pData = nullptr;
  void* part = nullptr;
  if (data && SUCCEEDED(data->QueryInterface(IID_IKyRoadPavementData, &part)) && part)
    m_pData = static_cast<IKyRoadPavementData*>(part);
  if (!m_pData) return false;
  m_ownerKind = m_pData->isKindOf(IID_IKyPPRUniLayoutArea) ? 2 : 1;
  return true;
}

const wchar_t* KyRoadLayoutTool::SchemeFolder() const {
  return m_ownerKind == 2 ? L"spBoardLayoutAreaPlan" : L"spBoardRoadLayoutLinearPlan";
}

// The catalogue reader and the layout come with the standard-parts catalogue; until then the tool
// answers that it cannot.
HRESULT KyRoadLayoutTool::LoadPlateCatalog() { return E_NOTIMPL; }
HRESULT KyRoadLayoutTool::MakeLayout() { return E_NOTIMPL; }
