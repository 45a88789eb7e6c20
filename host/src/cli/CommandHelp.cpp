// The help of commands: the host's own carry theirs, the host's drawing commands describe themselves
// to the host, and the modules' commands, registered by name only, are described by the table below.
#include "CommandHelp.h"

#include <algorithm>

#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"

namespace {
// The modules' commands as the host tells of them; a module's command not listed here shows the help
// key it registered with.
const HostCommandHelp kModuleCommands[] = {
    {"Rect", "draws an axisymmetric rectangle: its dialog, then where it goes",
     "dialog 1000 (width 1001, height 1002, Specify rotation angle 1005, Copy rectangle 1006, Create dimensions "
     "1058, base point: @clickat 1004 x,y, then @press OK); insert point; with Copy rectangle further insert "
     "points until @esc; with Specify rotation angle a point or whole degrees"},
    {"guidtest", "finds the picked object again by its persistent GUID and prints GOOD! (or BAD! with the ids)",
     "one object (@pick x,y)"},
    {"rodsave",
     "appends the selected reinforcement bars, each with its stream and full axis, to Dererazavizire/Rod/rod_axes.xml "
     "in the settings folder and prints how many were written",
     "objects (@pick x,y each), then an empty line"},
    {"hpattern", "writes a hatch-pattern file from the selected lines and points, one family of parallel lines per colour",
     "objects (@pick x,y each), then an empty line; the file (@file PATH queued before the command)"},
    {"FontRec", "shows the shape definition of the selected symbol (two points, strokes, a header text) in a dialog",
     "objects (@pick x,y each), then an empty line"},
    {"FontGen", "writes a shape file of every character cell (a polyline frame) of the drawing and has COMPILE check it",
     "the file (@file PATH queued before the command); an existing file is replaced after Yes (@msgbox YES)"},
    {"axis", "draws centre lines of circles, arcs, ellipses and lines as dash-dot axis lines",
     "objects by @pick until Enter: a circle, then Enter (a cross), a second circle (then a trim point, a third circle or "
     "Enter), a second concentric arc, or a second line (then Rotate, a trim point or Enter); a closed ellipse alone"},
    {"surf", "places a surface-roughness sign on an object or on the rack of its leader, then edits it in its dialog",
     "a point on the object (Enter leaves the sign on it, along it), the leader direction, the place on the rack; "
     "the dialog Surface texture (Set next places more signs with its values)"},
    {"options", "opens the floor-plan options dialog on the profile's general parameters and the drawing's plan "
                "block and stores them when accepted and the profile may edit parameters",
     "the options dialog (nothing is stored while it has no pages)"},
    // Siteworks: registered in this order; the work behind them comes with their subsystems, until then each
    // says that nothing can be placed and leaves the drawing as it was.
    {"edgepreparation", "prepares the weld edges of plates (the weld edge preparation tool)", "nothing yet: not available in this installation"},
    {"BuildingArea", "places a site area of kind building area", "nothing yet: not available in this installation"},
    {"LivingArea", "places a site area of kind living area", "nothing yet: not available in this installation"},
    {"StorageArea", "places a site area of kind storage area", "nothing yet: not available in this installation"},
    {"RepairingArea", "places a site area of kind repairing area", "nothing yet: not available in this installation"},
    {"ParkingArea", "places a site area of kind parking area", "nothing yet: not available in this installation"},
    {"pprWheelWashing", "places a site area of kind wheel washing", "nothing yet: not available in this installation"},
    {"pprLiftingDevicesArea", "places a storage place of lifting devices", "nothing yet: not available in this installation"},
    {"pprControlCargoArea", "places a storage place of control cargo", "nothing yet: not available in this installation"},
    {"pprMortarConcreteArea", "places a place that receives mortar and concrete", "nothing yet: not available in this installation"},
    {"pprPavingToolsArea", "places a storage place of paving tools", "nothing yet: not available in this installation"},
    {"pprCantingConstructionArea", "places a place for canting constructions", "nothing yet: not available in this installation"},
    {"selInvBuilding", "places a temporary building", "nothing yet: not available in this installation"},
    {"selUcBuilding", "places a building under construction", "nothing yet: not available in this installation"},
    {"selEBuilding", "places an existing building", "nothing yet: not available in this installation"},
    {"selBrBuilding", "places a building to be broken down", "nothing yet: not available in this installation"},
    {"selStorageItem", "places a storage object", "nothing yet: not available in this installation"},
    {"selPrjBuilding", "places a projected building", "nothing yet: not available in this installation"},
    {"slope", "draws a slope (embankment or cut) by its edge and foot lines", "edge points (Arc, Line, Close, Undo; Foot, Polyline, Two polylines, mounD, Groove), Enter, foot points or Enter, then the side point when one line was given"},
    {"smound", "draws mound slopes, one after another", "first corner, second corner; Enter at a first corner ends"},
    {"sgroove", "draws groove slopes, one after another", "first corner, second corner; Enter at a first corner ends"},
    {"SwapEdgeFoot", "swaps the edge and the foot of the picked slopes", "slopes (@pick x,y each), then an empty line"},
    {"ShowHideHorizontals", "shows or hides the horizontals of the picked slopes", "slopes (@pick x,y each), then an empty line"},
    {"generalroad", "draws a road", "nothing yet: not available in this installation"},
    {"autotemproad", "draws a temporary automotive road", "nothing yet: not available in this installation"},
    {"autoexistroad", "draws an existing automotive road", "nothing yet: not available in this installation"},
    {"autocoverroad", "draws an automotive road with inventory cover", "nothing yet: not available in this installation"},
    {"autoraiseroad", "draws an automotive road to be raised", "nothing yet: not available in this installation"},
    {"autotempraiseroad", "draws a temporary automotive road to be raised", "nothing yet: not available in this installation"},
    {"autoremoveroad", "draws an automotive road to be removed", "nothing yet: not available in this installation"},
    {"ironconstroad", "draws a railway (constant)", "nothing yet: not available in this installation"},
    {"ironraiseroad", "draws a railway to be raised", "nothing yet: not available in this installation"},
    {"irontemproad", "draws a temporary railway", "nothing yet: not available in this installation"},
    {"ironremoveroad", "draws a railway to be removed", "nothing yet: not available in this installation"},
    {"walkroad", "draws a footpath", "nothing yet: not available in this installation"},
    {"CrossRoad", "places a crossroad", "nothing yet: not available in this installation"},
    {"roadcompound", "joins the picked roads", "nothing yet: not available in this installation"},
    {"roadspec", "writes the specification of the picked road", "nothing yet: not available in this installation"},
    {"roadsection", "places a section of the picked road", "nothing yet: not available in this installation"},
    {"RoadSignsContext", "places road signs along the picked road", "nothing yet: not available in this installation"},
    {"RoadMakeLayout", "lays road plates out on the picked road", "nothing yet: not available in this installation"},
    {"pprRoadSubEdit", "edits a part of the picked road", "nothing yet: not available in this installation"},
    {"roadwidening", "places a road widening or turning place", "nothing yet: not available in this installation"},
    {"PlaceWideningOnRoad", "places a widening on the picked road", "nothing yet: not available in this installation"},
    {"pprLineObj", "draws a line object", "nothing yet: not available in this installation"},
    {"pprLineObjAuto", "draws a line object along existing objects", "nothing yet: not available in this installation"},
    {"pprPointObj", "places a point object", "nothing yet: not available in this installation"},
    {"pprPointObjAuto", "places point objects along existing objects", "nothing yet: not available in this installation"},
    {"pprFireStop", "draws a firestop object line", "nothing yet: not available in this installation"},
    {"pprEl", "draws an electric power and lighting line", "nothing yet: not available in this installation"},
    {"pprWS", "draws a water supply line", "nothing yet: not available in this installation"},
    {"pprVK", "draws a drainage line", "nothing yet: not available in this installation"},
    {"pprFence", "draws a fence", "nothing yet: not available in this installation"},
    {"pprGate", "draws a gate", "nothing yet: not available in this installation"},
    {"pprCraneLimitLines", "draws crane limit lines", "nothing yet: not available in this installation"},
    {"pprCraneRail", "draws a crane rail", "nothing yet: not available in this installation"},
    {"pprWorkingPath", "draws a working path", "nothing yet: not available in this installation"},
    {"pprMachineStop", "draws a machine stop line", "nothing yet: not available in this installation"},
    {"pprMiscSigns", "draws a line of miscellaneous signs", "nothing yet: not available in this installation"},
    {"pprPointObjCtx", "edits the picked point object", "nothing yet: not available in this installation"},
    {"pprPLspec", "writes the specification of the picked line object", "nothing yet: not available in this installation"},
    {"pprPLsubEdit", "edits a part of the picked line object", "nothing yet: not available in this installation"},
    {"pprSign", "places a sign", "nothing yet: not available in this installation"},
    {"pprRoadSign", "places a road sign", "nothing yet: not available in this installation"},
    {"pprSafeSign", "places a safety sign", "nothing yet: not available in this installation"},
    {"pprspecroadsign", "places the specification table of road signs", "nothing yet: not available in this installation"},
    {"pprspecsafesign", "places the specification table of safety signs", "nothing yet: not available in this installation"},
    {"PPRDangerZone", "places a danger zone", "nothing yet: not available in this installation"},
    {"PPRWorkZone", "places a working zone", "nothing yet: not available in this installation"},
    {"windrose", "places a wind rose", "nothing yet: not available in this installation"},
    {"northdir", "places a north direction", "nothing yet: not available in this installation"},
    {"selcrane", "inserts a crane into the work project", "nothing yet: not available in this installation"},
    {"selpiledriver", "inserts a pile driver into the work project", "nothing yet: not available in this installation"},
    {"selexcavator", "inserts an excavator into the work project", "nothing yet: not available in this installation"},
    {"selavto", "inserts a truck into the work project", "nothing yet: not available in this installation"},
    {"selavtolift", "inserts an aerial lift into the work project", "nothing yet: not available in this installation"},
    {"selbulldozer", "inserts a bulldozer into the work project", "nothing yet: not available in this installation"},
    {"seldrill", "inserts a drill into the work project", "nothing yet: not available in this installation"},
    {"selcmixer", "inserts a concrete mixer into the work project", "nothing yet: not available in this installation"},
    {"selcpump", "inserts a concrete pump into the work project", "nothing yet: not available in this installation"},
    {"selpipelayer", "inserts a pipelayer into the work project", "nothing yet: not available in this installation"},
    {"selgrader", "inserts a grader into the work project", "nothing yet: not available in this installation"},
    {"selroller", "inserts a roller into the work project", "nothing yet: not available in this installation"},
    {"selpaver", "inserts a paver into the work project", "nothing yet: not available in this installation"},
    {"selloader", "inserts a loader into the work project", "nothing yet: not available in this installation"},
    {"selgnb", "inserts a directional drilling rig into the work project", "nothing yet: not available in this installation"},
    {"pprugotable", "inserts the table of conventional symbols of the site objects present", "nothing yet: not available in this installation"},
    {"ppr", "opens the work project manager", "nothing yet: not available in this installation"},
    {"pprInsTechSubEdit", "edits the picked machine of the work project", "nothing yet: not available in this installation"},
    {"pprpz", "builds the explanatory note", "nothing yet: not available in this installation"},
    {"pprworklist", "builds the job quantity report", "nothing yet: not available in this installation"},
    {"pprmachinelist", "builds the total devices report", "nothing yet: not available in this installation"},
    {"pprworkcal", "builds the jobs planned schedule", "nothing yet: not available in this installation"},
    {"pprmachinecal", "builds the technics planned schedule", "nothing yet: not available in this installation"},
    {"pprmencal", "builds the workers planned schedule", "nothing yet: not available in this installation"},
    {"pprexplication", "builds the constructions explication", "nothing yet: not available in this installation"},
    {"pprtempexplication", "builds the temporary buildings explication", "nothing yet: not available in this installation"},
    {"pprReportTableEdit", "edits a report table", "nothing yet: not available in this installation"},
    {"dbtest", "opens the work project database editor", "nothing yet: not available in this installation"},
    {"pprStorageCalc", "builds the storage area calculation", "nothing yet: not available in this installation"},
    {"printcoo", "diagnostic: a ten-row table whose cells show the block of the road tools' test part", "nothing"},
    {"level", "places elevation marks one after another; the first shows its typed value, the next ones are measured from it",
     "per mark: its measured point, then the text place (keywords Properties, Base); @esc ends"},
    {"level2", "places elevation marks measured from a base mark, their arrows lined up under the base mark's arrow",
     "per mark: its measured point (the text place only when the arrow cannot be lined up); @esc ends"},
    {"lvarrow", "lines up the arrows of elevation marks on the perpendicular through the base mark's arrow",
     "the base mark (@pick x,y), then the marks (@pick x,y each) and an empty line"},
    {"lvbase", "lines up the measured points of elevation marks on the perpendicular through the base mark's point",
     "the base mark (@pick x,y), then the marks (@pick x,y each) and an empty line"},
    {"lvrenum", "measures elevation marks from an origin mark: associative ones follow it, others get fixed values",
     "the origin mark (@pick x,y), then the marks (@pick x,y each) and an empty line"},
    {"lvrebase", "gives the mark whose base grip was clicked a new base mark", "the new base mark (@pick x,y)"},
    {"rfSetSketchView", "gives the selected reinforcement bars the drawing of the objects selected next as their sketch view",
     "the bars (@pick x,y each), an empty line, then the objects whose drawing forms the sketch, an empty line"},
    {"rfDropSketchView", "drops the sketch view of the selected reinforcement bars; other objects stay as they are",
     "objects (@pick x,y each), then an empty line"},
    {"TS", "adds the parts engine's two test polylines to the drawing, the second one in colour 255", "nothing"},
    {"testCleanup", "draws what the wall clean-up stored for the selected walls, their outlines and joints",
     "select wall: walls (@pick x,y each), then an empty line"},
    {"mContour", "the complex-contour editor (comes with the complex contours)", "nothing yet"},
    {"ComplexAdd", "adds a complex contour (comes with the complex contours)", "nothing yet"},
    {"ComplexEdit", "edits a complex contour (comes with the complex contours)", "nothing yet"},
    // KyrnArrays.
    {"Array", "copies the selected objects along a trajectory, polar, rectangular or in stairs, with preview",
     "dialog 7017 (tab 7055, overlap 7053, Rotate copies 7045, Erase source object 7047, Select trajectory 7057, "
     "Base point 7058, Preview >> 3 with dialog 7032); the pick-first selection is the source"},
    {"ArArray", "fills the closed contour around the selected objects with copies on a lattice",
     "objects, then Enter; the offset from the contour; the step: a point, a number, or Triangle/Romb/Square/eXtended"},
    {"ArDArray", "the \"Array on area\" dialog", "its dialog"},
    {"Opt", "builds an area from polylines (And/Or/Xor/Not) and draws its contours",
     "polylines (@pick x,y) and keywords until Enter"},
    // VeskSymbols: bound forms and weld seams.
    {"bform", "places a bound form of the type asked first: dash line, heat isolation, waterproofing, boundary hatch or ground",
     "the type (D/H/W/B/G), its sizes, the path (points, keywords Line/Arc/Close/Undo, or Polyline to pick one), Enter; "
     "then its dialog"},
    {"dband", "places a dash-line band along a path", "dash height and pitch, the path, Enter; then its dialog"},
    {"hisol", "places heat insulation along a path", "the elements' height, the path, Enter; then its dialog"},
    {"wisol", "places waterproofing along a path, its corners rounded by the fillet radius",
     "the fillet radius (0 for none), the path, Enter; then its dialog"},
    {"bhatch", "places a boundary hatch along a path", "the path, Enter; then its dialog"},
    {"gborder", "places a ground boundary along a path", "the path, Enter; then its dialog"},
    {"weld", "places a weld seam along a path, of the type chosen in its dialog (the last type is offered)",
     "the weld-type dialog, then the path (points, keywords, or Polyline to pick one), Enter"},
    // Drilling.
    {"GNBGrid", "places a drilling profile grid with the default report rows", "its origin (a point)"},
    {"GNBProfile", "places a ground profile inside a profile grid",
     "points inside a grid (or \"X,H\" typed in the grid's values once linked), Undo from the third point, Enter"},
    {"GNBConnect", "links the selected ground profiles, traces and utility lines to a profile grid",
     "the objects selected before (@sel), with a grid among them or a grid picked after"},
    {"GNBUL", "places a crossed utility line inside a profile grid",
     "a point (or \"X,H\" typed once linked); a typed text beginning with a letter is its type"},
    {"GNBTrace", "places a drilling trace inside a profile grid; it always runs towards growing X",
     "points inside a grid, Polyline or Spline for the next segments, Undo from the third point, Enter"},
    {"pprGNB", "shows the drilling property pages in the drawing's sheet host", "nothing"},
    {"GNBeditchild", "opens the drilling dialog of the grid owning a data-output table, or edits the object",
     "the object's braced GUID after the name, or one object (@pick x,y)"},
    // Techsymbols construction lines and circles, on the construction layer (setting 6239).
    {"consthor", "construction lines along X through picked points", "points until @esc; R turns the rays"},
    {"constver", "construction lines along Y through picked points", "points until @esc; R turns the rays"},
    {"constz", "construction lines along Z through picked points", "points until @esc; R turns the rays"},
    {"constcrs", "crosses of an X and a Y construction line through picked points",
     "points until @esc; First/Second/Third/fOurth quadrant chooses where rays point"},
    {"consthb", "construction lines from a base point through picked points, or at typed angles",
     "the base point, then second points until @esc, or angles typed as \"a|b|c\" (ends the command)"},
    {"consthw", "construction lines at angles measured from a base angle",
     "per line: the base point, the base angle (a point or degrees), a second point or angles \"a|b\"; @esc ends"},
    {"constlot2", "construction lines through a base point perpendicular to the direction to a second point",
     "per line: the base point, then a second point or angles \"a|b\"; @esc ends"},
    {"constpar", "construction lines parallel to a selected line, through a point or at typed distances",
     "a line (@pick x,y), then a point or distances \"a|b\" and a point on the side; again until @esc"},
    {"constpar2", "construction lines parallel to a selected line, halfway to a point or at half the typed distances",
     "a line (@pick x,y), then a point or distances \"a|b\" and a point on the side; again until @esc"},
    {"constlot", "construction lines perpendicular to a selected line through the feet of picked points",
     "a line (@pick x,y), then points until @esc"},
    {"consthm", "the construction line bisecting the angle of two selected lines, or of a vertex and two points",
     "two lines (@pick x,y), or Enter then the vertex and a point on each leg; again until @esc"},
    {"consttan", "the two construction lines tangent to a selected circle along a direction",
     "a circle (@pick x,y), then a point giving the direction or angles \"a|b\"; again until @esc"},
    {"constcc", "construction circles concentric with a selected circle", "a circle, then points or diameters \"a|b\"; @esc ends"},
    {"constc2", "the construction circle tangent to a selected line through a point",
     "a line, the point, then the radius (Enter: the least one shown, a number, or two points); again until @esc"},
    {"consttc", "the construction line tangent to two selected circles or arcs, nearest the picks",
     "two circles or arcs (@pick x,y); again until @esc"},
    {"constkr", "the construction circle of a given radius tangent to two picked lines or circles, nearest the picks",
     "two lines or circles (@pick x,y), the radius (a number or two points); again until @esc"},
    {"const_circle", "a construction circle by centre and radius, three points, a diameter or two tangents and a radius",
     "keywords Center/3Point/Diameter/Tangent, then the method's points (a typed value ends it); the last radius is "
     "remembered"},
    {"constcircli", "the square about a selected circle or arc as line segments, or the one in it after the keyword",
     "circles or arcs (@pick x,y); the keyword inscribed-square or Circumscribed-square switches; @esc ends"},
    {"constxline", "infinite construction lines from a base point through picked points",
     "the base point, then second points until @esc"},
    {"constxray", "construction rays from a base point through picked points", "the base point, then second points until @esc"},
    {"const3t", "the construction circle tangent to three picked lines (inscribed in their triangle)",
     "three lines, infinite lines or rays (@pick x,y)"},
    {"constlines", "opens the settings dialog of the construction lines (group 6016)", "the settings dialog"},
    {"clineo", "hides or shows the construction layer and says which", "nothing"},
    {"clinel", "locks or unlocks the construction layer", "nothing"},
    {"consterase", "erases every construction line of the construction layer", "the question (@msgbox OK or CANCEL)"},
    {"range", "places distribution ranges on a rod (a line or an arc), one after another; the Add range bound grip adds a missing bound",
     "pick the rod, the point of the first bound, the point of the second bound or Enter for one bound; Esc ends"},
    {"anchor", "turns picked lines, polylines or anchors into end-marker anchors: a marker at each end of the path",
     "the settings (first pass), then an object to turn into an anchor, again and again; Enter or Esc ends"},
    {"stationing", "places chainage marks (PK01+10,000) one after another; the first is the master, the next ones its slaves",
     "the leader point and the text point of each mark, again and again; Esc ends"},
    {"stationingrebase", "binds the stationing whose associate grip was clicked to the picked base stationing",
     "the base stationing (@pick x,y)"},
    {"Grad", "places slope and taper signs (1:10, 0.1, 10%, degrees) on lines and curves, one after another",
     "the point on the line (@pick x,y binds the sign to it), the direction when the pick missed an object, the text "
     "location; again for the next sign until @esc"},
    {"prmshow", "lists in the notification window the parameters the selected entity redefines, with their defaults",
     "nothing: it works on the selection"},
};

const HostCommandHelp* moduleCommand(const std::string& name) {
  for (const HostCommandHelp& c : kModuleCommands)
    if (kyrAsciiUpper(c.name) == kyrAsciiUpper(name)) return &c;
  return nullptr;
}

HostCommandHelp platformCommand(const Host& host, const KyCommandInfo& info) {
  HostCommandHelp help;
  help.name = kyrWideToUtf8(info.name);
  if (const HostCommandHelp* described = host.commandDescription(help.name)) return *described;
  if (const HostCommandHelp* known = moduleCommand(help.name)) return HostCommandHelp{help.name, known->summary, known->asks};
  help.summary = info.helpKey.empty() ? "a command of a module" : kyrWideToUtf8(info.helpKey);
  return help;
}
}  // namespace

