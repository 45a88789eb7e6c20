#include "block/TTextService.h"

#include "bindings/TTManager.h"
#include "block/TTextRich.h"

KyrStringW ConvertHostTextToRtf(const wchar_t* text, TTLinkArray* /*links*/) {
  TTScratchEditor scratch;
  CReqedit& ed = scratch.edit();
  ed.InitEditor();
  ed.SetEditorText(text ? text : L"", 1);
  KyrStringW rtf;
  ed.GetEditorText(rtf, 2);
  return rtf;
}

int DeleteRequirementItem(int item, CString& text, int mode, TTLinkArray* /*links*/) {
  if (item < 1) return 0;
  TTScratchEditor scratch;
  CReqedit& ed = scratch.edit();
  ed.InitEditor();
  kyrWorkIDArray ids;
  kyrIntArray numbers;
  GetItemNumbers(ids, numbers);
  ed.SetReferencedItems(numbers);
  ed.SetEditorText(text.GetString(), mode);
  int result = 0;
  if (ed.SelectItem(item)) {
    ed.DeleteItems();
    result = 1;
  }
  KyrStringW out;
  ed.GetEditorText(out, mode);
  text = out.c_str();
  ed.GetReferencedItems(numbers);
  if (ids.GetSize() > 0) PutItemNumbers(ids, numbers);
  return result;
}
