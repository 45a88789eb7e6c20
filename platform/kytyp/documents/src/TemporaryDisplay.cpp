// Temporary highlights of the objects manager: polylines shown over the drawing by handle, kept
// apart from every document.
#include <string>

#include "ObjectsManager.h"
#include "kytyp/KyJournal.h"

INT_PTR KyObjectsManager::showTemporary(const kyrPline3dList& plines, DWORD colour, int32_t style) {
  if (plines.GetSize() == 0) return 0;
  m_temporary[++m_lastTemporary] = plines;
  kyrJournal(L"objects", L"showTemporary " + std::to_wstring(plines.GetSize()) + L" " + std::to_wstring(colour) + L" " +
                             std::to_wstring(style));
  return m_lastTemporary;
}

HRESULT KyObjectsManager::removeTemporary(INT_PTR handle) {
  kyrJournal(L"objects", L"removeTemporary " + std::to_wstring(handle));
  return m_temporary.erase(handle) ? S_OK : S_FALSE;
}
