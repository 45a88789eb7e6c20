// Notifications that a road, crossing, widening or layout area with custom plates changed: queued
// during an edit, shown together at its end, its object highlighted while the pointer is over one;
// the link lays the plates out again.
#pragma once

#include <cstdint>

#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kytyp/IKyNotificator.h"

struct RoadNotification {
  KyNotificationHandle handle = 0;  // 0 while queued
  int32_t kind = 0;                 // 1 road, 2 crossing
  kyrWorkID object;
  KyrStringW text;
};

class KyRoadNotificationReactor : public IKyNotifyReactor {
 public:
  KyRoadNotificationReactor() = default;
  ~KyRoadNotificationReactor() override;

  bool OnClosed(KyNotificationHandle handle, bool& handled) override;
  bool _op4(KyNotificationHandle /*handle*/) override { return false; }
  bool OnContextMenu(KyNotificationHandle, KyNotifyPoint, KyUiWindow*) override { return false; }
  bool OnHover(KyNotificationHandle handle, bool entered) override;
  bool OnLinkClicked(KyNotificationHandle handle, int link) override;

  // Queues the notification with its link window (the caller's reference to it is taken over).
  bool QueueNotification(const RoadNotification& notification, IKyWindow* link);
  // Shows the queued notifications in order; true when something was shown.
  bool ShowQueuedNotifications();

  const KyrArray<RoadNotification, const RoadNotification&>& Shown() const { return m_aShown; }
  const KyrArray<kyrWorkID, const kyrWorkID&>& Highlighted() const { return m_aHighlighted; }
  int32_t PendingCount() const { return m_aPending.GetSize(); }

 private:
  int32_t findShown(KyNotificationHandle handle) const;
  void highlight();

  KyrArray<RoadNotification, const RoadNotification&> m_aShown;
  KyrArray<kyrWorkID, const kyrWorkID&> m_aHighlighted;
  KyrArray<IKyWindow*, IKyWindow*> m_aPendingLinks;
  KyrArray<RoadNotification, const RoadNotification&> m_aPending;
};

// Kind 0 a change of geometry, 1 of construction. Nothing is posted without the module's reactor,
// for a null object or for an object without plates.
bool PostRoadChangeNotification(const kyrWorkID& object, const wchar_t* roadName, int32_t plateCount, int32_t kind);
bool PostCrossingChangeNotification(const kyrWorkID& object, int32_t plateCount, int32_t kind);
inline bool PostCrossChangeNotification(const kyrWorkID& object, int32_t plateCount, int32_t kind) {
  return PostCrossingChangeNotification(object, plateCount, kind);
}

// Makes and releases the module's reactor through the module's singleton makers.
void BindRoadToolSingletons();
