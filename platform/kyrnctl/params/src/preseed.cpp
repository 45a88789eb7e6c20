// The parameters no module registers but modules read: the platform holds them from start-up.
#include <bit>

#include "KyDefParamManagerImpl.h"

namespace {
const KYRVariant kByLayerColour(uint32_t(0xFE000000));
const KYRVariant kByLayerWeight(int32_t(-1));
const wchar_t kByLayerType[] = L"ByLayer";
const wchar_t kTextStyle[] = L"Standard";

// Template record ids travel as the eight bytes of a real in an int64 variant.
KYRVariant templateId(double id) { return KYRVariant(std::bit_cast<int64_t>(id)); }
}  // namespace

void KyDefParamManagerImpl::preseed() {
  addGroupEntry(L"KYR", L"", L"Platform", 0, 0, nullptr);
  addGroupEntry(L"6000", L"", L"Symbols", 0, 0, nullptr);
  addGroupEntry(L"6016", L"", L"Construction lines", 0, 0, nullptr);
  addGroupEntry(L"19048", L"", L"Rectangle", 0, 0, nullptr);
  addGroupEntry(L"GNBALL", L"", L"Drilling", 0, 0, nullptr);
  for (const wchar_t* key : {L"GNB_GRID", L"GNB_PROFILE", L"UTILITY_LINES", L"GNB_TRACE"})
    addGroupEntry(key, L"GNBALL", key, 0, 0, nullptr);

  auto add = [this](int32_t id, const wchar_t* group, int32_t kind, const KYRVariant& value) {
    addParamEntry(id, group, kind, value, nullptr);
  };
  auto real = [&](int32_t id, double v, const wchar_t* group = L"KYR") { add(id, group, kyParamReal, KYRVariant(v)); };
  auto integer = [&](int32_t id, int32_t v, const wchar_t* group = L"KYR") { add(id, group, kyParamInt, KYRVariant(v)); };
  auto boolean = [&](int32_t id, bool v, const wchar_t* group = L"KYR") { add(id, group, kyParamBool, KYRVariant(v)); };
  auto text = [&](int32_t id, const wchar_t* v, int32_t kind = kyParamBrowse, const wchar_t* group = L"KYR") {
    add(id, group, kind, KYRVariant(v));
  };
  auto colour = [&](int32_t id, const wchar_t* group = L"KYR") { add(id, group, kyParamColour, kByLayerColour); };
  auto colourIndex = [&](int32_t id, int32_t v, const wchar_t* group) { add(id, group, kyParamColour, KYRVariant(v)); };
  auto weight = [&](int32_t id, int32_t v = -1, const wchar_t* group = L"KYR") {
    add(id, group, kyParamLineWeight, KYRVariant(v));
  };
  auto layer = [&](int32_t id, const wchar_t* v, const wchar_t* group = L"KYR") { text(id, v, kyParamLayer, group); };
  auto lineType = [&](int32_t id, const wchar_t* group = L"KYR") { text(id, kByLayerType, kyParamLineType, group); };
  auto style = [&](int32_t id, const wchar_t* group = L"KYR") { text(id, kTextStyle, kyParamTextStyle, group); };

  // Platform-wide.
  real(3, 2.0);         // hatch spacing
  colour(4);            // dimension colour
  text(9, L"");         // current library database path
  integer(11, 0);       // single-click insertion off when 1
  integer(12, 0xFFF);   // standards bit mask of the browser
  boolean(1038, false); // monitor picking
  boolean(1048, true);  // mirror grip of border strokes and line objects
  boolean(1049, true);  // attach placed symbols to the picked object
  boolean(1050, false); // store the UCS angle
  boolean(1051, false); // 3-D models for standard parts
  integer(1079, 1);     // custom-entity flag mapping
  integer(6305, 0);     // roughness signs: 1 keeps the sign's distance along the rack
  real(2009, 1.0);

  // Marks and leaders of the symbols.
  colour(6134);
  weight(6135);
  real(6141, 3.5);  // position mark height
  real(6169, 3.5);  // linear mark height
  integer(6188, 1);
  integer(6189, 1);
  real(kyParamLeaderArrowSize, 3.0);
  real(kyParamLeaderArrowWidth, 1.0);
  layer(6239, L"kyr_Construction", L"6016");
  colour(6240, L"6016");
  boolean(6241, false, L"6016");  // rays rather than lines
  weight(6242, -1, L"6016");

  real(8000, 30.0);  // acute-corner limit, degrees
  integer(9043, 0);
  real(9046, 0.0);      // weld base-line thickness
  boolean(9047, true);  // weld base line visible
  colour(9101);
  weight(9102);

  colourIndex(14153, 6, L"KYR");  // highlight of dependence targets
  real(14154, 10.0);              // grid step
  boolean(14155, false);          // grid snap
  real(14201, 0.5);               // joint constant C
  real(14202, 1.0);               // joint constant A
  real(14203, 45.0);              // joint angle, degrees

  // Building axes and construction lines. No source gives these values: they are what a building
  // grid drawing uses, with the marker radius 4 and the arrow length 10 of the orientation pointer
  // and the tail run 10 that place a first marker 20 from the kink of a 60 degree tail.
  layer(19588, L"kyr_Axes");
  colour(19589);
  weight(19590);
  style(19591);
  real(19592, 5.0);  // marker text height
  real(19593, 4.0);  // marker circle radius
  colour(19594);
  weight(19595);
  real(19596, 1.0);   // gap between marker text and circle
  real(19597, 10.0);  // tail run
  real(19598, 10.0);  // arrow length
  real(19599, 2.5);
  layer(19600, L"kyr_AxisMarkers");
  real(19601, 2.5);
  real(19602, 5.0);   // free extension of grid axes
  real(19603, 8.0);   // tail bend
  real(19604, 10.0);  // first dimension row offset
  real(19605, 5.0);
  real(19606, 8.0);   // second row
  real(19607, 8.0);   // each further row
  real(19608, 2.5);
  text(19609, L"", kyParamBrowse);
  text(19610, L"", kyParamBrowse);
  integer(19611, 0);
  integer(19612, 0);
  integer(19613, 0);
  real(19614, 5.0);  // start-side tail extension
  for (int32_t id = 19615; id <= 19648; ++id) {
    if (id == 19627)
      text(id, L"", kyParamBrowse);  // dimension style name; empty: the current one
    else if (id == 19631)
      colour(id);
    else
      real(id, 2.5);
  }
  weight(19649);
  real(20647, 5.0);  // free extension
  real(20648, 5.0);  // end-side tail extension

  // The rectangle's own registration takes these over; grid reads them without it.
  weight(20629, -1, L"19048");
  colour(20630, L"19048");
  layer(20631, L"", L"19048");

  integer(23001, 0);  // active rebar standard index

  // Drilling.
  layer(28000, L"kyr_GNB_Grid", L"GNB_GRID");
  colourIndex(28001, 8, L"GNB_GRID");
  lineType(28002, L"GNB_GRID");
  weight(28003, -1, L"GNB_GRID");
  colourIndex(28004, 8, L"GNB_GRID");
  lineType(28005, L"GNB_GRID");
  weight(28006, -1, L"GNB_GRID");
  colourIndex(28007, 7, L"GNB_GRID");
  weight(28008, 35, L"GNB_GRID");
  real(28009, 2.5, L"GNB_GRID");
  style(28010, L"GNB_GRID");
  colourIndex(28011, 7, L"GNB_GRID");
  layer(28020, L"kyr_GNB_Profile", L"GNB_PROFILE");
  colourIndex(28021, 7, L"GNB_PROFILE");
  weight(28022, -1, L"GNB_PROFILE");
  real(28023, 2.5, L"GNB_PROFILE");
  colourIndex(28024, 7, L"GNB_PROFILE");
  layer(28030, L"kyr_GNB_Trace", L"GNB_TRACE");
  weight(28031, 50, L"GNB_TRACE");
  colourIndex(28032, 1, L"GNB_TRACE");
  real(28033, 2.5, L"GNB_TRACE");
  colourIndex(28034, 7, L"GNB_TRACE");
  weight(28035, 35, L"GNB_TRACE");
  colourIndex(28036, 3, L"GNB_TRACE");
  weight(28051, 25, L"UTILITY_LINES");
  real(28053, 2.5, L"UTILITY_LINES");
  colourIndex(28054, 7, L"UTILITY_LINES");
  text(28055, L"SOLID", kyParamHatch, L"UTILITY_LINES");
  real(28080, 8.0, L"GNBALL");  // table row height

  // Floor plans.
  text(28208, L"");
  integer(28211, 0);  // stair start marker kind
  real(28212, 3.0);   // stair start marker size
  text(28221, L"");
  text(28222, L"");
  text(28223, L"");

  // Reinforcement: specification templates and the drawing defaults of zones, areas, bars, sketches.
  add(30003, L"KYR", kyParamInt, templateId(30003.0));
  add(30004, L"KYR", kyParamInt, templateId(30004.0));
  add(30006, L"KYR", kyParamInt, templateId(30006.0));
  add(30019, L"KYR", kyParamInt, templateId(30019.0));
  layer(30007, L"kyr_RfZones");
  real(30008, 2.0);  // margin
  real(30009, 3.5);  // text height
  layer(30010, L"kyr_RfSchemes");
  style(30011);
  colour(30012);
  weight(30013);
  lineType(30014);
  colour(30015);
  weight(30016);
  lineType(30017);
  integer(30018, 0);
  text(30020, L"");
  colour(30021);
  weight(30022);
  lineType(30023);
  real(30024, 1.0);  // position-note offset factors
  real(30025, 1.0);
  colour(30026);
  weight(30027);
  lineType(30028);
  layer(30029, L"kyr_RfSketches");
  lineType(30030);
  weight(30031);
  colour(30032);
  lineType(30033);
  weight(30034);
  colour(30035);
}
