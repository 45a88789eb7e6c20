// The text of kyrcad --help: usage and options, the syntax of script lines, every "@" line from the table
// of lines, the host's commands and the exit codes.
#include "HostHelp.h"

#include "Host.h"

namespace {
const char kUsage[] = R"(kyrcad - the host program of the modules

Usage:
  kyrcad [host options]           interactive command line (reads standard input)
  kyrcad [host options] run SCRIPT [options]
                                  runs a script of command-line input on a drawing;
                                  SCRIPT "-" reads the script from standard input
  kyrcad [host options] render DRAWING --svg PICTURE [picture options]
                                  draws every entity of a drawing into an SVG picture
  kyrcad debmon [SOCKET]          debug monitor: prints the modules' reports, one per
                                  line, until interrupted (socket: $KYR_DEBMON)
  kyrcad --help                   this text
  kyrcad --help dialogs           the dialogs the modules register: each control's
                                  number, kind, caption and the line that answers it
  kyrcad --version, -v            the host's version

Host options (before the command):
  --quiet                   standard output carries the results only (no prompts,
                            no notes on what was written); the modules' load reports
                            are not shown
  --no-modules              start without the loader and the modules
  --host-name NAME          the executable's name the host presents (acad.exe)
  --host-release MAJOR.MINOR  the host's release numbers (0.0)
  --host-module NAME        presents NAME as a loaded module (repeatable)
  --host-command NAME       a command of the host program itself, registered
                            before the modules start (repeatable; walladd)
  --start-answer LINE       a dialog or message-box answer ("@press OK") queued
                            before the modules start, for a dialog a module opens
                            while it starts (repeatable, in order)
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
  --quiet           as the host option
Picture options (run and render):
  --svg-width PIXELS, --svg-height PIXELS
                    the picture's size; one of them alone keeps the drawing's
                    proportions (default 800 pixels wide)
  --svg-background #RRGGBB|#RGB|none
                    what the drawing is drawn on (default white)

Output: standard output carries the command line's dialogue and results; errors,
and what the modules report while loading, go to the diagnostic stream.

Drawings are SQLite files, named "*.kyd" by convention. A file that is not a
drawing (a text file, another program's database, a damaged drawing) is refused
with its reason; objects whose class cannot read them are kept as they were and
saved again unchanged. Saving writes a new file and then puts it in place.
A picture's name ends in ".svg". No output makes a folder: a name in a folder
that does not exist is refused before the script runs. Line weights of the
picture are the objects' own, else their layer's; the rest are drawn at a
weight scaled to the drawing's size.
When a script fails, the drawing as it stood before the failing command is
saved beside the targets as NAME.partial.kyd (and NAME.partial.svg), never
over them.

)";

const char kSyntax[] = R"(Script lines (one answer per line, as a CAD script file):
  NAME              a command name or, while a command asks, a keyword (its key
                    or name, any letter case, or a unique beginning of it)
  NAME ANSWER       a command and its first answer (HELP LINE, OPEN plan.kyd)
  x,y   x,y,z       a point
  @dx,dy            a point relative to the last point
  12.5              a number
  "some text"       text (quotes allow spaces and a leading ';'; \" is a quote)
  several words     text
  (empty line)      Enter
  ; comment         skipped
)";

const char kCommands[] = R"(Commands (HELP lists them all with what they do, HELP NAME what one asks for):
Host commands: VERSION, MODULES, HELP, DIALOGS, COUNT (the objects of the
drawing); U or UNDO and REDO take back and do again one whole command.
COMMANDS lists the registered commands in the order they were registered:
the host's, then each module's in the order its start registered them.
File commands: OPEN, SAVE, SAVEAS, NEW, CLOSE, and SVGOUT (a picture of the
drawing, or of a window of it); each asks for a file name. QUIT ends the
session; OPEN, NEW, CLOSE and QUIT ask "Save changes?" [Yes/No/Cancel] when the
drawing changed. When the input ends before an answer, the changes are kept in
a recovery file beside the drawing (NAME.recover.kyd), or in the settings folder
($KYR_HOME, default ~/.config/kyr) for a drawing never saved; the host says
where.
Drawing commands: LINE, PLINE (options Arc/Line/Close/Undo), CIRCLE, ARC (three
points), TEXT (point, height, rotation in degrees, text), DIMALIGNED (two
origins, a point on an object attaches the dimension to it; then the line),
DIMANGULAR (a point on each of two lines, then the arc; it follows the lines),
POINT (a point). COMPILE checks a shape-font source file (its name) and reports
each error with its line.
Editing commands, on the selection or on objects picked until Enter:
  MOVE (base point, second point), COPY (base point, second points until
  Enter; copies keep their links among themselves), ROTATE (base point, angle
  in degrees), MIRROR (two points of the line, erase the sources Yes/No <No>),
  SCALE (base point, factor), ERASE. An object that refuses a transform stays
  as it was and is named on the error stream.
The modules' commands run by name as well. Each command is one undo step.
An answer that does not fit its prompt (a letter where a number is asked, a
point that does not parse) fails a script with its file and line; a person at
the command line is told why and asked again (@esc cancels the command).

Exit codes:
  0  the script ran to its end (or the interactive session ended)
  1  the script failed: a bad line, an unknown command or directive, a failed
     command; the error names the file and line
  2  wrong arguments (a picture's name that does not end in .svg among them)
  3  a file could not be read or written: the script, a drawing that cannot be
     opened (not a drawing, damaged, missing, a folder), a name in a folder that
     does not exist, a failed save or picture
)";
}  // namespace

std::string hostHelp() {
  return std::string(kUsage) + kSyntax + Host::lines().help({kHostScriptLines, kHostObjectLines}) + "\n" + kCommands;
}
