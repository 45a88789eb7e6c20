// The platform's data library: loaded once at start-up so that its data stays mapped.
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);
