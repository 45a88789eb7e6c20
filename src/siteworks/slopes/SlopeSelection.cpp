// SwapEdgeFoot and ShowHideHorizontals: the user picks slopes, each one picked is changed.
#include "kytyp/IKyObjectsManager.h"
#include "module/SiteSlope.h"
#include "slopes/SlopeCommands.h"

namespace {
// Runs change on every slope the user selects; refreshes the drawing when one changed.
template <class Change>
void forSelectedSlopes(Change change) {
  if (!gpKyObjManager) return;
  kyrWorkIDArray ids;
  HRESULT hr = S_FALSE;
  while (ids.GetSize() == 0) {
    hr = gpKyObjManager->selectObjects(ids, 0, L"Select slopes:", &IID_IKyPPRSlope);
    if (FAILED(hr) || hr == S_FALSE) break;
  }
  bool changed = false;
  for (const kyrWorkID& id : ids) {
    IKyObject* object = gpKyObjManager->getObject(id);
    if (!object) continue;
    IKyPPRSlope* slope = nullptr;
    if (object->QueryInterface(IID_IKyPPRSlope, reinterpret_cast<void**>(&slope)) == S_OK && slope) {
      change(*slope);
      changed = true;
      slope->Release();
    }
    object->Release();
  }
  if (changed) gpKyObjManager->updateAll();
}
}  // namespace

void SwapEdgeFootCommand(void*) {
  forSelectedSlopes([](IKyPPRSlope& slope) { slope.SwapEdgeAndFoot(); });
}

void ShowHideHorizontalsCommand(void*) {
  forSelectedSlopes([](IKyPPRSlope& slope) { slope.SetShowHorizontals(!slope.GetShowHorizontals()); });
}
