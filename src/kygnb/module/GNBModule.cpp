// The drilling module's start and stop.
#include "GNBModule.h"

#include "dialogs/CKyGNBEditManager.h"
#include "objects/grid/CKyGNBGrid.h"
#include "CKyGNBManager.h"
#include "objects/profile/CKyGNBProfile.h"
#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "commands/GNBCommands.h"
#include "GNBServices.h"
#include "GNBStrings.h"
#include "kytyp/IKyContext.h"

void GNBModuleInit() {
  GNBRegisterStrings();
  GNBRegisterObjectStrings();
  GNBResetTimer();
  GNBRegisterGridClass();
  GNBRegisterProfileClass();
  GNBRegisterUtilityLinesClass();
  GNBRegisterTraceClass();
  GNBRegisterEditController();
  GNBRegisterCommands();
  if (gpKyContext) gpKyContext->AttachEventsSink(&g_GNBManager, 0);
  g_GNBManager.LoadDefaults();
}

void GNBModuleUnInit() {
  if (gpKyContext) gpKyContext->DetachEventsSink(&g_GNBManager, 0);
  GNBUnregisterCommands();
}
