#include "roadtools/KyRoadNotificationReactor.h"

#include <cstring>
#include <string>

#include "kyrnctl/KyNotifyWindows.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/SiteModule.h"
#include "module/SiteUtils.h"
#include "roadtools/KyRoadLayoutTool.h"
#include "shared/RoadRecords.h"

KyRoadNotificationReactor::~KyRoadNotificationReactor() {
  for (int32_t i = 0; i < m_aPendingLinks.GetSize(); ++i)
    if (m_aPendingLinks[i]) m_aPendingLinks[i]->Release();
}

int32_t KyRoadNotificationReactor::findShown(KyNotificationHandle handle) const {
  for (int32_t i = 0; i < m_aShown.GetSize(); ++i)
    if (m_aShown[i].handle == handle) return i;
  return -1;
}

void KyRoadNotificationReactor::highlight() {
  if (!gpKyObjManager) return;
  gpKyObjManager->unhighlightAll();
  for (int32_t i = 0; i < m_aHighlighted.GetSize(); ++i) gpKyObjManager->highlightObject(m_aHighlighted[i], 0);
}

bool KyRoadNotificationReactor::QueueNotification(const RoadNotification& notification, IKyWindow* link) {
  const bool ok = m_aPending.GetSize() == m_aPendingLinks.GetSize();
  if (ok) {
    if (link) link->AddRef();
    m_aPending.Add(notification);
    m_aPendingLinks.Add(link);
  }
  if (link) link->Release();
  return ok;
}

bool KyRoadNotificationReactor::ShowQueuedNotifications() {
  bool shown = false;
  const int32_t count = m_aPending.GetSize();
  if (count > 0 && count == m_aPendingLinks.GetSize() && gpKyNotificator) {
    gpKyNotificator->Notify(nullptr, 0, 0, nullptr, nullptr);
    for (int32_t i = 0; i < count; ++i) {
      RoadNotification& n = m_aPending[i];
      n.handle = gpKyNotificator->Notify(n.text.c_str(), 1, 0, this, m_aPendingLinks[i]);
      m_aShown.Add(n);
    }
    shown = true;
  }
  for (int32_t i = 0; i < m_aPendingLinks.GetSize(); ++i)
    if (m_aPendingLinks[i]) m_aPendingLinks[i]->Release();
  m_aPendingLinks.RemoveAll();
  m_aPending.RemoveAll();
  return shown;
}

bool KyRoadNotificationReactor::OnClosed(KyNotificationHandle handle, bool& handled) {
  handled = true;
  const int32_t at = findShown(handle);
  if (at < 0) return true;
  for (int32_t i = 0; i < m_aHighlighted.GetSize(); ++i) {
    if (m_aHighlighted[i] == m_aShown[at].object) {
      m_aHighlighted.RemoveAt(i);
      highlight();
      break;
    }
  }
  m_aShown.RemoveAt(at);
  return true;
}

bool KyRoadNotificationReactor::OnHover(KyNotificationHandle handle, bool entered) {
  const int32_t at = findShown(handle);
  if (at < 0) return false;
  m_aHighlighted.RemoveAll();
  if (entered) {
    m_aHighlighted.Add(m_aShown[at].object);
    highlight();
  } else if (gpKyObjManager) {
    gpKyObjManager->unhighlightAll();
  }
  return true;
}

bool KyRoadNotificationReactor::OnLinkClicked(KyNotificationHandle handle, int /*link*/) {
  const int32_t at = findShown(handle);
  if (at < 0) return false;
  const RoadNotification n = m_aShown[at];
  if (n.kind < 1 || n.kind > 4 || !gpKyObjManager) return false;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(n.object), false);
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyRoadPavementData, &part)) || !part) return false;
  MObjPtr<IKyRoadPavementData> data(static_cast<IKyRoadPavementData*>(part), false);
  {
    KyRoadLayoutTool tool;
    if (tool.SetPavementData(data.p) && SUCCEEDED(tool.LoadPlateCatalog())) tool.MakeLayout();
    gpKyObjManager->updateAll();
  }
  if (gpKyNotificator) gpKyNotificator->EndNotification(handle);
  return true;
}

namespace {
bool post(const kyrWorkID& object, const std::wstring& text, int32_t plateCount, int32_t kind) {
  static const GUID kNull{};
  if (!gpRoadNotificationReactor || plateCount == 0 || std::memcmp(&object.m_guid, &kNull, sizeof kNull) == 0)
    return false;
  const std::wstring markup = L"<A>" + LoadResString(5334).str() + L"</A>";
  RoadNotification n;
  n.kind = kind;
  n.object = object;
  n.text = KyrStringW(text);
  return gpRoadNotificationReactor->QueueNotification(n, NW_SysLink(markup.c_str()));
}
}  // namespace

bool PostRoadChangeNotification(const kyrWorkID& object, const wchar_t* roadName, int32_t plateCount, int32_t kind) {
  std::wstring pattern = kind == 0 ? LoadResString(5335).str() : kind == 1 ? LoadResString(5378).str() : L"";
  // The name goes in as text: a "%" in it is not a directive.
  const size_t at = pattern.find(L"%s");
  if (at != std::wstring::npos) pattern.replace(at, 2, roadName ? roadName : L"");
  return post(object, pattern, plateCount, 1);
}

bool PostCrossingChangeNotification(const kyrWorkID& object, int32_t plateCount, int32_t kind) {
  const std::wstring text = kind == 0 ? LoadResString(5337).str() : kind == 1 ? LoadResString(5379).str() : L"";
  return post(object, text, plateCount, 2);
}

void BindRoadToolSingletons() {
  SiteSingletonMakers& m = SiteMakers();
  // Makers already given stay.
  if (!m.makeReactor) {
    m.makeReactor = []() { return new KyRoadNotificationReactor; };
    m.releaseReactor = [](KyRoadNotificationReactor* reactor) { reactor->Release(); };
  }
  if (!m.makeCache) {
    m.makeCache = []() { return new RoadPlateSeriesArray; };
    m.freeCache = [](RoadPlateSeriesArray* cache) { delete cache; };
  }
}
