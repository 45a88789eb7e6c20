// A line's shape kept as its numbers, and its entry made from them.
#include "EntityShapes.h"

KyLineShape::KyLineShape(Unit) { setShape(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)))); }

// The unit line is taken apart once: every line starts as a copy of it.
KyLineShape::KyLineShape() {
  static const KyLineShape unit{Unit{}};
  *this = unit;
}

KyLineShape::KyLineShape(const KyLineShape& other) { *this = other; }

KyLineShape& KyLineShape::operator=(const KyLineShape& other) {
  if (this == &other) return *this;
  m_start = other.m_start;
  m_vector = other.m_vector;
  m_color = other.m_color;
  m_lineType = other.m_lineType;
  m_lineWeight = other.m_lineWeight;
  m_pProps = other.m_pProps ? std::make_unique<KyGeomExtendedPropArray>(*other.m_pProps) : nullptr;
  return *this;
}

const KyrEntityGeometry& KyLineShape::shape() const {
  thread_local KyrEntityGeometry entry(KyGeLineSeg3d{});
  // Set in place: a new segment would allocate its data.
  entry.line()->set(m_start, m_vector);
  entry.setColor(m_color);
  entry.setLineType(m_lineType);
  entry.setLineWeight(m_lineWeight);
  if (m_pProps) entry.extendedProps() = *m_pProps;
  else if (entry.extendedProps().GetSize()) entry.extendedProps().RemoveAll();
  return entry;
}

void KyLineShape::setShape(const KyrEntityGeometry& entry) {
  setHeld(*entry.line());
  m_color = entry.color();
  m_lineType = entry.lineType();
  m_lineWeight = entry.lineWeight();
  const KyGeomExtendedPropArray& props = entry.extendedProps();
  if (props.GetSize()) m_pProps = std::make_unique<KyGeomExtendedPropArray>(props);
  else m_pProps.reset();
}

// The segment's own start and vector, exactly: its start point is computed, and may differ in the
// sign of a zero.
void KyLineShape::setHeld(const KyGeLineSeg3d& segment) {
  m_start = segment.pointOnLine();
  m_vector = segment.getDerivative(0.0, 1);
}

// As setShape of the entry KyGeLineSeg3d(start, end) makes: its vector is the difference.
void KyLineShape::setLine(const KyrLineEntryFields& line) {
  m_start = line.start;
  m_vector = line.end - line.start;
  m_color = line.color;
  m_lineType = line.lineType;
  m_lineWeight = line.lineWeight;
  m_pProps.reset();
}
