// The module's entry points, called by the core loader.
#include "wincompat.h"

extern "C" __attribute__((visibility("default"))) HRESULT KYRInit() { return S_OK; }
extern "C" __attribute__((visibility("default"))) HRESULT KYRUnInit() { return S_OK; }
