// The chain note: leaders from the objects meet in one point, where the shelf starts.
#include "kytyp/IKyDocument.h"
#include "kyrnctl/KyEntitySupport.h"
#include "KyShelfNote.h"
#include "kyrcore/kyrtrace.h"

namespace {

// The second own point lies one unit along the shelf's direction from the meeting point, so that
// transforms turn and mirror the direction with the note.
class KyChainNote : public KyShelfNote, public IKyChainNote {
 public:
  KyChainNote() {
    m_points[1] = m_points[0] + KyGeVector3d::kXAxis;
    RegisterInterface(IID_IKyChainNote, static_cast<IKyChainNote*>(this));
  }
  const IID& getClassID() override { return IID_IKyChainNote; }

  KyGePoint3d getMeetingPoint() override { return m_points[0]; }
  HRESULT setMeetingPoint(const KyGePoint3d& point) override {
    const KyGePoint3d toward = point + (m_points[1] - m_points[0]);
    RETERRIF(!kyrFinite(toward), E_INVALIDARG);
    ERRRET2(setPoint(0, point));
    m_points[1] = toward;
    return S_OK;
  }

 protected:
  const wchar_t* className() const override { return L"KyChainNote"; }

  bool symbolPoint(KyGePoint3d& point) override {
    point = m_points[0];
    return true;
  }

  void fitLeaders() override {
    for (KyTBLSegment& s : m_segments)
      if (s.parent < 0) s.end = m_points[0];
  }

  void shelfFrame(KyGePoint3d& rightStart, KyGePoint3d& leftStart, KyGeVector3d& direction) override {
    direction = readingDirection(m_points[0], m_points[1]);
    rightStart = leftStart = m_points[0];
  }
};

struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterChainNote); }
} g_registration;

}  // namespace

void kyrRegisterChainNote(IKyObjectsManager* manager) {
  if (!manager) return;
  manager->registerClass(IID_IKyChainNote, CreateAnything<KyChainNote>, L"Chain note", -1, L"KyChainNote", 0, nullptr);
}
