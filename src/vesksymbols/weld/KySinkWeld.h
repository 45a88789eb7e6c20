// The placement of weld seams: the weld's settings, the type remembered from the last placement
// (also between runs, as "LastWeldType"), the type dialog before the first point, and one side
// flag per vertex when the path is complete.
#pragma once

#include "polyline/KySinkPolylineBasedEntity.h"
#include "weld/KyWeld.h"

class CKySinkWeld : public CKySinkPolylineBasedEntity {
 public:
  HRESULT OnStart(IKyPolylineBasedEntity* symbol) override;
  HRESULT OnFinish(IKyPolylineBasedEntity* symbol) override;
};

// The command procedure of "weld".
void WeldCommand();
// The weld type offered to the next new weld back to 1, as a module start does.
void ResetLastWeldType();
// S_OK when "weld" was registered, S_FALSE when the platform refused it.
HRESULT RegisterWeldCommand();
void UnregisterWeldCommand();
