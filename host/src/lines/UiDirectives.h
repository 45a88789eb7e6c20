// The script directives that answer dialogs, message boxes, menus and file dialogs ("@dialog", "@set" ...).
#pragma once

class Host;

// Registers the directives with the host; they queue their answers in the user interface's automation driver.
// Message boxes print on the host's output, and a script error met by a dialog fails the running command.
void registerUiDirectives(Host& host);
