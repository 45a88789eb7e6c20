// Records of the plan manager's dictionaries: classifier nodes and wall materials.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "kyrrt/KyrStringW.h"
#include "qdcore/QDHatchParams.h"

// Node kinds of the classifier.
enum : int32_t {
  QD_NODE_FLAT = 0,
  QD_NODE_ROOM = 1,
  QD_NODE_BALCONY = 2,
  QD_NODE_FLOOR = 3,
  QD_NODE_AREA_TYPE = 4,
  QD_NODE_LIVING_FUND = 5,
  QD_NODE_OTHER_FUND = 6,
  QD_NODE_BALCONIES = 7,
  QD_NODE_FLOORS = 8,
  QD_NODE_BUILDING = 9,
  QD_NODE_LAND = 10,
  QD_NODE_LAND_PART = 11,
  QD_NODE_PROPERTY_COMPLEX = 12,
  QD_NODE_BORDER = 15,
  QD_NODE_BORDERS = 16,
  QD_NODE_FLATS_AND_ROOMS = 17,
  QD_NODE_CATEGORY = 22,
  QD_NODE_COMMUNICATIONS = 24,
  QD_NODE_COMMUNICATION = 25,
  QD_NODE_LINEAR_OBJECT = 26,
  QD_NODE_POINT_OBJECT = 28,
  QD_NODE_EQUIPMENT = 31,
  QD_NODE_LAYING_CATEGORY = 33,
  QD_NODE_LAYING_TYPE = 34,
  QD_NODE_EQUIPMENTS = 38,
  QD_NODE_ATTRIBUTES_GROUP = 39,
  QD_NODE_ATTRIBUTES = 40,
  QD_NODE_LITERATION_TYPES = 42,
  QD_NODE_WALL_MATERIALS = 44,
  QD_NODE_FLAT_FUNCTION_DICT = 46,
  QD_NODE_FLAT_NUMBER_TYPE_DICT = 47,
  QD_NODE_FLOOR_TYPE_DICT = 48,
  QD_NODE_FLAT_FORMATION_METHOD_DICT = 49,
  QD_NODE_FLAT_PART = 50,
  QD_NODE_OLD_FLOOR_TYPE = 51,
};

// The line type of border and linear-object nodes.
struct QD_LinetypeParams {
  int32_t m_type = 0;
  KyrStringW m_pattern;
  double m_scale = 1.0;
  int32_t m_lineweight = -1;

  bool IsDefault() const {
    return m_type == 0 && m_pattern.IsEmpty() && std::fabs(m_scale - 1.0) <= 1e-5 && m_lineweight == -1;
  }
};

// One node of the classifier.
struct QDClassifierNode {
  QDClassifierNode() = default;
  QDClassifierNode(int32_t kind, const wchar_t* caption) : type(kind), name(caption ? caption : L"") {}

  int32_t type = 0;
  int32_t id = -1;
  int32_t parentId = -1;
  KyrStringW name;
  KyrStringW itemText, itemId;
  KyrStringW suffix, mask;
  KyrStringW defaultApartment, defaultRoom;
  KyrStringW extra1, extra2;
  int32_t spaceType = 0;
  double spaceFactor = 1.0;
  int32_t buildingType = -1;
  uint8_t buildArea = 0, cleaningArea = 0;
  KyrStringW surfaceType;
  uint8_t drawDotted = 0;
  int32_t literationType = 0;
  QD_LinetypeParams linetype;
  double height = 0.0;
  std::vector<KyrStringW> orderNames;
  std::vector<KyrStringW> removedNames;
  uint8_t cantAssign = 0;
};

struct QDClassifierNodeList : std::vector<QDClassifierNode> {};

// A wall material of the types dictionary; walls refer to it by its description.
struct QDWallMaterial {
  KyrStringW description;
  KyrStringW buildingcode;
  QD_HatchParams hatch;  // a hatch of type 0 counts as none
  int32_t priority = 1;

  QDWallMaterial() = default;
  QDWallMaterial(const wchar_t* name, const wchar_t* code, const QD_HatchParams& h)
      : description(name ? name : L""), buildingcode(code ? code : L""), hatch(h) {}
};

struct QDWallMaterialList : std::vector<QDWallMaterial> {};

// A literation type: its name and the mask its letters follow.
typedef QDWallMaterial QD_WallMaterial;

struct QDLiterationType {
  KyrStringW description;
  KyrStringW mask;
};
typedef QDLiterationType QD_LiterationType;
