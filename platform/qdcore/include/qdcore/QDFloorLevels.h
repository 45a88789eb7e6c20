// Floor levels of flats and right objects, and the former numbers of a flat.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrtempl.h"

class IKyrStream;

// One floor a flat occupies: the floor's id (null when the level has no floor object), its name
// (the floor number) and type, and a free description.
struct QDFlatLevel {
  KyrStringW description;
  kyrWorkID floorId;
  KyrStringW floorName;
  KyrStringW floorType;

  QDFlatLevel() = default;
  explicit QDFlatLevel(const kyrWorkID& floor) : floorId(floor) {}

  // The floor number and type texts.
  void getFloorData(KyrStringW& number, KyrStringW& type) const {
    number = floorName;
    type = floorType;
  }
  // One version block (1.0). read answers 0, E_FAIL or 0x8004BA10 and then leaves the level as it was.
  long write(IKyrStream* stream) const;
  long read(IKyrStream* stream);

  bool operator==(const QDFlatLevel& o) const {
    return description == o.description && floorId == o.floorId && floorName == o.floorName && floorType == o.floorType;
  }
};

class QDFlatLevelArray : public KyrArray<QDFlatLevel, const QDFlatLevel&> {
public:
  // The index of the level of that floor; -1 when none (and for the null id).
  int FindFloor(const kyrWorkID& floor) const;
  // Adds a level for the floor unless one is there; true when one was added (never for the null id).
  bool AddFloor(const kyrWorkID& floor);
};

// A former number of a flat: type "01" marks the current series; the date is an automation date.
struct QDFlatOldNumber {
  KyrStringW number;
  KyrStringW type;
  double date = 0.0;
  KyrStringW organizationXml;

  long write(IKyrStream* stream) const;
  long read(IKyrStream* stream);

  bool operator==(const QDFlatOldNumber& o) const {
    return number == o.number && type == o.type && date == o.date && organizationXml == o.organizationXml;
  }
};
