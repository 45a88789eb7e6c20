// The standard part's properties as the property browser sees them: its own fixed names and its
// script parameters of number and text kind.
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

#include "CKYRObject.h"
#include "partscript/CMNTAnalyzer.h"
#include "kytyp/IKyContext.h"
#include "kytyp/kyrDBBrowser.h"

bool gStdPartInternalProps = false;

namespace {

constexpr double kDegrees = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
const wchar_t* const kOrigin[3] = {L"Origin point X:", L"Origin point Y:", L"Origin point Z:"};
constexpr unsigned kOriginCaption[3] = {33106, 33107, 33146};

int originAxis(const wchar_t* name) {
  for (int i = 0; i < 3; ++i)
    if (std::wcscmp(name, kOrigin[i]) == 0) return i;
  return -1;
}

bool is(const wchar_t* name, const wchar_t* fixed) { return std::wcscmp(name, fixed) == 0; }

double coordinate(const KyGePoint3d& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

bool topOrBottom(uint32_t viewFlags) {
  return (viewFlags & (kViewTop | kViewBottom)) && CMNTAnalyzer::s_parentApplication == 2;
}

}  // namespace

HRESULT CKYRObject::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const NamedParserVal& v : m_params.m_values)
    if (v.m_Val.m_ValType == KYRNUM || v.m_Val.m_ValType == KYRSTR) names.Add(v.m_Name);
  for (const wchar_t* n : {kOrigin[0], kOrigin[1], kOrigin[2], L"KYRUID", L"DimScale", L"PrmCodes", L"ImplName"})
    names.Add(KyrStringW(n));
  if (!Has3dRepresentation()) {
    names.Add(KyrStringW(L"KyView"));
    names.Add(KyrStringW(L"UZRotate"));
  }
  return S_OK;
}

HRESULT CKYRObject::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  if (!name) return E_FAIL;
  if (is(name, L"Name") || is(name, L"Info")) {
    value = KYRVariant(m_strPartName);
    return S_OK;
  }
  if (const int axis = originAxis(name); axis >= 0) {
    value = KYRVariant(coordinate(m_pntOrigin, axis));
    return S_OK;
  }
  if (is(name, L"KYRUID")) {
    uint64_t bits = 0;
    std::memcpy(&bits, &m_rPartId, sizeof bits);
    wchar_t text[24];
    std::swprintf(text, 24, L"%llX", static_cast<unsigned long long>(bits));
    value = KYRVariant(text);
    return S_OK;
  }
  if (is(name, L"KyView")) {
    value = KYRVariant(int32_t(ViewBitToIndex(m_viewFlags)));
    return 0x4BA07;
  }
  if (is(name, L"UZRotate")) {
    const KyGeVector3d v = topOrBottom(m_viewFlags) ? m_vecPlane : m_vecDirection;
    value = KYRVariant(KyGeVector3d::kXAxis.angleTo(v, KyGeVector3d::kZAxis) * kDegrees);
    return S_OK;
  }
  if (is(name, L"ImplName")) {
    value = KYRVariant(m_strDesignName);
    return S_OK;
  }
  if (is(name, L"PrmCodes")) {
    std::wstring text;
    for (int32_t i = 0; i < m_tableRows.GetSize(); ++i) {
      if (i) text += L";";
      text += std::to_wstring(m_tableRows[i].m_table) + L":" + std::to_wstring(m_tableRows[i].m_row);
    }
    value = KYRVariant(text.c_str());
    return S_OK;
  }
  NamedParserVal p;
  if (!m_params.m_values.Find(name, p)) return E_FAIL;
  if (p.m_Val.m_ValType == KYRNUM) value = p.m_Val.m_Num == kyrUnknownVal ? KYRVariant(L"") : KYRVariant(p.m_Val.m_Num);
  else if (p.m_Val.m_ValType == KYRSTR) value = KYRVariant(p.m_Val.m_Str);
  return S_OK;
}

HRESULT CKYRObject::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  if (!name) return E_FAIL;
  NamedParserVal p;
  if (m_params.m_values.Find(name, p)) {
    NamedParserVal change;
    change.m_Name = name;
    if (p.m_Val.m_ValType == KYRNUM) change.m_Val.SetNumber(value.GetAsDouble());
    else if (p.m_Val.m_ValType == KYRSTR) change.m_Val.SetString(value.GetAsString());
    else change.m_Val.m_ValType = 0;
    // The caller learns whether the change was stored.
    return SetParameter(change);
  }
  if (const int axis = originAxis(name); axis >= 0) {
    KyGePoint3d to = m_pntOrigin;
    (axis == 0 ? to.x : axis == 1 ? to.y : to.z) = value.GetAsDouble();
    return transformBy(KyGeMatrix3d::translation(to - m_pntOrigin));
  }
  if (is(name, L"kyPreview")) {
    m_changeFlags |= 0x20;
    m_vecDirection = KyGeVector3d(1, 0, 0);
    m_vecPlane = KyGeVector3d(0, 1, 0);
    AdjustBasisToView(m_vecDirection, m_vecPlane, uint32_t(value.GetAsInt()) << 16);
    ApplyViewParams(nullptr);
    return S_OK;
  }
  if (is(name, L"KyView")) {
    writeEnabled();
    const int index = value.GetAsInt();
    if (index < 0 || index > 5) return E_FAIL;
    SetViewDirection(ViewIndexToBit(index));
    return S_OK;
  }
  if (is(name, L"UZRotate")) {
    writeEnabled();
    double angle = value.GetAsDouble() / kDegrees;
    while (angle > kPi) angle -= 2 * kPi;
    while (angle < -kPi) angle += 2 * kPi;
    KyGeVector3d x = KyGeVector3d::kXAxis;
    x.rotateBy(angle, KyGeVector3d::kZAxis);
    x.normalize();
    if (topOrBottom(m_viewFlags)) m_vecPlane = x;
    else m_vecDirection = x;
    m_changeFlags |= 0x2;
    KyrAnalyzerLease lease;
    if (lease->LoadObject(this, false)) TakeScriptResults(*lease);
    return S_OK;
  }
  if (is(name, L"PrmCodes")) return SetPrmCodes(value.GetAsString());
  if (is(name, L"KYRUID")) {
    // The library part, written as the hexadecimal bits of its id (as the property reads).
    const KyrStringW text = value.GetAsString();
    wchar_t* end = nullptr;
    const unsigned long long bits = std::wcstoull(text.c_str(), &end, 16);
    if (text.IsEmpty() || !end || *end) return E_FAIL;
    double id;
    std::memcpy(&id, &bits, sizeof id);
    return ChangePartId(id);
  }
  return E_FAIL;
}

