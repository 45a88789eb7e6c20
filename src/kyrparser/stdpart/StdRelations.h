// Texts of a part's dependences as the platform shows its references.
#pragma once

#include "kyrparser/KyStdPart.h"

// Direction of a dependence seen from the part that lists it.
inline constexpr int32_t kRefIncoming = 1;
inline constexpr int32_t kRefOutgoing = 2;
inline constexpr int32_t kRefMutual = 3;

// The one-line text of a dependence ("Plane1 ->(Mate)-> Plane2", "L=obj.L+5") and its direction.
KyrStringW ConstraintReferenceText(const StdConstraint& record, int32_t& direction);
