// The files the host reads and writes: what it checks before it writes (it never makes a folder), and
// the names of the copies it keeps when a run fails or a session ends with changes unsaved.
#pragma once

#include <string>

// Why nothing may be written at path (its folder is missing, it is a folder); empty when it may.
std::string hostCannotWrite(const std::string& path);
// Why path cannot be read as a file (missing, a folder, not readable: the system's reason); empty
// when it can.
std::string hostCannotRead(const std::string& path);
// A picture is an SVG file: its name ends in ".svg" in any letter case.
bool hostIsPictureName(const std::string& path);
// The name with a mark before its extension: "out/plan.kyd", "partial" -> "out/plan.partial.kyd".
std::string hostMarkedName(const std::string& path, const std::string& mark);
// "cannot open the drawing X: why", said once where why says some of it already.
std::string hostFileError(const std::string& action, const std::string& path, const std::string& why);
