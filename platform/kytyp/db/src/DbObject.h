// The reference counting and interface query shared by the standards database objects.
#pragma once

#include "wincompat/kyrunknown.h"

namespace kyr::db {

// I is the one interface the object implements.
template <class I>
using DbObject = KyrUnknownImpl<I>;

// The database is read-only; every writing operation answers this.
inline constexpr HRESULT kReadOnly = E_ACCESSDENIED;

}  // namespace kyr::db
