// Conversion of older stored plan records.
#include "params/ConvertParams.h"

#include "kyrcore/KyrSafePtr.h"
#include "params/ParamsManager.h"
#include "qdcore/QDGlobal.h"
#include "qdcore/QDLegacyStream.h"
#include "qdparams/IQDManager.h"
#include "module/Held.h"

bool ConvertLegacyParams(const void* data, uint32_t length, QDPlanParams& params) {
  if (!gpQDGlobal) return false;
  gpQDGlobal->GetPlanParamDefaults(params);
  CoreRef<IMMemStream> memory(CreateMemStream(length));
  if (!memory.p || (length && !data) || FAILED(memory->TakeBuffer(data, length))) return false;
  QDPlanParams read;
  gpQDGlobal->GetPlanParamDefaults(read);
  if (ReadLegacyPlanParams(memory, read) != S_OK) return false;
  QDPlanParams& p = params;
  for (bool QDPlanParams::*field :
       {&QDPlanParams::recognizeWalls, &QDPlanParams::recognizeObjects, &QDPlanParams::recognizeStairs,
        &QDPlanParams::recognizeColumns, &QDPlanParams::commonPageApplied, &QDPlanParams::recognizeRooms,
        &QDPlanParams::recognizeTexts, &QDPlanParams::useLayerInfo, &QDPlanParams::sketchMode,
        &QDPlanParams::autoAttach, &QDPlanParams::commonPageApplied2, &QDPlanParams::rasterChain,
        &QDPlanParams::onlyTextAreas, &QDPlanParams::orthogonalizeText, &QDPlanParams::exactWallWidth,
        &QDPlanParams::orthogonalizeWalls, &QDPlanParams::wallChain, &QDPlanParams::wallOption,
        &QDPlanParams::useWallEdges, &QDPlanParams::recognizeRoomDescriptions, &QDPlanParams::continuousRoomNumbering,
        &QDPlanParams::wallLayersRestricted, &QDPlanParams::columnLayersRestricted,
        &QDPlanParams::objectLayersRestricted, &QDPlanParams::stairLayersRestricted,
        &QDPlanParams::roomLayersRestricted, &QDPlanParams::documentSwitch, &QDPlanParams::compatibilityMode})
    p.*field = read.*field;
  for (double QDPlanParams::*field :
       {&QDPlanParams::maxLineWidth, &QDPlanParams::minLineLength, &QDPlanParams::maxLineBreak,
        &QDPlanParams::recognitionTextHeight, &QDPlanParams::maxWallWidth, &QDPlanParams::minWallLength,
        &QDPlanParams::maxWallBreak, &QDPlanParams::maxCleanup, &QDPlanParams::maxWallGap, &QDPlanParams::minRoomArea,
        &QDPlanParams::textHeight, &QDPlanParams::dimLineGap, &QDPlanParams::minDimValue,
        &QDPlanParams::maxParallelDimDifference, &QDPlanParams::minDimArea, &QDPlanParams::breakA,
        &QDPlanParams::breakB, &QDPlanParams::breakC})
    p.*field = read.*field;
  for (int32_t QDPlanParams::*field :
       {&QDPlanParams::traceMode, &QDPlanParams::recognizeMode, &QDPlanParams::minStairSteps,
        &QDPlanParams::drawingUnits, &QDPlanParams::linearUnitType, &QDPlanParams::linearPrecision,
        &QDPlanParams::areaUnitType, &QDPlanParams::areaPrecision, &QDPlanParams::formulaPrecision})
    p.*field = read.*field;
  p.wallLayers = read.wallLayers, p.columnLayers = read.columnLayers, p.objectLayers = read.objectLayers;
  p.stairLayers = read.stairLayers, p.roomLayers = read.roomLayers;
  p.areaSuffix = read.areaSuffix, p.textStyle = read.textStyle;
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 26, 27}) {
    p.layerNames[k] = read.layerNames[k];
    p.layerColors[k] = read.layerColors[k];
  }
  for (int i = 0; i < 5; ++i) p.switchLayers[i] = read.switchLayers[i];
  p.libraryFiles = read.libraryFiles;
  p.workId1 = read.workId1, p.workId2 = read.workId2;
  return true;
}
