// The notebook of stock texts, which lives in the Reqeditor module: bound by name through the
// platform's module registry (never by a path or the current directory).
#pragma once

#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"
#include "notebook/NotebookRequest.h"
#include "kyui/kyui.h"

// RunNotebook of Reqeditor with the arguments; -1 (after the message "Reqeditor.dll can't be loaded.")
// when the module or the export is missing. module is accepted for its callers; the registry alone
// says where Reqeditor is loaded from.
int RunNotebookDialog(CWnd* parent, const wchar_t* file, int flags, NotebookRequest* request, HMODULE module);
// A text the user takes from the notebook: S_OK with it, E_FAIL when none was taken.
HRESULT PickNotebookText(KyrStringW& out, HWND owner);
// As PickNotebookText, split at line feeds; empty lines at the end are dropped.
HRESULT PickNotebookLines(KyrArray<KyrStringW>& lines, HWND owner);
