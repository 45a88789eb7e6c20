// The four pages of the array dialog: the frame they share, the rectangular and stairs pages, the
// polar page and the trajectory page.
#pragma once

#include <string>

#include "kygel/KyGePoint3d.h"
#include "kyrnctl/CxFtEdit.h"
#include "kyrnctl/CxToolBar.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyArrayBuilder.h"
#include "kyui/kyui.h"

class CArrayDlg;

class CArrayPage : public CDialog {
 public:
  CArrayPage(UINT templateId, CArrayDlg* dlg, const wchar_t* section, const wchar_t* helpKey)
      : CDialog(templateId, nullptr), m_pDlg(dlg), m_section(section), m_helpKey(helpKey) {}

  virtual bool IsAllParamsDefined() = 0;
  virtual void LoadFromRegistry(IKyrSettingsStore* reg) = 0;
  virtual void SaveToRegistry(IKyrSettingsStore* reg) = 0;

  // The page's settings section: "KyrnArrays\<name>".
  bool SelectSection(IKyrSettingsStore* reg) const;
  // The field's text as it stands; empty for a missing field.
  std::wstring FieldText(int id) const;
  void SetFieldText(int id, const wchar_t* text);
  // A real-valued field through its formatted edit.
  bool ReadReal(CxFtEdit& field, double& value) const;
  // Recolours a quantity field: automatic colour for digits only, red otherwise, between the two update
  // calls of the converter. The base uses the field's own converter.
  virtual void ColourQuantity(CxFtEdit& field);
  // The colour of the field's text; 0xFFFFFFFF for the automatic colour.
  COLORREF QuantityColour(int id);
  void UpdateOkState();
  CArrayDlg* GetArrayDlg() const { return m_pDlg; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnHelpInfo(HELPINFO* info);
  // The text of a tool's tooltip; 0 when the page does not answer it.
  virtual UINT ToolTipString(UINT control) const = 0;

 protected:
  // The quantity field of the page, if the id is one.
  virtual CxFtEdit* QuantityField(int id) = 0;
  void SetupQuantity(CxFtEdit& field, int id);
  void SetupReal(CxFtEdit& field, int id);
  void RegisterLayout();

  DECLARE_MESSAGE_MAP()

  CArrayDlg* m_pDlg;
  // The colour change is an edit change of its own; it must not start another one.
  bool m_colouring = false;
  const wchar_t* m_section;
  const wchar_t* m_helpKey;
};

class TabRectangle : public CArrayPage {
 public:
  explicit TabRectangle(CArrayDlg* dlg);
  bool IsAllParamsDefined() override;
  int GetCount();
  HRESULT ApplyToBuilder(IKyArrayBuilder* builder);
  void LoadFromRegistry(IKyrSettingsStore* reg) override;
  void SaveToRegistry(IKyrSettingsStore* reg) override;
  void OnPickStep();
  BOOL OnInitDialog() override;
  UINT ToolTipString(UINT control) const override;
  void ColourQuantity(CxFtEdit& field) override;

 protected:
  CxFtEdit* QuantityField(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CxFtEdit m_count[3], m_step[3];
};

class TabStairs : public CArrayPage {
 public:
  explicit TabStairs(CArrayDlg* dlg);
  bool IsAllParamsDefined() override;
  int GetCount();
  HRESULT ApplyToBuilder(IKyArrayBuilder* builder);
  void LoadFromRegistry(IKyrSettingsStore* reg) override;
  void SaveToRegistry(IKyrSettingsStore* reg) override;
  void OnPickStep();
  BOOL OnInitDialog() override;
  UINT ToolTipString(UINT control) const override;

 protected:
  CxFtEdit* QuantityField(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CxFtEdit m_quantity, m_stepX, m_stepY;
};

class TabCircle : public CArrayPage {
 public:
  explicit TabCircle(CArrayDlg* dlg);
  bool IsAllParamsDefined() override;
  int GetCount();
  HRESULT ApplyToBuilder(IKyArrayBuilder* builder);
  void LoadFromRegistry(IKyrSettingsStore* reg) override;
  void SaveToRegistry(IKyrSettingsStore* reg) override;
  void OnModeChange();
  int GetMode() const;
  BOOL OnInitDialog() override;
  UINT ToolTipString(UINT control) const override;

  KyGePoint3d m_center;

 protected:
  CxFtEdit* QuantityField(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CxFtEdit m_quantity, m_step, m_fill;
  HWND m_stepButton = nullptr, m_fillButton = nullptr;
};

class TabCurve : public CArrayPage {
 public:
  enum Mode { kQuantity = 0, kCopyStep = 1, kBasePoints = 2 };
  explicit TabCurve(CArrayDlg* dlg);
  bool IsAllParamsDefined() override;
  int GetCount(IKyArrayBuilder* builder, const kyrPline3d* trajectory);
  HRESULT ApplyToBuilder(IKyArrayBuilder* builder, const kyrPline3d* trajectory);
  void LoadFromRegistry(IKyrSettingsStore* reg) override;
  void SaveToRegistry(IKyrSettingsStore* reg) override;
  void OnModeQuantity();
  void OnModeStep();
  void OnModeBasePoints();
  void OnStartPoint();
  void OnEndPoint();
  Mode CheckedMode() const;
  BOOL OnInitDialog() override;
  UINT ToolTipString(UINT control) const override;
  CxToolBar& GetToolBar() { return m_toolBar; }
  bool IsButtonChecked(UINT command) const;

  KyGePoint3d m_basePoint;
  KyGePoint3d m_endPoint;

 protected:
  CxFtEdit* QuantityField(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyMode(Mode mode);
  void CheckButton(UINT command, bool checked);
  void SwitchToBasePoints();

  CxFtEdit m_quantity, m_step;
  CxToolBar m_toolBar;
  CImageList m_images;
  HWND m_stepButton = nullptr;
  bool m_startChecked = false, m_endChecked = false;
};
