// The default-parameter tree of the site module. Straight through, in the order the dialog shows
// it; defaults that come from the string table, the style manager or the hatch encoder take their
// state at this moment.
#include "module/SiteDefaults.h"

#include <cstdint>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyStyleManager.h"
#include "module/SiteUtils.h"

namespace {
constexpr DWORD kAll = 4095;
constexpr int32_t kByLayer = -33554432;  // 0xFE000000

IKyDefParamManager* manager() { return gpKyDefParamManager; }

void group(const wchar_t* key, UINT caption, int32_t mark) {
  manager()->AddGroup(key, LoadResString(caption).c_str(), mark, -1, -1, 0);
}

void subGroup(const wchar_t* parent, const wchar_t* key, UINT caption, int32_t mark) {
  manager()->AddSubGroup(parent, key, LoadResString(caption).c_str(), mark, -1, 0);
}

void param(int32_t id, const wchar_t* groupKey, UINT caption, int32_t kind, const KYRVariant& value, DWORD mask,
           DWORD flag = 1) {
  manager()->AddParam(id, groupKey, LoadResString(caption).c_str(), kind, value, mask, flag, -1, -1, nullptr);
}

void choices(int32_t id, std::initializer_list<UINT> captions) {
  KyrStringArray texts;
  for (UINT caption : captions) texts.Add(LoadResString(caption));
  manager()->SetParamList(KyParamRef(id, L""), KYRVariant(texts));
}

KyrStringW lineTypeName() {
  KyrStringW name;
  if (gpKyStyleManager) gpKyStyleManager->getLineTypeName(name, -1, 0);
  return name;
}

KyrStringW defaultHatch(int kind) {
  KyrStringW text;
  MakeDefaultHatchParam(kind, text);
  return text;
}

void layerParam(int32_t id, const wchar_t* groupKey, const KyrStringW& value, DWORD mask) {
  param(id, groupKey, 5070, kyParamLayer, KYRVariant(value), mask);
}

// ---- areas, buildings and storages ----
struct ObjectKind {
  const wchar_t* parent;
  const wchar_t* key;
  UINT caption;
  int32_t mark;
  int32_t layerId;     // the others are the key plus 1 to 4, double line and distance plus 9 and 10
  int32_t firstId;
  uint32_t colour;
  bool hatchFlag;
  bool doubleLine;     // buildings and storage items
  UINT layerDefault;   // string number of the layer default, 0 for none
};

const ObjectKind kObjectKinds[] = {
    {L"27400", L"27010", 142, 77, 27018, 27011, 0xffff00, false, false, 0},
    {L"27400", L"27040", 177, 80, 27048, 27041, 0xff00bf, false, false, 0},
    {L"27400", L"27050", 180, 81, 27058, 27051, 0x6699cc, false, false, 180},
    {L"27400", L"27130", 191, 89, 27138, 27131, 0x00ff00, false, false, 0},
    {L"27400", L"27020", 162, 78, 27028, 27021, 0x33cc00, false, false, 0},
    {L"27401", L"27080", 33044, 84, 27088, 27081, 0x33cc00, false, true, 0},
    {L"27401", L"27090", 32986, 85, 27098, 27091, 0xff0000, false, true, 0},
    {L"27401", L"27100", 185, 86, 27108, 27101, 0xffffff, false, true, 0},
    {L"27401", L"27110", 188, 87, 27118, 27111, 0x6666cc, true, true, 0},
    {L"27401", L"27140", 32980, 108, 27148, 27141, 0xff0000, true, true, 0},
    {L"27402", L"27030", 170, 79, 27038, 27031, 0xff7f00, false, false, 0},
    {L"27402", L"27120", 175, 88, 27128, 27121, 0xff7f00, false, true, 0},
    {L"27402", L"27150", 32976, 105, 27158, 27151, 0x6699cc, false, false, 0},
    {L"27402", L"27160", 32977, 106, 27168, 27161, 0x6699cc, false, false, 0},
    {L"27402", L"27170", 32978, 104, 27178, 27171, 0x6699cc, false, false, 0},
    {L"27402", L"27180", 32979, 107, 27188, 27181, 0x6699cc, false, false, 0},
    {L"27402", L"27300", 32992, 103, 27305, 27301, 0x6699cc, false, false, 0},
};

void registerObjectKind(const ObjectKind& k) {
  subGroup(k.parent, k.key, k.caption, k.mark);
  layerParam(k.layerId, k.key, k.layerDefault ? LoadResString(k.layerDefault) : KyrStringW(), kAll);
  param(k.firstId, k.key, 119, kyParamColour, KYRVariant(k.colour), kAll);
  param(k.firstId + 1, k.key, 120, kyParamLineWeight, KYRVariant(int32_t(-1)), kAll);
  param(k.firstId + 2, k.key, 195, kyParamLineType, KYRVariant(lineTypeName()), kAll);
  param(k.firstId + 3, k.key, 126, kyParamHatch, KYRVariant(MakeHatchParam(45, 10, k.hatchFlag)), kAll);
  if (!k.doubleLine) return;
  param(k.layerId + 1, k.key, 33042, kyParamBool, KYRVariant(false), kAll);
  param(k.layerId + 2, k.key, 33043, kyParamReal, KYRVariant(2.0), kAll);
}

void registerCommonSettings() {
  group(L"27190", 32981, 5);
  param(18300, L"27190", 5199, kyParamBool, KYRVariant(true), 2, 0);
  subGroup(L"27190", L"27191", 32982, 49);
  param(27191, L"27191", 213, kyParamReal, KYRVariant(2.5), 2);
  param(27193, L"27191", 211, kyParamColour, KYRVariant(uint32_t(0xffffff)), 2);
  param(27192, L"27191", 212, kyParamTextStyle, KYRVariant(L""), 2);
  param(27194, L"27191", 5396, kyParamLineWeight, KYRVariant(int32_t(20)), 2);
}

void registerAreasBuildingsStorages() {
  group(L"27400", 33045, 110);
  group(L"27401", 33046, 111);
  group(L"27402", 33047, 112);
  for (const ObjectKind& kind : kObjectKinds) registerObjectKind(kind);
}

void registerBordersNetworksSigns() {
  group(L"27404", 5248, 113);
  layerParam(27401, L"27404", KyrStringW(), kAll);
  group(L"27409", 33048, 92);
  subGroup(L"27409", L"27405", 5351, 114);
  layerParam(27402, L"27405", KyrStringW(), kAll);
  subGroup(L"27409", L"27406", 5352, 115);
  layerParam(27403, L"27406", KyrStringW(), kAll);
  subGroup(L"27409", L"27407", 33049, 116);
  layerParam(27404, L"27407", KyrStringW(), kAll);
  group(L"27408", 5354, 117);
  layerParam(27405, L"27408", kyrUpperCase(LoadResString(5251).c_str()).c_str(), kAll);
}

void registerSlopes() {
  group(L"17003", 5085, 74);
  layerParam(18109, L"17003", LoadResString(5085), 2);
  param(18110, L"17003", 5071, kyParamColour, KYRVariant(kByLayer), 2);
  param(18111, L"17003", 5086, kyParamLineWeight, KYRVariant(int32_t(60)), kAll);
  param(18112, L"17003", 5087, kyParamLineWeight, KYRVariant(int32_t(60)), kAll);
  param(18113, L"17003", 5088, kyParamLineWeight, KYRVariant(int32_t(20)), kAll);
  param(18122, L"17003", 5237, kyParamLineWeight, KYRVariant(int32_t(40)), kAll);
  param(18114, L"17003", 5072, kyParamReal, KYRVariant(2.0), kAll);
  param(18115, L"17003", 5089, kyParamReal, KYRVariant(2.0), kAll);
  param(18116, L"17003", 5090, kyParamReal, KYRVariant(10.0), kAll);
  subGroup(L"17003", L"17004", 5115, 75);
  param(18118, L"17004", 5116, kyParamChoice, KYRVariant(int32_t(0)), 2);
  choices(18118, {5117, 5118, 5119, 5127});
  param(18119, L"17004", 5120, kyParamReal, KYRVariant(2.0), 2);
  param(18120, L"17004", 5121, kyParamReal, KYRVariant(2.0), 2);
  param(18121, L"17004", 5122, kyParamReal, KYRVariant(2.0), 2);
}

struct RoadKind {
  const wchar_t* key;
  UINT caption;
  int32_t mark;
  int32_t firstId;
};

const RoadKind kRoadKinds[] = {
    {L"17006", 5188, 76, 18330}, {L"17007", 5189, 76, 18336}, {L"17008", 5190, 76, 18342}, {L"17009", 5192, 76, 18348},
    {L"17010", 5191, 76, 18354}, {L"17011", 5193, 76, 18360}, {L"17016", 5198, 119, 18390},
};

void registerRoads() {
  group(L"17005", 5187, 76);
  for (const RoadKind& road : kRoadKinds) subGroup(L"17005", road.key, road.caption, road.mark);
  subGroup(L"17005", L"27410", 5350, 118);
  for (const RoadKind& road : kRoadKinds) {
    layerParam(road.firstId, road.key, KyrStringW(), 2);
    param(road.firstId + 1, road.key, 5071, kyParamColour, KYRVariant(kByLayer), 2);
    param(road.firstId + 2, road.key, 5200, kyParamLineType, KYRVariant(lineTypeName()), 2);
    param(road.firstId + 3, road.key, 5201, kyParamLineWeight, KYRVariant(int32_t(-1)), 2);
    param(road.firstId + 4, road.key, 5202, kyParamHatch, KYRVariant(defaultHatch(1)), 2);
    param(road.firstId + 5, road.key, 5218, kyParamHatch, KYRVariant(defaultHatch(1)), 2);
  }
  layerParam(27406, L"27410", KyrStringW(), kAll);
}

void registerZones() {
  group(L"27060", 153, 82);
  layerParam(27069, L"27060", LoadResString(153), kAll);
  param(27066, L"27060", 126, kyParamHatch, KYRVariant(MakeHatchParam(45, 10, false)), kAll);
  param(27067, L"27060", 161, kyParamReal, KYRVariant(8.0), kAll);
  param(27061, L"27060", 119, kyParamColour, KYRVariant(uint32_t(0x0000ff)), kAll);
  param(27062, L"27060", 120, kyParamLineWeight, KYRVariant(int32_t(-1)), kAll);
  param(27063, L"27060", 195, kyParamLineType, KYRVariant(L"GOST2.303 5"), kAll);
  param(27068, L"27060", 160, kyParamReal, KYRVariant(40.0), kAll);
  group(L"27070", 156, 83);
  layerParam(27078, L"27070", LoadResString(156), kAll);
  param(27076, L"27070", 126, kyParamHatch, KYRVariant(MakeHatchParam(45, 10, false)), kAll);
  param(27071, L"27070", 119, kyParamColour, KYRVariant(uint32_t(0x00ff00)), kAll);
  param(27072, L"27070", 120, kyParamLineWeight, KYRVariant(int32_t(-1)), kAll);
  param(27073, L"27070", 195, kyParamLineType, KYRVariant(L"GOST2.303 9"), kAll);
  param(27077, L"27070", 161, kyParamReal, KYRVariant(8.0), kAll);
}

void registerSignsAndMachines() {
  group(L"27005", 5397, 91);
  layerParam(27006, L"27005", LoadResString(5397), 2);
  param(27200, L"27005", 5394, kyParamReal, KYRVariant(10.0), 2);
  param(27201, L"27005", 5395, kyParamReal, KYRVariant(10.0), 2);
  param(27202, L"27005", 5340, kyParamChoice, KYRVariant(int32_t(2)), 2);
  choices(27202, {5245, 5246, 5253, 5252});
  group(L"27001", 158, 73);
  layerParam(27002, L"27001", LoadResString(134), kAll);
}

void registerWindRoseAndNorth() {
  group(L"27441", 33085, 120);
  layerParam(27407, L"27441", KyrStringW(), kAll);
  param(27408, L"27441", 33106, kyParamColour, KYRVariant(uint32_t(0xff0000)), kAll);
  param(27409, L"27441", 33108, kyParamColour, KYRVariant(uint32_t(0x0000ff)), kAll);
  param(27410, L"27441", 33109, kyParamColour, KYRVariant(uint32_t(0x0000ff)), kAll);
  param(27411, L"27441", 33110, kyParamLineWeight, KYRVariant(int32_t(40)), kAll);
  param(27412, L"27441", 33111, kyParamLineWeight, KYRVariant(int32_t(70)), kAll);
  param(27413, L"27441", 33112, kyParamLineWeight, KYRVariant(int32_t(30)), kAll);
  param(27414, L"27441", 5423, kyParamHatch, KYRVariant(defaultHatch(2)), kAll);
  param(27415, L"27441", 218, kyParamReal, KYRVariant(20.0), kAll);
  param(27416, L"27441", 33113, kyParamColour, KYRVariant(uint32_t(0x000000)), kAll);
  param(27417, L"27441", 33114, kyParamLineWeight, KYRVariant(int32_t(25)), kAll);
  group(L"27442", 33125, 121);
  layerParam(27418, L"27442", KyrStringW(), kAll);
  param(27419, L"27442", 33123, kyParamColour, KYRVariant(uint32_t(0x000000)), kAll);
  param(27421, L"27442", 33124, kyParamLineWeight, KYRVariant(int32_t(30)), kAll);
  param(27420, L"27442", 211, kyParamColour, KYRVariant(uint32_t(0x000000)), kAll);
  param(27422, L"27442", 213, kyParamTextHeight, KYRVariant(3.5), kAll);
  param(27423, L"27442", 33131, kyParamReal, KYRVariant(20.0), kAll);
}
}  // namespace

void RegisterSiteDefaults() {
  if (!manager()) return;
  registerCommonSettings();
  registerAreasBuildingsStorages();
  registerBordersNetworksSigns();
  registerSlopes();
  registerRoads();
  registerZones();
  registerSignsAndMachines();
  registerWindRoseAndNorth();
}
