// The shape-font commands and the dialog that shows one shape's definition.
#pragma once

#include <string>
#include <vector>

#include "kyrcore/KyObject.h"
#include "kyui/kyui.h"

class CFontRecDlg : public CDialog {
 public:
  enum : UINT { IDD = 5273 };
  explicit CFontRecDlg(const wchar_t* text, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange*) override {}

 private:
  std::wstring m_text;
};

void RegisterFontRecDialog();

// The shape file of the drawing's character cells: the preamble of its paragraph texts, then one
// record per cell in the order of the shape numbers. On a cell that makes no shape (or repeats a
// number) E_FAIL with that cell's objects.
HRESULT GenerateShapeFile(std::wstring& fileText, std::vector<kyrWorkID>& failedCell);

void OnFontRecCommand(void* argument);
void OnFontGenCommand(void* argument);
