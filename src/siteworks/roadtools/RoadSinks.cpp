#include "roadtools/RoadSinks.h"

void CTablePlacerSink::ActiveEnt(KyPickResult& /*pick*/, bool& /*accept*/) {
  if (!m_bUcsValid) UpdateUCS();
}

CBordSink::~CBordSink() {
  if (m_pPreview) m_pPreview->Release();
  if (m_pReferenced) m_pReferenced->Release();
}
