// The objects manager pointer; null until the platform's managers install theirs.
#include "kytyp/IKyObjectsManager.h"

IKyObjectsManager* gpKyObjManager = nullptr;
