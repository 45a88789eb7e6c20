// The automation driver's own script lines: the answers of dialogs, message boxes, menus and file dialogs.
#pragma once

class KyUiDirectives;

// Adds the driver's lines and their help section to the table.
void kyUiAddDriverLines(KyUiDirectives& table);
// Adds the lines that type into the focused control and click at characters of a rich edit.
void kyUiAddTypingLines(KyUiDirectives& table);
class KyUiDriver;
// Lets "@set" type into rich edits.
void kyUiAddRichEditActions(KyUiDriver& driver);
