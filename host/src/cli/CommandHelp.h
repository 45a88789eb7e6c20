// HELP: every command the command line knows, with one line on what it does and what it asks for.
#pragma once

#include <string>
#include <vector>

#include "Host.h"

// The host's own commands, those registered with it and those of the platform's registry (the host's
// drawing commands and the modules'), sorted by name.
std::vector<HostCommandHelp> hostCommandHelp(const Host& host);
// One command by name in any letter case; false when none is known.
bool hostFindCommandHelp(const Host& host, const std::string& name, HostCommandHelp* help);
// The list HELP prints: a line per command (no line end after the last).
std::string hostHelpList(const std::vector<HostCommandHelp>& commands);
// What HELP NAME prints.
std::string hostHelpText(const HostCommandHelp& help);
