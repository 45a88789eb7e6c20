// The placement of elevation marks: the mark follows the cursor to its measured point, then its
// leader to the text place; the marks of one run are measured from the first (or from the mark a
// grip handed over).
#pragma once

#include "kyrnctl/IEntityMonitor.h"
#include "vesksymbols/IVeskLevel.h"

class VeskLevelSink : public IUniEntMonitorSink {
 public:
  VeskLevelSink() = default;
  ~VeskLevelSink() override;
  VeskLevelSink(const VeskLevelSink&) = delete;
  VeskLevelSink& operator=(const VeskLevelSink&) = delete;

  // One placement of "level" (and of the creation operation): 0 when the mark was placed.
  HRESULT PlaceLevel(IVeskLevel* mark, const KyGePoint3d& reference, int openEditor);
  // One placement of "level2": the arrow aligned with the base mark's arrow when they meet.
  HRESULT PlaceLevelAligned(IVeskLevel* mark, const KyGePoint3d& reference, int openEditor);

  void ActiveEnt(KyPickResult& pick, bool& accept) override;
  bool OnContextMenuCommand(DWORD id, const wchar_t* text) override;

  void setRunBase(const kyrWorkID& id) { m_runBase = id; }
  kyrWorkID runBase() const { return m_runBase; }

 private:
  HRESULT place(IVeskLevel* mark, const KyGePoint3d& reference, int openEditor, bool single);
  HRESULT openEditing();
  void refresh();

  MObjPtr<IEntityMonitor> m_monitor;
  kyrWorkID m_runBase;
  int m_stage = 0;
  MObjPtr<IVeskLevel> m_mark;
  bool m_editorOpened = false;
  bool m_textNeeded = true;
  bool m_single = true;
  kyrWorkID m_measured;
};
