// The host program's file version.
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);
