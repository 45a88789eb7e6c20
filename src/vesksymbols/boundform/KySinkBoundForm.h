// The placement of bound forms: the type question, the main sizes remembered between placements,
// the waterproofing's fillet radius, the form's settings and its dialog at the end.
#pragma once

#include "boundform/KyBoundForm.h"
#include "polyline/KySinkPolylineBasedEntity.h"

class CKySinkBoundForm : public CKySinkPolylineBasedEntity {
 public:
  // 0 asks for the type; 1..5 places that type.
  int32_t m_nKind = 0;

  HRESULT OnStart(IKyPolylineBasedEntity* symbol) override;
  HRESULT OnFinish(IKyPolylineBasedEntity* symbol) override;

 private:
  HRESULT askType();
  HRESULT askSizes(IKyBoundForm* form);
};

// The command procedure of the six bound-form commands: kind 0 ("bform") to 5 ("gborder").
void BoundFormCommand(int32_t kind);
// Forgets the sizes remembered between placements, as a module start does.
void ResetBoundFormMemory();
// The six commands "bform", "dband", "hisol", "wisol", "bhatch" and "gborder" with the platform:
// S_OK when at least one of them was registered, S_FALSE when all were refused.
HRESULT RegisterBoundFormCommands();
void UnregisterBoundFormCommands();
