// The context export of KyrnCtl: the loader finds it by name in the loaded library.
#pragma once

struct IKyContext;

// Operations of the answer in order, as the loader calls them: product kind, product flags,
// product title(0).
extern "C" IKyContext* KYR_GetContext();
