// The requirements block: its members, its interface operations and its registration.
#include <cstring>

#include "bindings/OutsideModules.h"
#include "bindings/SpecObjects.h"
#include "bindings/PositionIds.h"
#include "block/TText.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
HRESULT createTText(IKyObject** object) {
  if (!object) return E_POINTER;
  *object = static_cast<IKyTText*>(new CKyTText());
  return S_OK;
}

// The database object of an id, counted; null when it does not open.
IKyDbObject* openDbObject(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  if (!object) return nullptr;
  void* db = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyDbObject, &db))) return nullptr;
  return static_cast<IKyDbObject*>(db);
}
}  // namespace

const wchar_t* TTextCaption(int32_t kind) {
  return kind == TD || kind == TDNew ? kTTCaptionParameters : kTTCaptionConditions;
}

HRESULT RegisterTTextClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(IID_IKyTText, createTText, kTTCaptionConditions, -1, L"TText", 0, nullptr);
}

void UnregisterTTextClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(IID_IKyTText);
}

CKyTText::CKyTText() = default;

CKyTText::~CKyTText() {
  m_links.RemoveAll();
  m_links.FreeExtra();
  m_regions.RemoveAll();
  m_regions.FreeExtra();
  m_fragments.RemoveAll();
  m_fragments.FreeExtra();
}

HRESULT CKyTText::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, CLSID_CKyTText)) {
    // The implementation itself, uncounted by design of the caller: it is the module's own view.
    *ppv = this;
    AddRef();
    return S_OK;
  }
  if (IsEqualIID(iid, IID_IKyTText)) {
    *ppv = static_cast<IKyTText*>(this);
    AddRef();
    return S_OK;
  }
  return IKyEntity::QueryInterface(iid, ppv);
}

void CKyTText::SetKind(int32_t kind) {
  writeEnabled();
  m_kind = kind;
}

int32_t CKyTText::GetLinks(TTLinkArray& links) {
  links.SetSize(m_links.GetSize());
  for (int64_t i = 0; i < m_links.GetSize(); ++i) links[i] = m_links[i];
  return int32_t(m_links.GetSize());
}

int32_t CKyTText::RefreshLinks() {
  writeEnabled();
  for (int64_t i = 0; i < m_links.GetSize(); ++i) {
    TTLink& link = m_links[i];
    if (MakePositionLinkText(link) || MakeViewLinkText(link)) continue;
    link.text = L"";
    link.id.SetNull();
  }
  return int32_t(m_links.GetSize());
}

void CKyTText::SetText(const wchar_t* text, int32_t relayout) {
  writeEnabled();
  m_links.RemoveAll();
  m_text = text ? text : L"";
  if (relayout) Update();
}

int32_t CKyTText::SetTextWithLinks(const wchar_t* text, const TTLinkArray& links) {
  writeEnabled();
  SetText(text, 0);
  m_links.Copy(links);
  return int32_t(m_links.GetSize());
}

void CKyTText::SetFormatLink(const kyrWorkID& id) {
  if (id.GetGUID() == m_formatLink.GetGUID()) return;
  const kyrWorkID self = ID();
  if (!m_formatLink.IsNull()) {
    MObjPtr<IKyDbObject> old(openDbObject(m_formatLink), false);
    if (old) old->removeDependent(self);
    if (IKyFormat* sheet = FindSheetFormat(m_formatLink)) sheet->removeDependent(self);
  }
  m_formatLink = id;
  if (id.IsNull()) return;
  if (IKyFormat* sheet = FindSheetFormat(id)) {
    sheet->addDependent(self);
    m_formatBounds = sheet->getBoundBlock();
    return;
  }
  MObjPtr<IKyDbObject> format(openDbObject(id), false);
  if (!format) return;
  format->addDependent(self);
  void* e = nullptr;
  if (SUCCEEDED(format->QueryInterface(IID_IKyDbEntity, &e)) && e) {
    static_cast<IKyDbEntity*>(e)->getBoundingBox(m_formatBounds);
    static_cast<IKyDbEntity*>(e)->Release();
  }
}

double CKyTText::GetTextHeight() {
  IKyEntityParams* p = PR();
  return p ? p->GetReal(TTP_TextHeight) : 0.0;
}

void CKyTText::SetTextHeight(double height) {
  if (IKyEntityParams* p = PR()) {
    if (height < 0.0001) p->Reset(TTP_ResetHeight);
    else p->SetReal(TTP_TextHeight, height);
  }
  Update();
}

int32_t CKyTText::GetTextOblique() {
  IKyEntityParams* p = PR();
  return p ? p->GetInt(TTP_TextOblique) : 0;
}

void CKyTText::SetTextOblique(int32_t degrees) {
  if (IKyEntityParams* p = PR()) p->SetInt(TTP_TextOblique, degrees);
  m_dirty = 1;
}

void CKyTText::SetOption(int32_t option) {
  writeEnabled();
  m_dirty = 1;
  m_option = option;
}

void CKyTText::SetPlacement(int32_t placement) {
  writeEnabled();
  m_placement = placement;
}

void CKyTText::ClearRegions() {
  m_regions.RemoveAll();
  m_regions.FreeExtra();
  ResetFragments();
}

int32_t CKyTText::GetRegion(int32_t index, KyGePoint3d& leftTop, KyGePoint3d& rightBottom) {
  if (index < 0 || index >= m_regions.GetSize()) return 0;
  leftTop = m_regions[index].leftTop;
  rightBottom = m_regions[index].rightBottom;
  return 1;
}

KyrStringW CKyTText::GetFragment(int32_t index) {
  if (index < 0 || index >= m_fragments.GetSize()) return KyrStringW();
  return m_fragments[index];
}

void CKyTText::ResetFragments() {
  m_fragments.RemoveAll();
  m_headerGap = 0.0;
  m_headerIndex = -1;
  m_hasHeader = 0;
}

HRESULT CKyTText::ShowObject(const kyrWorkID&) { return E_NOTIMPL; }
HRESULT CKyTText::ShowSpecificationItem(int32_t linkNumber) { return ShowSpecificationItemImpl(linkNumber); }

KyrStringW CKyTText::GetTextStyle() {
  IKyEntityParams* p = PR();
  return p ? p->GetString(TTP_TextStyle) : KyrStringW();
}

void CKyTText::SetTextStyle(const wchar_t* name) {
  if (IKyEntityParams* p = PR()) p->SetString(TTP_TextStyle, name);
  Update();
}

int32_t CKyTText::GetTextColor() {
  IKyEntityParams* p = PR();
  return p ? p->GetInt(TTP_TextColor) : 0;
}

void CKyTText::SetTextColor(int32_t color) {
  if (IKyEntityParams* p = PR()) p->SetInt(TTP_TextColor, color);
  m_dirty = 1;
}
