// How a plain entity holds its shape: as a whole geometry entry, or, for a line, as the few numbers
// that make one. Both hand the shape out as an entry and take it back as one.
#pragma once

#include <memory>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"

// The shape held as its entry.
class KyEntryShape {
 protected:
  const KyrEntityGeometry& shape() const { return m_geom; }
  void setShape(const KyrEntityGeometry& entry) { m_geom = entry; }
  template <class G>
  void setHeld(const G& geometry) {
    m_geom = geometry;
  }

  KyrEntityGeometry m_geom;
};

// A line's shape: the start and the vector of its segment, the traits of its entry and the entry's
// extended properties when it has any. A drawing holds lines by the million: this costs a fraction
// of a held entry with its segment, and the entry is made again bit for bit when asked for.
class KyLineShape {
 public:
  // The unit line along X.
  KyLineShape();
  KyLineShape(const KyLineShape& other);
  KyLineShape& operator=(const KyLineShape& other);

 protected:
  // The entry, made in place in one entry per thread: valid until the next call on this thread, so
  // every caller uses it at once.
  const KyrEntityGeometry& shape() const;
  // entry holds a line.
  void setShape(const KyrEntityGeometry& entry);
  // A new segment; the traits stay.
  void setHeld(const KyGeLineSeg3d& segment);
  // A line entry read as its fields: the shape the entry they make would give.
  void setLine(const KyrLineEntryFields& line);

 private:
  struct Unit {};
  explicit KyLineShape(Unit);

  KyGePoint3d m_start;
  KyGeVector3d m_vector;
  int32_t m_color = 0;
  int32_t m_lineType = 0;
  int32_t m_lineWeight = 0;
  std::unique_ptr<KyGeomExtendedPropArray> m_pProps;
};
