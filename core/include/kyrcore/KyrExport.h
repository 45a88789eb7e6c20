// The mark of a module's exported entry points: C names, visible to the loader that binds them by name.
#pragma once

#define KYR_EXPORT extern "C" __attribute__((visibility("default")))