std::vector<HostCommandHelp> hostCommandHelp(const Host& host) {
  std::vector<HostCommandHelp> all;
  for (const HostCommand* c : host.builtinCommands()) all.push_back({c->name, c->help, c->asks});
  for (const HostCommand* c : host.commands()) all.push_back({c->name, c->help, c->asks});
  if (gpKyContext)
    for (const KyCommandInfo& info : gpKyContext->listCommands()) all.push_back(platformCommand(host, info));
  std::sort(all.begin(), all.end(),
            [](const HostCommandHelp& a, const HostCommandHelp& b) { return kyrAsciiUpper(a.name) < kyrAsciiUpper(b.name); });
  return all;
}

bool hostFindCommandHelp(const Host& host, const std::string& name, HostCommandHelp* help) {
  for (HostCommandHelp& c : hostCommandHelp(host)) {
    if (kyrAsciiUpper(c.name) != kyrAsciiUpper(name)) continue;
    *help = std::move(c);
    return true;
  }
  return false;
}

std::string hostHelpList(const std::vector<HostCommandHelp>& commands) {
  size_t width = 0;
  for (const HostCommandHelp& c : commands) width = std::max(width, c.name.size());
  std::string text;
  for (const HostCommandHelp& c : commands)
    text += "  " + c.name + std::string(width - c.name.size() + 2, ' ') + c.summary + "\n";
  return text + "HELP NAME tells what a command asks for.";
}

std::string hostHelpText(const HostCommandHelp& help) {
  return help.name + ": " + help.summary + "\n  asks: " + (help.asks.empty() ? "nothing" : help.asks);
}
