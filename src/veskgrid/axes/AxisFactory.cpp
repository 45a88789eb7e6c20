// Creating, cloning and assigning axes by kind.
#include "axes/AxisFactory.h"

#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"

CAxis* createAxis(int32_t kind) {
  switch (kind) {
    case axis_type_linear:
      return new CLinearAxis();
    case axis_type_arc:
      return new CArcAxis();
    case axis_type_circ:
      return new CCircullarAxis();
    default:
      return nullptr;
  }
}

CAxis* cloneAxis(const CAxis* source) {
  if (!source) return nullptr;
  switch (source->GetType()) {
    case axis_type_linear:
      return new CLinearAxis(dynamic_cast<const CLinearAxis&>(*source));
    case axis_type_arc:
      return new CArcAxis(dynamic_cast<const CArcAxis&>(*source));
    case axis_type_circ:
      return new CCircullarAxis(dynamic_cast<const CCircullarAxis&>(*source));
    default:
      return nullptr;
  }
}

bool assignAxis(CAxis* destination, const CAxis* source) {
  if (!destination || !source || destination->GetType() != source->GetType()) return false;
  switch (source->GetType()) {
    case axis_type_linear:
      dynamic_cast<CLinearAxis&>(*destination) = dynamic_cast<const CLinearAxis&>(*source);
      return true;
    case axis_type_arc:
      dynamic_cast<CArcAxis&>(*destination) = dynamic_cast<const CArcAxis&>(*source);
      return true;
    case axis_type_circ:
      dynamic_cast<CCircullarAxis&>(*destination) = dynamic_cast<const CCircullarAxis&>(*source);
      return true;
    default:
      return false;
  }
}
