// Binding of the outside modules the requirements module calls by name (the specification module,
// the platform control library and the module's own exports), always through the module registry:
// a module is taken when loaded, else loaded from the installation's module folder; never from the
// current directory.
#pragma once

#include "block/TText.h"
#include "kyrrt/KyrModules.h"

// A default parameter as an integer; one the module may not have registered reads as 0.
int defaultIntParam(int32_t id);

// The export, or null when the module or the export is missing.
void* BindModuleExport(const wchar_t* module, const char* exportName);

// The module's own "ConvertAcadToRtf", called by name: host multiline-text codes with position
// marks into the editor's rich text, the links table replaced by the editor's. Empty without it.
typedef KyrStringW (*ConvertAcadToRtfFn)(const wchar_t* text, TTLinkArray* links);
KyrStringW ConvertTextByName(const wchar_t* text, TTLinkArray& links);

// Fills the text of a position link from the specification; 1 when the position exists, else 0
// with the link unchanged.
int MakePositionLinkText(TTLink& link);
// Fills the text of a view link from the "TT info" of the object it names; 1 on success.
int MakeViewLinkText(TTLink& link);
// "pos. " and the position's number, with " (zone ...)" when parameter 7110 asks for it; empty
// without a specification or such a position.
KyrStringW PositionText(int number);
// Links of an old-version text from the specification's old position marks: mark n fills entry
// n - 1 (marks 1 to 301); then the old marks of views are cleared. 1 when a link was set.
int GetOldPositionLinksImpl(TTLinkArray& links);
// The user picks a specification position; a null id and an empty text when nothing was chosen.
// Without the specification module it says so.
TTLink PickPositionLink();
// The user picks a view, section or profile through the requirements manager; a null id when
// nothing with a "TT info" was picked.
TTLink PickViewLink();

class CWnd;
// The platform's material picker: 0 when the user confirmed, the three texts then filled.
typedef int (*SelectMaterialDlgFn)(KyrStringW& main, KyrStringW& upper, KyrStringW& lower, CWnd* window);
// The material's main, upper and lower texts, each cut to size characters with its end; 1 when
// filled. Without the picker it says so and answers 0.
int PickMaterial(wchar_t* main, wchar_t* upper, wchar_t* lower, int size, CWnd* window);

// The specification module's main sheet format, counted; null unless it is a sheet format.
typedef IKyObject* (*GetMainFormatFn)(int value, IKyObject* current);
IKyObject* LoadSpecFormat(int value, IKyObject* current);
