// The module's four event sinks: the command reactor that queues plan objects for the end of the
// command and keeps the walls' clean-up polylines per document, the general sink that finishes
// objects read from a stream, the window connector and the sink that tells whether a copy runs.
#pragma once

#include <map>
#include <string>

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrCmd.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/kyrPline3d.h"
#include "qdobjects/QDPlanRecords.h"

class IKyObject;

// Documents and objects are keyed by the GUID bytes of their ids.
struct QDWorkIdLess {
  bool operator()(const kyrWorkID& a, const kyrWorkID& b) const { return std::memcmp(&a.m_guid, &b.m_guid, 16) < 0; }
};

class CCommandRector : public IKyEventsSink {
 public:
  // False for a null object or another document than the reactor's; true when queued.
  bool queueObject(const kyrWorkID& objectId, const kyrWorkID& docId);
  bool queueGeometryUpdate(const kyrWorkID& objectId, const kyrWorkID& docId);
  void queuedObjects(kyrWorkIDArray& ids) const;
  void setCleanupPolyline(const kyrWorkID& docId, const kyrWorkID& objectId, const kyrPline3d& polyline);
  // An empty polyline when the document or the object has none.
  kyrPline3d getCleanupPolyline(const kyrWorkID& docId, const kyrWorkID& objectId) const;
  void clearCleanupPolylines(const kyrWorkID& docId);
  bool hasCleanupCache(const kyrWorkID& docId) const { return m_cleanupCache.count(docId) != 0; }
  // The outermost running command in lower case; empty when none runs.
  const KyrStringW& command() const { return m_command; }
  const kyrWorkID& docId() const { return m_docId; }

  // Names the wall joining uses.
  bool queueRelink(const kyrWorkID& objectId, const kyrWorkID& docId) { return queueGeometryUpdate(objectId, docId); }
  void storeWallOutline(const kyrWorkID& docId, const kyrWorkID& objectId, const kyrPline3d& polyline) {
    setCleanupPolyline(docId, objectId, polyline);
  }
  void clearWallOutlines(const kyrWorkID& docId) { clearCleanupPolylines(docId); }
  const KyrStringW& outerCommandName() const { return m_command; }

  HRESULT onDocumentClosing(IKyDocument* doc, bool flag) override;
  HRESULT onDocumentActivated(IKyDocument* doc) override;
  HRESULT onDocumentDeactivated(IKyDocument* doc) override;
  HRESULT onCommand(const wchar_t* name, bool started) override;
  HRESULT onObjectAppended(const kyrWorkID& id) override;
  HRESULT onObjectErased(const kyrWorkID& id) override;
  HRESULT onCommandFinished() override;

  // Forgets the queues and the nesting (a module start).
  void reset();

 private:
  void processGeometryUpdates();
  void processObjects();
  void emptySets();

  kyrWorkIDArray m_objects;
  kyrWorkIDArray m_geometryUpdates;
  kyrWorkID m_docId;
  KyrStringW m_command;
  std::map<kyrWorkID, std::map<kyrWorkID, kyrPline3d, QDWorkIdLess>, QDWorkIdLess> m_cleanupCache;
};

class CKyEventsSink : public IKyEventsSink {
 public:
  void queueArea(IKyObject* object);
  // The window reader marks each window it read.
  void queueWindow(IKyObject* object);
  void queueRefresh(const kyrWorkID& id) { m_refreshObjects.AddUnique(id); }
  void queueFlatRecalc(const kyrWorkID& id) { m_recalcFlats.AddUnique(id); }
  void queueWallWindow(const kyrWorkID& id) { m_wallWindows.AddUnique(id); }
  int32_t pendingAreaCount() const { return int32_t(m_pendingAreas.size()); }
  int32_t pendingWindowCount() const { return int32_t(m_pendingWindows.size()); }

  HRESULT onDocumentOpened(IKyDocument* doc, bool flag, int value) override;
  HRESULT onDocumentActivated(IKyDocument* doc) override;
  HRESULT onNotify(int code, INT_PTR value1, INT_PTR value2) override;

  void reset();

 private:
  kyrWorkIDArray m_refreshObjects;
  kyrWorkIDArray m_recalcFlats;
  std::vector<MObjPtr<IKyObject>> m_pendingAreas;
  std::map<IKyObject*, MObjPtr<IKyObject>> m_pendingWindows;
  kyrWorkIDArray m_wallWindows;
};

class CWindowConnector : public IKyEventsSink {
 public:
  int priority() override { return 0; }
  HRESULT onObjectAppended(const kyrWorkID& id) override;
  HRESULT onCommandFinished() override;
  const kyrWorkIDArray& pendingWindows() const { return m_pendingWindows; }
  KyrArray<ObjectOutlineEntry, const ObjectOutlineEntry&>& outlines() { return m_outlines; }
  void reset();

 private:
  KyrArray<ObjectOutlineEntry, const ObjectOutlineEntry&> m_outlines;
  kyrWorkIDArray m_pendingWindows;
};

class CHighPriorityEvents : public IKyEventsSink {
 public:
  int priority() override { return 1001; }
  HRESULT onCommand(const wchar_t* name, bool started) override;
  bool copyRunning() const { return m_copyRunning; }
  void reset() { m_copyRunning = false; }

 private:
  bool m_copyRunning = false;
};

// The wall joining's search of the wall that holds an opening and its pass that adds each window to
// that wall; until the joining installs them, windows are left where they are.
typedef kyrWorkID (*QDHostWallSearch)(const kyrWorkID& windowId);
void SetHostWallSearch(QDHostWallSearch search);
typedef void (*QDWindowConnectionPass)(const kyrWorkIDArray& windows);
void SetWindowConnectionPass(QDWindowConnectionPass pass);

// The module-wide sinks.
CCommandRector& gCommandRector();
CKyEventsSink& gKyEventsSink();
CWindowConnector& gWindowConnector();
CHighPriorityEvents& gHighPriorityEvents();
