// The services every symbol family of the module shares: the layer check each command makes first,
// numbers and text, composed texts, and the dialog helpers (parameter dialog, combo box, tool bar).
#pragma once

#include <cstdint>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

class CComboBox;
class CDialog;
class CImageList;
class CWnd;
class CxToolBar;

// True when the command must stop: no working document, or the layer (empty: the current one) is
// locked in the document that answers layer questions.
bool CheckLayerLocked(const wchar_t* layer);

// The platform's parameter dialog at the group (such as "6015"); what the platform answers.
int OpenParamGroupDialog(CWnd* owner, const wchar_t* groupKey);
// Adds the pieces of the string (split at ';') as items, after emptying the box when reset is set.
void FillComboFromString(CComboBox* combo, UINT stringId, bool reset);
// A tool bar in place of the placeholder control: one button per command, command 0 a separator;
// false when the placeholder is missing or the bar cannot be made.
bool CreateDialogToolBar(CxToolBar& bar, CDialog* dialog, UINT placeholderId, int count, const int* images,
                         const UINT* commands, const BYTE* styles, CImageList* images16);

KyrStringW FormatRealG(double value);
// A null text counts as empty; a text that is not a number is reported and converted as far as it goes.
double TextToReal(const wchar_t* text);
int32_t TextToLong(const wchar_t* text);
inline int32_t StringToLong(const wchar_t* text) { return TextToLong(text); }

// The main text, then "\r\n" and the second line, " (remark)", "\r\n" and the third line, each only
// when given, through the platform's text object; the main text alone without it.
KyrStringW& ComposeText(KyrStringW& out, const wchar_t* main, const wchar_t* second, const wchar_t* third,
                        const wchar_t* remark);
KyrStringW& ComposeLines(KyrStringW& out, const wchar_t* main, const KyrArray<KyrStringW>& lines);
// The text object the compositions hold goes with the module's end.
void ReleaseTextBuilder();

// Asks the object to stop telling the reactor of its changes: 1 at once for a null object id,
// E_FAIL (traced) for an object that is no drawing entity, else S_OK.
HRESULT RemoveObjectReactor(const kyrWorkID& objectId, const kyrWorkID& reactorId);
