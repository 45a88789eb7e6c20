// The module's shared services: texts, units, project synchronisation, layer test, same-ray test
// and the guarded visual-style functions.
#include "module/SiteUtils.h"

#include <cmath>
#include <string>

#include "kytyp/IKyDocument.h"
#include "kyui/kyui.h"
#include "module/SiteModule.h"

KyrStringW& LoadResString(KyrStringW& text, UINT id) {
  KyrResourceScope scope(kSiteModule);
  std::wstring loaded;
  kyUiLoadString(id, &loaded);
  text = loaded.c_str();
  return text;
}

KyrStringW LoadResString(UINT id) {
  KyrStringW text;
  return LoadResString(text, id);
}

namespace {
// The first letter of string 5333 (metres), a blank when it is empty.
wchar_t unitLetter() {
  const KyrStringW m = LoadResString(5333);
  return m.IsEmpty() ? L' ' : m.c_str()[0];
}

KyrStringW format(const wchar_t* pattern, wchar_t a, wchar_t b = 0) {
  KyrStringW text;
  text.Format(pattern, a, b);
  return text;
}
}  // namespace

KyrStringW& GetMeasureUnitText(KyrStringW& text, int32_t code) {
  const wchar_t m = unitLetter();
  switch (code) {
    case 1: text = L"%"; break;
    case 2: text = format(L"%c", m); break;
    case 3: text = format(L"%c2", m); break;
    case 4: text = format(L"%c3", m); break;
    case 5: text = format(L"%c3/%c", m, m); break;
    case 6: text = format(L"%c%c", m, m); break;
    case 7: text = format(L"%c%c2", m, m); break;
    case 8: LoadResString(text, 5361); break;
    case 9: text.Format(L"%s/%c", LoadResString(5361).c_str(), m); break;
    case 10: LoadResString(text, 5373); break;
    case 11: LoadResString(text, 5374); break;
    case 12: LoadResString(text, 33001); break;
    case 13: text = (std::wstring(LoadResString(33002).c_str()) + LoadResString(33001).c_str()).c_str(); break;
    case 14: LoadResString(text, 33116); break;
    default: text.Empty(); break;
  }
  return text;
}

KyrStringW& GetMeasureUnitSuffix(KyrStringW& text, int32_t code, unsigned char comma) {
  KyrStringW unit;
  GetMeasureUnitText(unit, code);
  text = comma ? (std::wstring(L", ") + unit.c_str()).c_str() : unit.c_str();
  return text;
}

int32_t UnitCodeFromFactor(double factor) {
  if (factor >= 1.0 - 1e-4 && factor <= 1.0 + 1e-4) return 6;
  if (factor >= 1000.0 - 1e-4 && factor <= 1000.0 + 1e-4) return 2;
  return 0;
}

int CKyProjectTool::SyncActiveDocument(CKyProjectTool* tool) {
  if (!tool) return 0;
  tool->Close();
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  return doc && tool->IsProjectReady(doc) ? 1 : 0;
}

bool IsLayerLocked(const wchar_t* layer) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  if (!doc) return true;
  if (doc->isOwnSpace()) return doc->IsLayerLocked(layer);
  IKyDocument* space = doc->getCurrentSpace();
  return space ? space->IsLayerLocked(layer) : doc->IsLayerLocked(layer);
}

bool DirectionsDiffer(const KyGePoint3d& p, const KyGePoint3d& q, const KyGePoint3d& r) {
  const double toQ = std::atan2(q.y - r.y, q.x - r.x);
  const double toP = std::atan2(p.y - r.y, p.x - r.x);
  return std::fabs(toQ - toP) > 1e-4;
}

// ---- visual-style functions ----
namespace {
// Bound on first call, once, also when the look-up fails.
template <class Fn>
Fn bindOnce(bool& bound, void*& address, const char* name) {
  if (!bound) {
    bound = true;
    HMODULE library = LoadLibraryW(L"uxtheme.dll");
    address = library ? GetProcAddress(library, name) : nullptr;
  }
  return reinterpret_cast<Fn>(address);
}

struct LateBound {
  bool bound = false;
  void* address = nullptr;
};
LateBound g_paintInit, g_paintUnInit, g_beginAnimation, g_endAnimation, g_stopAnimations, g_renderAnimation;
}  // namespace

int UxIsThemeActive() {
  auto fn = reinterpret_cast<BOOL (*)()>(gUxThemeFunctions[0]);
  return fn ? fn() : 0;
}

HRESULT UxBufferedPaintInit() {
  auto fn = bindOnce<HRESULT (*)()>(g_paintInit.bound, g_paintInit.address, "BufferedPaintInit");
  return fn ? fn() : E_FAIL;
}

HRESULT UxBufferedPaintUnInit() {
  auto fn = bindOnce<HRESULT (*)()>(g_paintUnInit.bound, g_paintUnInit.address, "BufferedPaintUnInit");
  return fn ? fn() : E_FAIL;
}

void* UxBeginBufferedAnimation(void* window, void* targetDc, const void* rect, int format, void* paintParams,
                               void* animationParams, void** fromDc, void** toDc) {
  if (fromDc) *fromDc = nullptr;
  if (toDc) *toDc = nullptr;
  using Fn = void* (*)(void*, void*, const void*, int, void*, void*, void**, void**);
  auto fn = bindOnce<Fn>(g_beginAnimation.bound, g_beginAnimation.address, "BeginBufferedAnimation");
  return fn ? fn(window, targetDc, rect, format, paintParams, animationParams, fromDc, toDc) : nullptr;
}

HRESULT UxEndBufferedAnimation(void* animation, BOOL updateTarget) {
  auto fn = bindOnce<HRESULT (*)(void*, BOOL)>(g_endAnimation.bound, g_endAnimation.address, "EndBufferedAnimation");
  return fn ? fn(animation, updateTarget) : E_FAIL;
}

HRESULT UxBufferedPaintStopAllAnimations(void* window) {
  auto fn = bindOnce<HRESULT (*)(void*)>(g_stopAnimations.bound, g_stopAnimations.address,
                                         "BufferedPaintStopAllAnimations");
  return fn ? fn(window) : E_FAIL;
}

BOOL UxBufferedPaintRenderAnimation(void* window, void* targetDc) {
  auto fn = bindOnce<BOOL (*)(void*, void*)>(g_renderAnimation.bound, g_renderAnimation.address,
                                             "BufferedPaintRenderAnimation");
  return fn ? fn(window, targetDc) : FALSE;
}
