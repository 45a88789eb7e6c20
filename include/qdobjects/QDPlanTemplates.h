// Helpers the plan interfaces' header gives every plan class: the layer colour of a template and the
// owner's entity interface.
#pragma once

#include "kytyp/IKyEntity.h"
#include "kytyp/IKyNativeGate.h"
#include "qdcore/QDTemplates.h"

// The "no colour" word: both colour properties are cleared.
inline constexpr uint32_t kQDNoLayerColor = 0xFA000000u;

// "LayerColorRGB" first, then "LayerColor" as the host's colour index when the host converts it.
inline int32_t putLayerColorProperty(ITemplate* tmpl, uint32_t color) {
  if (!tmpl) return 0;
  if (color == kQDNoLayerColor) {
    tmpl->setParameter(L"LayerColor", nullptr, 0);
    tmpl->setParameter(L"LayerColorRGB", nullptr, 0);
    return 0;
  }
  tmpl->setParameter(L"LayerColorRGB", &color, 4);
  const int32_t index = gpKyNativeGate ? gpKyNativeGate->rgbToColourIndex(COLORREF(color)) : -1;
  if (index >= 0) tmpl->setParameter(L"LayerColor", &index, 4);
  return 0;
}

// Our plan objects are their own drawing entities: the owner's entity interface is their own, with a
// reference for the caller.
inline HRESULT queryOwnerInterface(IKyEntity* entity, IKyEntity** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!entity) return E_POINTER;
  return entity->QueryInterface(IID_IKyEntity, reinterpret_cast<void**>(out));
}
