// The text of kyrcad --help.
#pragma once

#include <string>

// Documents the "@" lines in the table now: a host and its drawing's lines should be registered.
std::string hostHelp();