HRESULT CKYRObject::SetPrmCodes(const KyrStringW& text) {
  writeEnabled();
  IDBElement* record = nullptr;
  const auto openRecord = [&]() -> IDBElement* {
    if (record || !gpKyContext) return record;
    if (IDBBrowser* db = gpKyContext->getStandardsDatabase()) {
      if (db->Open()) record = db->GetElement(0, m_rPartId, 4096);
      db->Release();
    }
    return record;
  };
  NamedParserValArray values;
  int counted = 0;
  HRESULT result = S_OK;
  const std::wstring all(text.c_str());
  size_t from = 0;
  while (from <= all.size() && result == S_OK) {
    const size_t end = all.find(L';', from);
    const std::wstring piece = all.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
    from = end == std::wstring::npos ? all.size() + 1 : end + 1;
    const size_t colon = piece.find(L':');
    if (colon == std::wstring::npos || piece.find(L':', colon + 1) != std::wstring::npos) continue;
    const int32_t table = int32_t(std::wcstol(piece.substr(0, colon).c_str(), nullptr, 10));
    const int32_t code = int32_t(std::wcstol(piece.substr(colon + 1).c_str(), nullptr, 10));
    if (!openRecord()) return E_FAIL;
    IDBTable* data = record->GetTable(1, table, 0);
    if (data && data->Load() != S_OK) {
      data->Release();
      data = nullptr;
    }
    if (!data) {
      result = E_FAIL;
      break;
    }
    const int row = data->GetRowIndex(code);
    const int columns = data->GetColumnCount();
    if (row < 0 || columns < 1) {
      data->Release();
      result = E_FAIL;
      break;
    }
    for (int c = 0; c < columns; ++c) {
      ParserVal v;
      const int type = data->GetColumnType(c);
      if (type == 1 || type == 2) v.SetNumber(data->GetNumber(row, c));
      else if (type == 3) v.SetString(data->GetText(row, c));
      else v.m_ValType = 0;
      values.Add(NamedParserVal(data->GetColumnName(c), v));
    }
    data->Release();
    SetTableRow(table, code);
    ++counted;
  }
  if (record) record->Release();
  if (result != S_OK) return result;
  if (counted == 0) return E_FAIL;
  KyrAnalyzerLease lease;
  CMNTAnalyzer& a = *lease;
  if (!a.LoadObject(this, false)) return E_FAIL;
  a.SetNamePrefix(L"new.");
  a.CMAnalyzer::SetVariables(values);
  gCacheManager.LoadChildParams(this, a);
  // The prefix goes before the run, as in every other change: the script's own names stay its own.
  a.SetNamePrefix(L"");
  a.SetAction(L"OnChangeParameters");
  a.Execute();
  a.StoreObjectVars(this);
  ReadPartName(a);
  a.ResetVariables();
  return S_OK;
}

HRESULT CKYRObject::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  if (!name) return E_FAIL;
  if (const int axis = originAxis(name); axis >= 0) {
    info.m_sCaption = KyParserString(kOriginCaption[axis]);
    info.m_sCategory = info.m_sCaption;
    return S_OK;
  }
  const int32_t hidden = gStdPartInternalProps ? 0 : 0x2;
  if (is(name, L"KYRUID") || is(name, L"PrmCodes")) {
    info.m_nFlags |= hidden;
    return S_OK;
  }
  if (is(name, L"ImplName")) {
    info.m_nFlags |= hidden | 0x1;
    return S_OK;
  }
  if (is(name, L"KyView")) {
    info.m_nKind = 23;
    info.m_sCaption = KyParserString(32957);
    KyrStringArray captions;
    for (int i = 0; i < 6; ++i) captions.Add(ViewBitToCaption(ViewIndexToBit(i)));
    info.m_vChoices = KYRVariant(captions);
    return S_OK;
  }
  if (is(name, L"UZRotate")) {
    info.m_sCaption = KyParserString(33163);
    return S_OK;
  }
  NamedParserVal p;
  if (!m_params.m_values.Find(name, p)) return E_FAIL;
  if (m_changeable.GetSize() > 0) {
    bool listed = false;
    for (const KyrStringW& n : m_changeable) listed = listed || n == KyrStringW(name);
    info.m_nFlags = listed ? 0 : 1;
  } else {
    info.m_nFlags = IsDescriptiveParamName(name) ? 1 : 0;
  }
  info.m_sCaption = gCacheManager.GetParamCaption(*this, name);
  info.m_sCategory = info.m_sCaption;
  if (!gStdPartInternalProps &&
      (info.m_sCategory == KyrStringW(L"hidden") || is(name, L"strTheName") || is(name, L"strTheType") ||
       is(name, L"strTheSubType")))
    info.m_nFlags |= 0x2;
  if (!(info.m_nFlags & 0x3)) info.m_nFlags |= 0x10;
  return S_OK;
}
