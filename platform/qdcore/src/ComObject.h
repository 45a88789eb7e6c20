// The reference counting and interface lookup shared by the core's objects (not installed).
#pragma once

#include "wincompat/kyrunknown.h"

namespace qd {

// Implements IUnknown for an object that answers one interface I with identifier iid.
template <class I, const IID& iid>
using ComObject = KyrUnknownImpl<I, iid>;

}  // namespace qd
