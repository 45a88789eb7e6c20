// The placement sinks of the drilling objects.
#include "GNBPlaceSinks.h"

#include <cwchar>

#include "objects/grid/CKyGNBGrid.h"
#include "module/CKyGNBManager.h"
#include "objects/profile/CKyGNBProfile.h"
#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNotificator.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"
#include "kyui/kyui_resources.h"

namespace {
constexpr DWORD kMask = 0x7FFF03;
constexpr int32_t kSpline = 2048;
constexpr int32_t kArc = 256;
constexpr int kUndo = 10;
constexpr int kPolyline = 1;
constexpr int kSplineKeyword = 2;

IEntityMonitor* takeMonitor(IUniEntMonitorSink* sink, IKyObject* own) {
  IEntityMonitor* monitor = gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr;
  if (!monitor) return nullptr;
  KyEntityMonitorParams params;
  params.m_bFlag2 = 0;
  monitor->Init(sink, params);
  kyrWorkIDArray ids;
  if (own) ids.Add(own->ID());
  monitor->SetOwnObjects(ids);
  return monitor;
}

void showOutside() {
  if (gpKyNotificator) gpKyNotificator->Notify(LoadModuleText(IDS_GNB_OUTSIDE_GRID).c_str(), 4, 0, nullptr, nullptr);
}

// A number with '.' or ',' as its decimal separator; false for anything else.
bool readNumber(std::wstring text, double& value) {
  for (auto& c : text)
    if (c == L',') c = L'.';
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(text.c_str() + first, &end);
  while (end && (*end == L' ' || *end == L'\t')) ++end;
  return end && *end == 0 && end != text.c_str() + first && std::isfinite(value);
}
}  // namespace

CGNBPlaceSinkBase::~CGNBPlaceSinkBase() {
  if (m_monitor) m_monitor->Release();
}

HRESULT CGNBPlaceSinkBase::startMonitor(IKyObject* own) {
  m_monitor = takeMonitor(this, own);
  return m_monitor ? S_OK : E_FAIL;
}

kyrWorkID CGNBPlaceSinkBase::FindGridAt(const KyGePoint3d& point) {
  if (m_grids.GetSize() == 0 && gpKyObjManager) {
    KyObjectFilter filter;
    filter.m_mode = 40;
    filter.m_classes.Add(IID_IKyGNBGrid);
    gpKyObjManager->getObjectsByFilter(m_grids, filter);
  }
  for (int i = 0; i < m_grids.GetSize(); ++i) {
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(m_grids[i]) : nullptr, false);
    IKyGNBGrid* grid = GNBFace<IKyGNBGrid>(object.p, IID_IKyGNBGrid);
    if (!grid) continue;
    KyGePoint3d a, b;
    if (FAILED(grid->GetExtents(a, b, true))) continue;
    constexpr double tol = 1e-4;
    if (point.x >= std::min(a.x, b.x) - tol && point.x <= std::max(a.x, b.x) + tol &&
        point.y >= std::min(a.y, b.y) - tol && point.y <= std::max(a.y, b.y) + tol)
      return m_grids[i];
  }
  return kyrWorkID();
}

bool CGNBPlaceSinkBase::typedPoint(const kyrWorkID& gridId, const std::wstring& text, KyGePoint3d& drawingPoint) {
  const size_t comma = text.find(L',');
  if (comma == std::wstring::npos || text.find(L',', comma + 1) != std::wstring::npos) return false;
  double x = 0.0, h = 0.0;
  if (!readNumber(text.substr(0, comma), x) || !readNumber(text.substr(comma + 1), h)) return false;
  MObjPtr<IKyObject> object(gpKyObjManager && !gridId.IsNull() ? gpKyObjManager->getObject(gridId) : nullptr, false);
  IKyGNBGrid* grid = GNBFace<IKyGNBGrid>(object.p, IID_IKyGNBGrid);
  if (!grid) return false;
  KyGePoint3d relative;
  if (FAILED(grid->ConvertCoordinates(relative, KyGePoint3d(x, 0.0, h), 4))) return false;
  return SUCCEEDED(grid->ProfileToWorld(drawingPoint, relative, true));
}

HRESULT CGNBPlaceSinkBase::getEntity(const wchar_t* prompt, KyPickResult& pick, int& keyword, std::wstring& text) {
  keyword = -1;
  text.clear();
  HRESULT hr = m_monitor->GetEntity(prompt, kMask, pick);
  if (hr == KYR_S_KEYWORD) {
    m_monitor->GetCommand(keyword, &text);
    // Free text stands where a pick would: the point stays at the cursor.
    if (keyword == -1) hr = S_OK;
  }
  return hr;
}

// ---- grid ----
CGridPlaceSink::~CGridPlaceSink() {
  if (m_monitor) m_monitor->Release();
}

