#include "bindings/TableCtrl.h"

#include "kyrcore/KyrExport.h"
#include "kyrrt/KyrModules.h"

int CTableCtrl::ClipboardIsEmpty() const { return m_clipboard == nullptr ? 1 : 0; }
int CTableCtrl::CanMove(int, int, int) { return 1; }
void CTableCtrl::SetDefaultRecordImage(int image) { m_defaultRecordImage = image; }
void CTableCtrl::SetRecordAttributes(int record, unsigned char attributes) {
  m_recordAttributes.ElementAt(record) = attributes;
}
unsigned char CTableCtrl::GetRecordAttributes(int record) {
  if (record < 0 || record >= m_recordAttributes.GetSize()) return 0;
  return m_recordAttributes.ElementAt(record);
}
void CTableCtrl::SetRecordLinkedData(int record, uint32_t data, TableLinkedData* large) {
  if (record < 0 || record >= m_recordAttributes.GetSize()) return;
  m_recordLinkedData.ElementAt(record) = data;
  m_recordLargeData.ElementAt(record) = large;
}
uint32_t CTableCtrl::GetRecordLinkedData(int record) {
  if (record < 0 || record >= m_recordAttributes.GetSize()) return 0;
  return m_recordLinkedData.ElementAt(record);
}
TableLinkedData* CTableCtrl::GetRecordLinkedLargeData(int record) {
  if (record >= m_recordLargeData.GetSize()) return nullptr;
  return m_recordLargeData.ElementAt(record);
}
void CTableCtrl::SetLengthLimit(int limit) { m_lengthLimit = unsigned(limit); }
unsigned CTableCtrl::GetLengthLimit() const { return m_lengthLimit; }
void CTableCtrl::GetSelectedCell(int& row, int& column) const {
  row = m_selectedRow;
  column = m_selectedColumn;
}
void CTableCtrl::Finish() {}

KYR_EXPORT int CTableCtrl_ClipboardIsEmpty(CTableCtrl* t) { return t->ClipboardIsEmpty(); }
KYR_EXPORT int CTableCtrl_CanMove(CTableCtrl* t, int a, int b, int c) { return t->CanMove(a, b, c); }
KYR_EXPORT void CTableCtrl_SetDefaultRecordImage(CTableCtrl* t, int i) { t->SetDefaultRecordImage(i); }
KYR_EXPORT void CTableCtrl_SetRecordAttributes(CTableCtrl* t, int r, unsigned char a) { t->SetRecordAttributes(r, a); }
KYR_EXPORT unsigned char CTableCtrl_GetRecordAttributes(CTableCtrl* t, int r) { return t->GetRecordAttributes(r); }
KYR_EXPORT void CTableCtrl_SetRecordLinkedData(CTableCtrl* t, int r, uint32_t d, TableLinkedData* l) {
  t->SetRecordLinkedData(r, d, l);
}
KYR_EXPORT uint32_t CTableCtrl_GetRecordLinkedData(CTableCtrl* t, int r) { return t->GetRecordLinkedData(r); }
KYR_EXPORT TableLinkedData* CTableCtrl_GetRecordLinkedLargeData(CTableCtrl* t, int r) {
  return t->GetRecordLinkedLargeData(r);
}
KYR_EXPORT void CTableCtrl_SetLengthLimit(CTableCtrl* t, int l) { t->SetLengthLimit(l); }
KYR_EXPORT unsigned CTableCtrl_GetLengthLimit(CTableCtrl* t) { return t->GetLengthLimit(); }
KYR_EXPORT void CTableCtrl_GetSelectedCell(CTableCtrl* t, int* r, int* c) { t->GetSelectedCell(*r, *c); }
KYR_EXPORT void CTableCtrl_Finish(CTableCtrl* t) { t->Finish(); }

void RegisterTableCtrlAliases(void* module) {
  const struct {
    const char* decorated;
    void* function;
  } aliases[] = {
      {"?ClipboardIsEmpty@CTableCtrl@@QAEHXZ", reinterpret_cast<void*>(&CTableCtrl_ClipboardIsEmpty)},
      {"?CanMove@CTableCtrl@@UAEHHHH@Z", reinterpret_cast<void*>(&CTableCtrl_CanMove)},
      {"?SetDefaultRecordImage@CTableCtrl@@QAEXH@Z", reinterpret_cast<void*>(&CTableCtrl_SetDefaultRecordImage)},
      {"?SetRecordAttributes@CTableCtrl@@QAEXHE@Z", reinterpret_cast<void*>(&CTableCtrl_SetRecordAttributes)},
      {"?GetRecordAttributes@CTableCtrl@@QAEEH@Z", reinterpret_cast<void*>(&CTableCtrl_GetRecordAttributes)},
      {"?SetRecordLinkedData@CTableCtrl@@QAEXHKPAUTableLinkedData@@@Z",
       reinterpret_cast<void*>(&CTableCtrl_SetRecordLinkedData)},
      {"?GetRecordLinkedData@CTableCtrl@@QAEKH@Z", reinterpret_cast<void*>(&CTableCtrl_GetRecordLinkedData)},
      {"?GetRecordLinkedLargeData@CTableCtrl@@QAEPAUTableLinkedData@@H@Z",
       reinterpret_cast<void*>(&CTableCtrl_GetRecordLinkedLargeData)},
      {"?SetLengthLimit@CTableCtrl@@QAEXH@Z", reinterpret_cast<void*>(&CTableCtrl_SetLengthLimit)},
      {"?GetLengthLimit@CTableCtrl@@QAEIXZ", reinterpret_cast<void*>(&CTableCtrl_GetLengthLimit)},
      {"?GetSelectedCell@CTableCtrl@@QAEXAAH0@Z", reinterpret_cast<void*>(&CTableCtrl_GetSelectedCell)},
      {"?Finish@CTableCtrl@@UAEXXZ", reinterpret_cast<void*>(&CTableCtrl_Finish)},
  };
  for (const auto& a : aliases) kyrRegisterExportAlias(static_cast<HMODULE>(module), a.decorated, a.function);
}
