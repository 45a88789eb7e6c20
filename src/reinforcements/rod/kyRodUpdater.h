// The deferred refresh of bars and the dialog in which one value of a bar is typed.
#pragma once

#include "kyrcore/kyrCmd.h"
#include "kyrcore/kyrmapex.h"
#include "kyrnctl/CxFtEdit.h"
#include "kyrrt/KyrStringW.h"
#include "kyui/kyui.h"

// Collects bars whose refresh must wait; each refreshes itself when the current command ends.
class VeskRodUpdater : public IKyEventsSink {
 public:
  VeskRodUpdater();
  ~VeskRodUpdater() override;
  VeskRodUpdater(const VeskRodUpdater&) = delete;
  VeskRodUpdater& operator=(const VeskRodUpdater&) = delete;

  // An id already waiting stays once.
  void Add(const kyrWorkID& id);
  int32_t GetCount() const { return int32_t(m_pending.GetSize()); }
  // S_FALSE when nothing waits; ids that no longer open as bars are dropped with the rest.
  HRESULT onCommandFinished() override;

 private:
  kyrWorkIDArray m_pending;
};

// The single updater, made on first use.
VeskRodUpdater& GetRodUpdater();
// Frees the updater at the module's unload.
void DestroyRodUpdater();

// One value of a bar in millimetres or diameters; OK is enabled only while the text parses.
class CDoubleValue : public CDialog {
 public:
  explicit CDoubleValue(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnChangeValue();

  BOOL m_bValid = FALSE;
  KyrStringW m_sValue;
  KyrStringW m_sLabel;
  // The text colour the field shows: 0 automatic for a valid text, red for an invalid one.
  COLORREF m_textColor = 0;
  CxFtEdit m_edit;

  DECLARE_MESSAGE_MAP()
};
