// The interactive placement of the drilling objects: each entity's placeObject runs one sink, which
// asks the entity monitor for picks, lets the entity follow the cursor and links it to the grid
// under its points.
#pragma once

#include "module/GNBInterfaces.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrcore/KyrSafePtr.h"

class CKyGNBGrid;
class CKyGNBProfile;
class CKyGNBTrace;
class CKyGNBUtilityLines;

// The part the three linked sinks share: cursor points and the grid lookup.
class CGNBPlaceSinkBase : public IUniEntMonitorSink {
 public:
  ~CGNBPlaceSinkBase() override;
  // The first grid of the drawing whose profile extents hold the point; the null id otherwise.
  kyrWorkID FindGridAt(const KyGePoint3d& point);

 protected:
  // Takes the monitor, starts it with this sink and leaves the own object out of picks.
  HRESULT startMonitor(IKyObject* own);
  // Typed "X,H" in the grid's shown values to a drawing point; false leaves everything as it was.
  static bool typedPoint(const kyrWorkID& gridId, const std::wstring& text, KyGePoint3d& drawingPoint);
  // The monitor's answer with typed free text (keyword id -1) taken as a pick at the cursor.
  HRESULT getEntity(const wchar_t* prompt, KyPickResult& pick, int& keyword, std::wstring& text);
  void track(const KyGePoint3d& point) {
    m_previous = m_current;
    m_current = point;
  }

  IEntityMonitor* m_monitor = nullptr;
  KyGePoint3d m_current;
  KyGePoint3d m_previous;
  kyrWorkIDArray m_grids;
};

class CGridPlaceSink : public IUniEntMonitorSink {
 public:
  explicit CGridPlaceSink(CKyGNBGrid* grid) : m_grid(grid) {}
  ~CGridPlaceSink() override;
  CGridPlaceSink(const CGridPlaceSink&) = delete;
  CGridPlaceSink& operator=(const CGridPlaceSink&) = delete;
  HRESULT Run();
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  CKyGNBGrid* m_grid;
  IEntityMonitor* m_monitor = nullptr;
};

class CProfilePlaceSink : public CGNBPlaceSinkBase {
 public:
  explicit CProfilePlaceSink(CKyGNBProfile* profile) : m_profile(profile) {}
  HRESULT Run();
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  CKyGNBProfile* m_profile;
};

class CTracePlaceSink : public CGNBPlaceSinkBase {
 public:
  explicit CTracePlaceSink(CKyGNBTrace* trace) : m_trace(trace) {}
  HRESULT Run();
  void ActiveEnt(KyPickResult& pick, bool& accept) override;

 private:
  CKyGNBTrace* m_trace;
};

class CKyGNBULPlaceSink : public CGNBPlaceSinkBase {
 public:
  explicit CKyGNBULPlaceSink(CKyGNBUtilityLines* line) : m_line(line) {}
  HRESULT Run();
  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  bool OnContextMenuCommand(DWORD command, const wchar_t* text) override;
  static constexpr int kParametersKeyword = 5;

 private:
  void chooseParameters();
  CKyGNBUtilityLines* m_line;
};

// The text numbers of the placement prompts, keywords and messages.
enum : unsigned {
  IDS_GNB_SELECT_ORIGIN = 4031,
  IDS_GNB_SELECT_TO_CONNECT = 4037,
  IDS_GNB_KW_POLYLINE = 4110,
  IDS_GNB_KW_SPLINE = 4111,
  IDS_GNB_KW_UNDO = 4112,
  IDS_GNB_OUTSIDE_GRID = 4158,
  IDS_GNB_KW_PARAMETERS = 4159,
  IDS_GNB_SELECT_UL = 4160,
};
void GNBRegisterPlacementStrings();