void CGridPlaceSink::ActiveEnt(KyPickResult& pick, bool&) {
  if (!m_grid) return;
  m_grid->writeEnabled();
  m_grid->SetOrigin(pick.m_point);
}

HRESULT CGridPlaceSink::Run() {
  RETERRIF(!m_grid, E_POINTER);
  m_monitor = takeMonitor(this, m_grid);
  RETERRIF(!m_monitor, E_FAIL);
  KyPickResult pick;
  pick.m_geometry = KyrEntityGeometry();
  const HRESULT hr = m_monitor->GetEntity(LoadModuleText(IDS_GNB_SELECT_ORIGIN).c_str(), kMask, pick);
  if (hr >= 0) {
    GNBReportEntryArray rows;
    g_GNBManager.GetDefaultReportEntries(rows);
    m_grid->SetReportRows(rows);
  }
  return hr;
}

// ---- ground profile ----
void CProfilePlaceSink::ActiveEnt(KyPickResult& pick, bool&) {
  auto& points = m_profile->DrawPoints();
  m_profile->writeEnabled();
  if (points.GetSize() > 0) points[points.GetSize() - 1] = pick.m_point;
  m_profile->SyncPoints(true);
  track(pick.m_point);
}

HRESULT CProfilePlaceSink::Run() {
  RETERRIF(!m_profile, E_POINTER);
  ERRRET2(startMonitor(m_profile));
  m_profile->State() |= CKyGNBProfile::kDetached;
  auto& points = m_profile->DrawPoints();
  const KyrStringW prompt = LoadModuleText(IDS_GNB_SELECT_ORIGIN);
  const std::wstring keywords = std::wstring(L"1;100;") + LoadModuleText(IDS_GNB_KW_UNDO).c_str();
  KyPickResult pick;
  HRESULT hr = S_OK;
  do {
    pick.m_geometry = KyrEntityGeometry();
    const int n = points.GetSize();
    if (n < 2) {
      m_monitor->SetCommands(0, nullptr);
    } else {
      m_monitor->SetCommands(0, keywords.c_str());
      pick.m_geometry.setPoint(points[n - 1]);
    }
    points.Add(KyGePoint3d());
    int keyword = -1;
    std::wstring text;
    hr = getEntity(prompt.c_str(), pick, keyword, text);
    if (hr == KYR_S_KEYWORD) {
      if (keyword == kUndo) {
        m_profile->writeEnabled();
        points.RemoveAt(points.GetSize() - 1);
        if (points.GetSize() > 0) points.RemoveAt(points.GetSize() - 1);
        m_profile->SyncPoints(true);
        hr = S_OK;
      } else {
        m_profile->writeEnabled();
        points.RemoveAt(points.GetSize() - 1);
      }
    } else if (hr == S_OK) {
      // Typed text leaves the point where the cursor is.
      if (!text.empty()) points[points.GetSize() - 1] = m_current;
      if (!text.empty() && m_profile->GetGridID().IsNull()) m_profile->AttachToGrid(FindGridAt(m_previous), 0);
      if (m_profile->GetGridID().IsNull()) m_profile->AttachToGrid(FindGridAt(points[points.GetSize() - 1]), 0);
      if (m_profile->GetGridID().IsNull()) {
        showOutside();
        m_profile->writeEnabled();
        points.RemoveAt(points.GetSize() - 1);
      } else if (!text.empty()) {
        KyGePoint3d at;
        if (typedPoint(m_profile->GetGridID(), text, at)) {
          m_profile->writeEnabled();
          points[points.GetSize() - 1] = at;
          m_profile->SyncPoints(true);
        }
      }
    } else {
      m_profile->writeEnabled();
      points.RemoveAt(points.GetSize() - 1);
    }
  } while (hr == S_OK);
  hr = points.GetSize() < 2 ? E_FAIL : S_OK;
  m_profile->State() &= ~CKyGNBProfile::kDetached;
  if (hr == S_OK) m_profile->SyncPoints(true);
  return hr;
}

// ---- trace ----
void CTracePlaceSink::ActiveEnt(KyPickResult& pick, bool&) {
  auto& vertices = m_trace->Vertices();
  m_trace->writeEnabled();
  if (vertices.GetSize() > 0) vertices[vertices.GetSize() - 1].drawPoint = pick.m_point;
  m_trace->State() |= CKyGNBTrace::kRebuild;
  m_trace->SyncPoints(true);
  track(pick.m_point);
}

