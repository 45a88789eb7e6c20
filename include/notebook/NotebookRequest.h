// The request record of the notebook of stock texts (Reqeditor's export RunNotebook): how the text
// the user takes is handed back to the caller.
#pragma once

#include "kyrrt/KyrStringW.h"

class CWnd;

struct NotebookRequest {
  // Called with each text taken under the flags 1, 2, 4 or 8; may be null.
  bool (*callback)(const wchar_t* text, int kind, void* userData) = nullptr;
  void* userData = nullptr;
  // The text chosen last, written under the flag 0x20.
  KyrStringW text;
};

// Flags of RunNotebook.
inline constexpr int kNotebookCallbackFlags = 0x0F;
inline constexpr int kNotebookModalCopy = 0x20;

// RunNotebook(parent or null, notebook file or null, flags, request or null).
typedef int (*KyRunNotebookFn)(CWnd* parent, const wchar_t* file, int flags, NotebookRequest* request);
