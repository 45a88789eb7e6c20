// The automation driver's own script lines: the answers of dialogs, message boxes, menus and file dialogs.
#pragma once

class KyUiDirectives;

// Adds the driver's lines and their help section to the table.
void kyUiAddDriverLines(KyUiDirectives& table);