HRESULT CTracePlaceSink::Run() {
  RETERRIF(!m_trace, E_POINTER);
  ERRRET2(startMonitor(m_trace));
  m_trace->State() |= CKyGNBTrace::kDetached;
  auto& vertices = m_trace->Vertices();
  const KyrStringW prompt = LoadModuleText(IDS_GNB_SELECT_ORIGIN);
  int32_t kind = kSpline;
  KyPickResult pick;
  HRESULT hr = S_OK;
  auto dropLast = [&] {
    m_trace->writeEnabled();
    if (vertices.GetSize() > 0) vertices.RemoveAt(vertices.GetSize() - 1);
    m_trace->State() |= CKyGNBTrace::kRebuild;
  };
  do {
    pick.m_geometry = KyrEntityGeometry();
    std::wstring keywords(L"1;100;");
    const int n = vertices.GetSize();
    if (n > 1) pick.m_geometry.setPoint(vertices[n - 1].drawPoint);
    if (n >= 1) {
      if (vertices[n - 1].kind == kSpline) keywords += LoadModuleText(IDS_GNB_KW_POLYLINE).c_str();
      else if (vertices[n - 1].kind == kArc) keywords += LoadModuleText(IDS_GNB_KW_SPLINE).c_str();
    }
    GNBTraceVertex vertex;
    vertex.kind = kind;
    vertex.mark = -1;
    vertices.Add(vertex);
    if (vertices.GetSize() > 2) keywords += LoadModuleText(IDS_GNB_KW_UNDO).c_str();
    m_monitor->SetCommands(0, keywords.c_str());
    int keyword = -1;
    std::wstring text;
    hr = getEntity(prompt.c_str(), pick, keyword, text);
    if (hr == KYR_S_KEYWORD) {
      if (keyword == kUndo) {
        dropLast();
        dropLast();
      } else if (keyword == kPolyline || keyword == kSplineKeyword) {
        dropLast();
        kind = keyword == kPolyline ? kArc : kSpline;
        if (vertices.GetSize() == 1) vertices[0].kind = kind;
      } else {
        dropLast();
        break;
      }
      m_trace->SyncPoints(true);
      hr = S_OK;
    } else if (hr == S_OK) {
      if (!text.empty()) vertices[vertices.GetSize() - 1].drawPoint = m_current;
      if (!text.empty() && m_trace->GetGridID().IsNull()) m_trace->AttachToGrid(FindGridAt(m_previous), 0);
      if (m_trace->GetGridID().IsNull())
        m_trace->AttachToGrid(FindGridAt(vertices[vertices.GetSize() - 1].drawPoint), 0);
      if (m_trace->GetGridID().IsNull()) {
        showOutside();
        dropLast();
      } else if (!text.empty()) {
        KyGePoint3d at;
        if (typedPoint(m_trace->GetGridID(), text, at)) {
          m_trace->writeEnabled();
          vertices[vertices.GetSize() - 1].drawPoint = at;
          m_trace->State() |= CKyGNBTrace::kRebuild;
          m_trace->SyncPoints(true);
        }
      }
    } else {
      dropLast();
    }
  } while (hr == S_OK);
  hr = vertices.GetSize() < 2 ? E_FAIL : S_OK;
  m_trace->State() &= ~CKyGNBTrace::kDetached;
  if (hr == S_OK) {
    m_trace->SyncPoints(true);
    const int n = vertices.GetSize();
    // A trace always runs towards growing X.
    if (vertices[n - 1].point.x < vertices[0].point.x) {
      m_trace->writeEnabled();
      for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(vertices[i], vertices[j]);
      m_trace->State() |= CKyGNBTrace::kRebuild;
    }
    m_trace->SyncPoints(true);
  }
  return hr;
}

// ---- utility line ----
void CKyGNBULPlaceSink::ActiveEnt(KyPickResult& pick, bool&) {
  m_line->writeEnabled();
  m_line->DrawPoint() = pick.m_point;
  track(pick.m_point);
}

// The type and form of the line chosen from a menu that marks the current ones.
void CKyGNBULPlaceSink::chooseParameters() {
  enum : UINT { kFirstForm = 101, kSecondForm = 102 };
  KyPropertyInfo typeInfo, formInfo;
  m_line->getPropertyInfo(L"ULType", typeInfo, 0);
  m_line->getPropertyInfo(L"Form", formInfo, 0);
  KYRVariant current, form;
  m_line->GetProperty(L"ULType", current);
  m_line->GetProperty(L"Form", form);
  const KyrStringArray& types = typeInfo.m_vChoices.GetStringArray();
  const KyrStringArray& forms = formInfo.m_vChoices.GetStringArray();
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < types.GetSize(); ++i)
    menu.AppendMenu(MF_STRING | (types[i] == current.GetAsString() ? MF_CHECKED : 0), UINT(i + 1), types[i].c_str());
  menu.AppendMenu(MF_SEPARATOR);
  const bool second = form.GetAsInt() == 1;
  if (forms.GetSize() >= 2) {
    menu.AppendMenu(MF_STRING | (second ? 0 : MF_CHECKED), kFirstForm, forms[0].c_str());
    menu.AppendMenu(MF_STRING | (second ? MF_CHECKED : 0), kSecondForm, forms[1].c_str());
  }
  const UINT chosen = UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr));
  if (chosen == kFirstForm || chosen == kSecondForm) {
    m_line->SetProperty(L"Form", KYRVariant(int32_t(chosen == kSecondForm ? 1 : 0)));
  } else if (chosen >= 1 && int(chosen) <= types.GetSize()) {
    m_line->SetProperty(L"ULType", KYRVariant(types[int(chosen) - 1]));
  } else {
    return;
  }
  if (IKyDbObject* db = m_line->getDbObject()) db->update();
}

