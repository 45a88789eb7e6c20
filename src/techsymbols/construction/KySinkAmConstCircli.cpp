// The squares about and in a circle (constcircli), drawn as plain line segments.
#include <cmath>

#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr int kSelectCircle = 50;
constexpr int kCircumscribedMenu = 57888;
constexpr int kInscribedMenu = 57889;
constexpr int kIncorrectInput = 40241;
}  // namespace

std::vector<std::pair<KyGePoint3d, KyGePoint3d>> SquareSegments(const KyGePoint3d& c, double r, bool inscribed) {
  const double a = inscribed ? r / std::sqrt(2.0) : r;
  const KyGeVector3d x(a, 0, 0), y(0, a, 0);
  const KyGePoint3d p[8] = {c + x + y, c + y, c - x + y, c - x, c - x - y, c - y, c + x - y, c + x};
  const int k = inscribed ? 2 : 1;
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> out;
  for (int i = 0; i < 8; i += k) out.emplace_back(p[i], p[(i + k) % 8]);
  return out;
}

HRESULT CKySinkAmConstCircli::Run() {
  m_inscribed = false;
  if (const HRESULT hr = startMonitor(false, true); FAILED(hr)) return hr;
  for (;;) {
    m_monitor->SetCommands(0, LoadModuleString(m_inscribed ? kCircumscribedMenu : kInscribedMenu).c_str());
    KyPickResult pick;
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSelectCircle).c_str(), 0x200, pick);
    if (r == KYR_S_KEYWORD) {
      int command = 0;
      m_monitor->GetCommand(command, nullptr);
      if (command == 1) m_inscribed = !m_inscribed;
      continue;
    }
    if (r != S_OK) return r;
    if (pick.m_geometry.geometryType() != kKyrCircArc) {
      if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(kIncorrectInput).c_str(), kyMsgPlain);
      continue;
    }
    const KyGeCircArc3d& arc = *pick.m_geometry.circArc();
    for (const auto& [from, to] : SquareSegments(arc.center(), arc.radius(), m_inscribed)) {
      MObjPtr<IKyObject> line(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyLine, 0) : nullptr, false);
      void* face = nullptr;
      if (!line || FAILED(line->QueryInterface(IID_IKyLine, &face)) || !face) return E_FAIL;
      static_cast<IKyLine*>(face)->set(from, to);
      line->Release();  // the reference the face took
      gpKyObjManager->addToDocument(line.p, nullptr);
      ApplyConstructionAppearance(line.p);
    }
  }
}
