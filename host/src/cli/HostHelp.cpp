// The text of kyrcad --help: usage and options, the syntax of script lines, every "@" line from the table
// of lines, the host's commands and the exit codes.
#include "HostHelp.h"

#include "Host.h"

namespace {
const char kUsage[] = R"(kyrcad - the host program of the modules

Usage:
  kyrcad [host options]           interactive command line (reads the terminal)
  kyrcad [host options] run SCRIPT [options]
                                  runs a script of command-line input on a drawing
  kyrcad [host options] render DRAWING --svg PICTURE
                                  draws every entity of a drawing into an SVG picture
  kyrcad debmon [SOCKET]          debug monitor: prints the modules' reports, one per
                                  line, until interrupted (socket: $KYR_DEBMON)
  kyrcad --help                   this text
  kyrcad --version                the host's version

Host options (before the command):
  --no-modules              start without the loader and the modules
  --host-name NAME          the executable's name the host presents (acad.exe)
  --host-release MAJOR.MINOR  the host's release numbers (0.0)
  --host-module NAME        presents NAME as a loaded module (repeatable)
  --product KIND            the product kind the platform reports (2; 8 and 32
                            for the floor-plan products; 0x2000, the 3-D host,
                            sets flag 0x2000 too); decimal or 0x hex
  --product-flags FLAGS     the product flags the platform reports (0)
  --language en|ru|es       the language of the platform and of the texts
                            (English unless the settings say otherwise)

Options of run:
  --open DRAWING    open a drawing before the script runs (else a new, empty one)
  --save DRAWING    save the drawing after the script ran to its end
  --svg PICTURE     draw the drawing into an SVG picture after the script ran

Drawings are SQLite files, named "*.kyd" by convention. A file that is not a
drawing (a text file, another program's database, a damaged drawing) is refused
with its reason; objects whose class cannot read them are kept as they were and
saved again unchanged. Saving writes a new file and then puts it in place.

)";

const char kSyntax[] = R"(Script lines (one answer per line, as a CAD script file):
  NAME              a command name or, while a command asks, a keyword (its key
                    or name, any letter case, or a unique beginning of it)
  x,y   x,y,z       a point
  @dx,dy            a point relative to the last point
  12.5              a number
  "some text"       text (quotes allow spaces and a leading ';'; \" is a quote)
  several words     text
  (empty line)      Enter
  ; comment         skipped
)";

const char kCommands[] = R"(Host commands: VERSION, MODULES, HELP, QUIT; U or UNDO and REDO take back and do
again one whole command; COUNT prints the number of objects in the drawing.
Drawing commands: LINE, PLINE (options Arc/Line/Close/Undo), CIRCLE, ARC (three
points), TEXT (point, height, rotation in degrees, text), DIMALIGNED (two
origins, a point on an object attaches the dimension to it; then the line),
DIMANGULAR (a point on each of two lines, then the arc; it follows the lines).
Editing commands, on the selection or on objects picked until Enter:
  MOVE (base point, second point), COPY (base point, second points until
  Enter; copies keep their links among themselves), ROTATE (base point, angle
  in degrees), MIRROR (two points of the line, erase the sources Yes/No <No>),
  SCALE (base point, factor), ERASE. An object that refuses a transform stays
  as it was and is named on the error stream.
The modules' commands run by name as well; HELP lists them all. Each command is
one undo step.
An unknown command prints  Unknown command "NAME".  and fails the script.

Exit codes:
  0  the script ran to its end (or the interactive session ended)
  1  the script failed: a bad line, an unknown command or directive, a failed
     command; the error names the file and line
  2  wrong arguments
  3  a file could not be read or written: the script, a drawing that cannot be
     opened (not a drawing, damaged, missing), a failed save or picture
)";
}  // namespace

std::string hostHelp() {
  return std::string(kUsage) + kSyntax + Host::lines().help({kHostScriptLines, kHostObjectLines}) + "\n" + kCommands;
}