bool CKyGNBULPlaceSink::OnContextMenuCommand(DWORD command, const wchar_t* text) {
  if (command == kParametersKeyword) {
    chooseParameters();
    return true;
  }
  if (text && iswalpha(text[0])) {
    m_line->SetProperty(L"ULType", KYRVariant(KyrStringW(text)));
    return true;
  }
  return false;
}

HRESULT CKyGNBULPlaceSink::Run() {
  RETERRIF(!m_line, E_POINTER);
  ERRRET2(startMonitor(m_line));
  m_line->State() |= CKyGNBUtilityLines::kPlacing;
  const KyrStringW prompt = LoadModuleText(IDS_GNB_SELECT_UL);
  const std::wstring keywords = std::wstring(L"1;5;") + LoadModuleText(IDS_GNB_KW_PARAMETERS).c_str();
  KyPickResult pick;
  HRESULT hr = S_OK;
  do {
    pick.m_geometry = KyrEntityGeometry();
    m_monitor->SetCommands(0, keywords.c_str());
    int keyword = -1;
    std::wstring text;
    hr = getEntity(prompt.c_str(), pick, keyword, text);
    // The menu belongs to the pick: after it the same point is asked for again.
    while (hr == KYR_S_KEYWORD && keyword == kParametersKeyword) {
      OnContextMenuCommand(DWORD(keyword), text.c_str());
      m_monitor->SetCommands(0, keywords.c_str());
      hr = getEntity(prompt.c_str(), pick, keyword, text);
    }
    if (hr != S_OK) break;
    if (!text.empty() && m_line->GetGridID().IsNull()) m_line->AttachToGrid(FindGridAt(m_previous), 0);
    m_line->AttachToGrid(FindGridAt(m_line->DrawPoint()), 0);
    if (m_line->GetGridID().IsNull()) {
      showOutside();
    } else if (!text.empty()) {
      KyGePoint3d at;
      if (typedPoint(m_line->GetGridID(), text, at)) {
        m_line->writeEnabled();
        m_line->DrawPoint() = at;
        m_line->SyncPoint(true);
      }
    }
  } while (m_line->GetGridID().IsNull());
  m_line->State() &= ~CKyGNBUtilityLines::kPlacing;
  if (hr == S_OK) m_line->SyncPoint(true);
  return hr;
}

void GNBRegisterPlacementStrings() {
  kyUiRegisterStrings(kGNBModule,
                      {
                          {IDS_GNB_SELECT_ORIGIN, {L"Select origin", L"Укажите начало", L"Seleccione el origen"}},
                          {IDS_GNB_SELECT_TO_CONNECT,
                           {L"Select %s to connect", L"Укажите %s для связи", L"Seleccione %s para conectar"}},
                          {IDS_GNB_KW_POLYLINE, {L"1\nPolyline\nPolylne;", L"1\nПолилиния\nPolylne;", L"1\nPolilínea\nPolylne;"}},
                          {IDS_GNB_KW_SPLINE, {L"2\nSpline\nSpline;", L"2\nСплайн\nSpline;", L"2\nSpline\nSpline;"}},
                          {IDS_GNB_KW_UNDO, {L"10\nUndo\nUndo;", L"10\nОтменить\nUndo;", L"10\nDeshacer\nUndo;"}},
                          {IDS_GNB_OUTSIDE_GRID,
                           {L"Point outside the boundaries of the profile", L"Точка вне границ профиля",
                            L"Punto fuera de los límites del perfil"}},
                          {IDS_GNB_KW_PARAMETERS,
                           {L"5\nParameters\nParameters;", L"5\nПараметры\nParameters;", L"5\nParámetros\nParameters;"}},
                          {IDS_GNB_SELECT_UL,
                           {L"Select origin (enter string for utility line type)",
                            L"Укажите начало (введите строку для типа коммуникации)",
                            L"Seleccione el origen (escriba el tipo de la línea de servicio)"}},
                      });
}
