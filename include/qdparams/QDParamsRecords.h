// The floor-plan parameter records: the plan block of one drawing and the general record of the
// current user profile. Every floor-plan module reads them through the plan manager.
#pragma once

#include <cstdint>
#include <vector>

#include "kyrcore/kyrWorkID.h"
#include "kytyp/KYRVariant.h"
#include "qdcore/QDPlotFlatParams.h"

// Layer kinds of the plan block's layer names and colours.
enum QDLayerKind : int {
  kQDLayerWalls = 0,
  kQDLayerColumns = 1,
  kQDLayerStairs = 2,
  kQDLayerRooms = 3,
  kQDLayerFlats = 4,
  kQDLayerFloors = 5,
  kQDLayerText = 6,
  kQDLayerWindows = 7,
  kQDLayerDoors = 8,
  kQDLayerObjects = 9,
  kQDLayerWallObjects = 10,
  kQDLayerFlatParts = 11,
  kQDLayerOriginalRightObjects = 12,
  kQDLayerSecondaryRightObjects = 13,
  kQDLayerDimensions = 14,
  kQDLayerComposite = 15,
  kQDLayerLands = 16,
  kQDLayerLandParts = 17,
  kQDLayerBuildings = 18,
  kQDLayerBorders = 19,
  kQDLayerBorderObjects = 20,
  kQDLayerLineObjects = 21,
  kQDLayerPointObjects = 22,
  kQDLayerPrintAreas = 23,
  kQDLayerFormats = 24,
  kQDLayerDesignParts = 25,
  kQDLayerGeoPoints = 26,
  kQDLayerWallModifiers = 27,
  kQDLayerKindCount = 28,
};

// A named number the floor-plan modules keep in the plan block.
struct QDNamedValue {
  KyrStringW name;
  int32_t value = 0;
  bool operator==(const QDNamedValue& o) const { return name == o.name && value == o.value; }
};

// The plan parameter block of one drawing. Lengths are in drawing units, areas in square drawing
// units. Scalars start at zero; every creator fills a new block (defaults or a copy) before it is read.
struct QDPlanParams {
  // Recognition switches and modes.
  bool recognizeWalls{}, recognizeObjects{}, recognizeStairs{}, recognizeColumns{}, commonPageApplied{};
  bool recognizeRooms{}, recognizeTexts{};
  int32_t traceMode{}, recognizeMode{};
  bool useLayerInfo{}, sketchMode{}, autoAttach{}, commonPageApplied2{};
  double maxLineWidth{}, minLineLength{}, maxLineBreak{};
  bool rasterChain{};
  double recognitionTextHeight{};
  bool onlyTextAreas{}, orthogonalizeText{};
  double maxWallWidth{}, minWallLength{}, maxWallBreak{}, maxCleanup{};
  bool exactWallWidth{}, orthogonalizeWalls{}, wallChain{}, wallOption{};
  int32_t minStairSteps{};
  bool useWallEdges{}, recognizeRoomDescriptions{};
  double maxWallGap{}, minRoomArea{};
  bool continuousRoomNumbering{};
  bool wallLayersRestricted{}, columnLayersRestricted{}, objectLayersRestricted{}, stairLayersRestricted{},
      roomLayersRestricted{};
  KyrStringArray wallLayers, columnLayers, objectLayers, stairLayers, roomLayers;

  // Units.
  int32_t drawingUnits{}, linearUnitType{}, linearPrecision{}, areaUnitType{}, areaPrecision{}, formulaPrecision{};
  KyrStringW areaSuffix;

  // Display and test switches; the smoothing group is carried by the older record only.
  bool makeOpenings{};
  double smoothingDistance{};
  bool smoothing{}, conjugate{}, removeJunks{}, cleanup{}, cutObjects{}, hatchObjects{}, exportNodeStorage{};
  bool documentSwitch{}, extraSwitch{}, compatibilityMode{};

  // Layers by QDLayerKind.
  KyrStringW layerNames[kQDLayerKindCount];
  int32_t layerColors[kQDLayerKindCount]{};

  // Texts, switch layers and libraries.
  double textHeight{};
  KyrStringW textStyle;
  KyrStringW switchLayers[5];
  KyrStringArray libraryFiles;

  // Dimensions and breaks.
  double dimLineGap{}, minDimValue{}, maxParallelDimDifference{}, minDimArea{}, minTagLength{};
  double breakA{}, breakB{}, breakC{}, breakGap{};

  // In-memory and list fields.
  kyrWorkID workId1, workId2;
  std::vector<QDNamedValue> namedValues;
  bool hideContourRooms = true, hideContourFlats = true, hideContourFloors = true, hideContourBuildings = true,
       hideContourLandParts = true, hideContourLands = true;
  kyrWorkIDArray landOrder, roomOrder, lineOrder;
  bool runtimeFlags[3]{};
  int32_t landOrderDirection{}, roomOrderDirection{}, lineOrderDirection{};
  bool optionFlags[6]{};
  bool syncFlatNumberWithAddress{};
};

// The default element of one object kind in the general record.
struct QDElementDefault {
  int32_t kind = 0;
  int32_t value1 = 0;
  int32_t nameMode = 0;  // 1: name is a standard element name, 0: a template name
  int32_t value2 = 0;
  KyrStringW name;
  std::vector<uint8_t> data;  // the bytes of the nested stream kept with the entry
  bool operator==(const QDElementDefault& o) const {
    return kind == o.kind && value1 == o.value1 && nameMode == o.nameMode && value2 == o.value2 && name == o.name &&
           data == o.data;
  }
};

// The general record of the current user profile.
struct QDGeneralParams {
  double generalFactor{};
  std::vector<QDElementDefault> elementDefaults;
  bool useClassifierValuesOnly{}, autoRegen{}, showPopupTips{}, useNewCutter{}, generalSwitch{}, tagsAsObjects{};
  PlotFlatDlgParams plotFlatDlgParams;
  KyrStringW generalText1, generalText2;
};

// A hatch edited for several objects at once: a flag of 1 says that the field has one value in all of
// them (and, after the hatch dialog, that it is to be applied). Flags: hatch kind, pattern name, angle,
// first scale, second scale, first flag, colour, lineweight, background colour, second flag, origin.
struct QDHatchFlagged {
  static constexpr int kFlagCount = 11;
  QD_HatchParams hatch;
  int32_t flags[kFlagCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int32_t extra = 0;
};
