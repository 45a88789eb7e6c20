// Identifiers that carry an old integer position number instead of a platform object id: the GUID
// {nnnnnnnn-AAAA-AAAA-AAAA-AAAAAAAAAAAA} stands for the integer n in its first four bytes.
#pragma once

#include "kyrcore/kyrWorkID.h"

// The packed id of n; its second field is unset (-1).
kyrWorkID MakeIntId(int32_t n);
// The integer a packed id carries, -1 for any other id (the null id included).
int32_t IntFromId(const kyrWorkID& id);
inline bool IsIntId(const kyrWorkID& id) {
  return IntFromId(id) != -1 || MakeIntId(-1).GetGUID() == id.GetGUID();
}
