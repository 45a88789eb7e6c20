// Templates of the document's libraries: one list of all of them, and the search by name or identifier
// across the libraries in their list order.
#include <functional>

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyNativeGate.h"
#include "manager/QDManager.h"
#include "qdcore/QDStorages.h"
#include "qdcore/QDTemplates.h"
#include "module/Held.h"

namespace {
// Calls visit for each item of the document's library list that is a library, until it answers true.
void forEachLibrary(IQDManager& manager, IKyDocument* doc, const std::function<bool(ITemplatesLibrary*)>& visit) {
  CoreRef<IMList> libraries(manager.GetTemplateLibraries(doc));
  if (!libraries.p) return;
  for (int i = 0; i < libraries->count(); ++i) {
    auto* item = static_cast<IUnknown*>(libraries->getAt(i));
    ITemplatesLibrary* library = nullptr;
    if (!item || FAILED(item->QueryInterface(IID_ITemplatesLibrary, reinterpret_cast<void**>(&library))) || !library)
      continue;
    const bool done = visit(library);
    library->Release();
    if (done) return;
  }
}
}  // namespace

IMList* QDManager::GetAllTemplates(IKyDocument* doc) {
  IMList* all = CreateList();
  forEachLibrary(*this, doc, [&](ITemplatesLibrary* library) {
    for (int t = 0; t < library->getTemplateCount(); ++t) {
      // The list holds what the library keeps alive; it owns nothing.
      if (ITemplate* tmpl = library->getTemplate(t)) {
        all->add(tmpl);
        tmpl->Release();
      }
    }
    return false;
  });
  return all;
}

ITemplate* QDManager::FindTemplateByName(const wchar_t* name, IKyDocument* doc) {
  if (!name || !*name) return nullptr;
  ITemplate* found = nullptr;
  forEachLibrary(*this, doc, [&](ITemplatesLibrary* library) { return (found = library->findTemplate(name)) != nullptr; });
  return found;
}

ITemplate* QDManager::FindTemplateById(const wchar_t* id, IKyDocument* doc) {
  if (!id) return nullptr;
  ITemplate* found = nullptr;
  forEachLibrary(*this, doc, [&](ITemplatesLibrary* library) {
    for (int t = 0; t < library->getTemplateCount() && !found; ++t) {
      ITemplate* tmpl = library->getTemplate(t);
      if (tmpl && tmpl->getIdText() == id)
        found = tmpl;
      else if (tmpl)
        tmpl->Release();
    }
    return found != nullptr;
  });
  return found;
}

HRESULT QDManager::GetTemplateLayerColor(ITemplate* tmpl, uint32_t& colour) {
  if (!tmpl) return E_POINTER;
  uint32_t value = 0, size = sizeof(value);
  if (tmpl->getParameter(L"LayerColorRGB", &value, &size) == 0 && size == sizeof(value)) {
    colour = value;
    return S_OK;
  }
  size = sizeof(value);
  const long hr = tmpl->getParameter(L"LayerColor", &value, &size);
  if (hr == 0 && size == sizeof(value))
    colour = gpKyNativeGate ? uint32_t(gpKyNativeGate->colourIndexToRgb(int32_t(value))) : value;
  return hr == 0 && size != sizeof(value) ? E_FAIL : hr;
}
