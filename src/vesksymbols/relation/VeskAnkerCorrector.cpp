// The corrector of anchors stored without links: at the document notification it rebuilds their
// links from the owner's dependents and, for the oldest records, drops the associativity of marks
// measured in another direction than their owner.
#include <cwchar>
#include <string>

#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "level/VeskLevel.h"
#include "relation/VeskAnker.h"

namespace {
std::wstring vectorText(const KyGeVector3d& v) {
  wchar_t text[128];
  std::swprintf(text, 128, L"{%+g;%+g;%+g}", v.x, v.y, v.z);
  return text;
}

std::wstring guidText(const GUID& g) {
  wchar_t text[64];
  std::swprintf(text, 64, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(g.Data1), g.Data2, g.Data3,
                g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}
}  // namespace

VeskAnkerCorrector& TheAnkerCorrector() {
  static VeskAnkerCorrector corrector;
  return corrector;
}

VeskAnkerCorrector::~VeskAnkerCorrector() { clear(); }

void VeskAnkerCorrector::clear() {
  std::vector<Record> queue;
  queue.swap(m_queue);
  for (Record& r : queue)
    if (r.anchor) r.anchor->Release();
}

int VeskAnkerCorrector::queueAnchor(IVeskAnker* anchor, WORD major, WORD minor, WORD revision) {
  for (const Record& r : m_queue)
    if (r.anchor == anchor) return 1;
  if (anchor) anchor->AddRef();
  m_queue.push_back({major, minor, revision, anchor});
  return 0;
}

int VeskAnkerCorrector::rebuildLinks(IVeskAnker* anchor) {
  const kyrWorkID owner = anchor->getOwnerId();
  MObjPtr<IKyEntity> entity = VeskObjectAs<IKyEntity>(owner, IID_IKyEntity);
  IKyDbObject* db = entity ? entity->getDbObject() : nullptr;
  if (!db) return 1;
  kyrWorkIDArray dependents;
  db->getDependents(dependents);
  VeskAnker* concrete = dynamic_cast<VeskAnker*>(anchor);
  if (!concrete) return 1;
  // Written without a write-enable: the stored links are repaired, not changed by the user.
  concrete->restoreLinks(dependents, owner);
  return 0;
}

void VeskAnkerCorrector::checkDirections(IVeskAnker* anchor) {
  MObjPtr<IVeskLevel> owner = VeskLevelOf(anchor->getOwnerId());
  if (!owner) return;
  const KyGeVector3d up = owner->getUpDirection();
  kyrWorkIDArray links;
  anchor->getLinks(links);
  for (int32_t i = 0; i < links.GetSize(); ++i) {
    MObjPtr<IVeskLevel> mark = VeskLevelOf(links[i]);
    if (!mark) continue;
    const KyGeVector3d markUp = mark->getUpDirection();
    if (markUp.isCodirectionalTo(up)) continue;
    owner->removeDependent(links[i]);
    const std::wstring text = L"Associativity removed from level mark " + std::wstring(mark->getText().c_str()) +
                              guidText(links[i].m_guid) + L" because it's measurement direction " + vectorText(markUp) +
                              L" differs from owner's one " + vectorText(up);
    kyrDebugReportW(text.c_str(), 0x645050, 0, "kyAnker", 66);
  }
  anchor->setDirection(up);
}

HRESULT VeskAnkerCorrector::onDocumentOpened(IKyDocument*, bool, int) {
  std::vector<Record> queue;
  queue.swap(m_queue);
  for (Record& r : queue) {
    if (r.anchor && r.major == 1 && r.minor == 0) {
      if (r.revision <= 5) rebuildLinks(r.anchor);
      if (r.revision < 4) checkDirections(r.anchor);
    }
    if (r.anchor) r.anchor->Release();
  }
  return S_OK;
}
