// The runtime's file version, which the loader checks before it starts the platform.
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);
