// "ArDArray": the "Array on area" dialog, which this build of the module does not hold yet.
#include "kytyp/IKyNotificator.h"
#include "module/ArraysModule.h"
#include "module/ArraysResources.h"

void AreaArrayDialogCommand(void*) {
  if (gpKyNotificator) gpKyNotificator->Notify(LoadResString(IDS_AREA_DIALOG_MISSING).c_str(), 1, 0, nullptr, nullptr);
}
