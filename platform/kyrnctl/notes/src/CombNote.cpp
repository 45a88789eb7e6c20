// The comb note: a leader from each object to a common line, the shelf continuing that line.
#include <algorithm>
#include <cmath>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "KyShelfNote.h"
#include "kyrcore/kyrtrace.h"

namespace {

class KyCombNote : public KyShelfNote, public IKyCombNote {
 public:
  KyCombNote() { RegisterInterface(IID_IKyCombNote, static_cast<IKyCombNote*>(this)); }
  const IID& getClassID() override { return IID_IKyCombNote; }

  KyGePoint3d getReferencePoint() override { return m_points[0]; }
  KyGePoint3d getFirstPoint() override { return m_points[0]; }
  HRESULT setFirstPoint(const KyGePoint3d& point) override { return setPoint(0, point); }
  KyGePoint3d getLastPoint() override { return m_points[1]; }
  HRESULT setLastPoint(const KyGePoint3d& point) override { return setPoint(1, point); }

 protected:
  const wchar_t* className() const override { return L"KyCombNote"; }

  bool symbolPoint(KyGePoint3d& point) override {
    point = m_points[0];
    return true;
  }

  // Each root leader ends where it meets the common line at a right angle, and the line grows to
  // take every end, so that no leader hangs beside the comb.
  void fitLeaders() override {
    const KyGePoint3d first = m_points[0];
    KyGeVector3d u = m_points[1] - first;
    const double length = u.length();
    u = length > 1e-9 ? u / length : KyGeVector3d::kXAxis;
    double low = 0.0, high = length > 1e-9 ? length : 0.0;
    for (KyTBLSegment& s : m_segments) {
      if (s.parent >= 0) continue;
      const double t = u.dotProduct(s.end - first);
      s.end = first + u * t;
      low = std::min(low, t);
      high = std::max(high, t);
    }
    m_points[0] = first + u * low;
    m_points[1] = first + u * high;
  }

  void shelfFrame(KyGePoint3d& rightStart, KyGePoint3d& leftStart, KyGeVector3d& direction) override {
    direction = readingDirection(m_points[0], m_points[1]);
    const bool firstOnRight = direction.dotProduct(m_points[0] - m_points[1]) > 0.0;
    rightStart = firstOnRight ? m_points[0] : m_points[1];
    leftStart = firstOnRight ? m_points[1] : m_points[0];
  }

  HRESULT onDrawBL(IKyGeometryBuilder* builder, int32_t segment, const KyGeMatrix3d& matrix) override {
    if (!m_points[0].isEqualTo(m_points[1])) builder->addLine(m_points[0], m_points[1]);
    return KyShelfNote::onDrawBL(builder, segment, matrix);
  }
};

struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterCombNote); }
} g_registration;

}  // namespace

void kyrRegisterCombNote(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(IID_IKyCombNote, CreateAnything<KyCombNote>, L"Comb note", -1, L"KyCombNote", 0, nullptr);
}
