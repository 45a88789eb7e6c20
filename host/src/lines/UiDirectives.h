// The host's side of the user interface's script lines: their table, how the host reads one, and the
// automation driver bound to the host.
#pragma once

class Host;

// Binds the driver to the host: message boxes print on the host's output, and a script error met by a
// dialog fails the running command.
void bindUiDriver(Host& host);
