// Reading room classifiers and the types dictionary into the node list and the type lists: the
// current element reader, the land conversion of versions 3 to 5 and the unprefixed version 0.
#include <cwchar>
#include <string>

#include "dictionaries/TypeRecords.h"
#include "kyrcore/kyrtrace.h"
#include "kyxml/KyXml.h"
#include "manager/QDManager.h"
#include "module/QDParamsResources.h"
#include "vocabulary/Vocabulary.h"

namespace {
// Ends a whole load; what was read before stays.
struct ClassifierError {};

std::wstring text(IXMLDOMNode* node, const wchar_t* name) {
  std::wstring value;
  xmlReadAttribute(node, name, value);
  return value;
}
bool has(IXMLDOMNode* node, const wchar_t* name) {
  std::wstring ignored;
  return xmlReadAttribute(node, name, ignored) == S_OK;
}
int32_t integer(const std::wstring& value) { return int32_t(std::wcstol(value.c_str(), nullptr, 10)); }
double real(const std::wstring& value) { return std::wcstod(value.c_str(), nullptr); }
int32_t flag(const std::wstring& value) { return IsTrueText(value.c_str()) ? 1 : 0; }

std::wstring localName(IXMLDOMNode* node) {
  const std::wstring name = node->nodeName();
  const size_t colon = name.find(L':');
  return colon == std::wstring::npos ? name : name.substr(colon + 1);
}

bool isElement(IXMLDOMNode* node) { return node && node->nodeType() == NODE_ELEMENT; }

IXMLDOMElementPtr firstChild(IXMLDOMNode* node, const wchar_t* name) {
  IXMLDOMNodeListPtr children = node->childNodes();
  for (long i = 0; children && i < children->length(); ++i) {
    IXMLDOMNodePtr child = children->item(i);
    if (isElement(child) && child->nodeName() == name) return IXMLDOMElementPtr(child);
  }
  return IXMLDOMElementPtr();
}

template <class Visit>
void forEach(IXMLDOMNodeListPtr list, Visit visit) {
  for (long i = 0; list && i < list->length(); ++i)
    if (IXMLDOMNodePtr item = list->item(i)) visit(item.GetInterfacePtr());
}

template <class Visit>
void forChildElements(IXMLDOMNode* node, const wchar_t* name, Visit visit) {
  forEach(node->childNodes(), [&](IXMLDOMNode* child) {
    if (isElement(child) && (!name || child->nodeName() == name)) visit(child);
  });
}

void traceSkipped() { KYR_TRACE_E(E_FAIL, L"CONTINUEERRIF vovor, expr: !pE "); }

// "spacetype" and "spacefactor", each when not empty.
void readSpace(IXMLDOMNode* element, QDClassifierNode& node) {
  if (const std::wstring v = text(element, L"spacetype"); !v.empty()) node.spaceType = integer(v);
  if (const std::wstring v = text(element, L"spacefactor"); !v.empty()) node.spaceFactor = real(v);
}

void readBuilding(IXMLDOMNode* element, QDClassifierNode& node) {
  if (const std::wstring v = text(element, L"buildingtype"); !v.empty()) node.buildingType = integer(v);
  node.buildArea = uint8_t(flag(text(element, L"buildarea")));
  node.cleaningArea = uint8_t(flag(text(element, L"cleaningarea")));
  node.drawDotted = uint8_t(flag(text(element, L"drawdotted")));
}

std::vector<KyrStringW> nameList(IXMLDOMNode* parent, const wchar_t* name) {
  std::vector<KyrStringW> names;
  IXMLDOMElementPtr list = firstChild(parent, name);
  if (!list) return names;
  forEach(list->childNodes(), [&](IXMLDOMNode* child) {
    if (!isElement(child)) throw ClassifierError();
    names.emplace_back(text(child, L"description").c_str());
  });
  return names;
}

struct NodeElement {
  const wchar_t* name;
  int32_t kind;
};
constexpr NodeElement kNodeElements[] = {
    {L"LivingFund", QD_NODE_LIVING_FUND}, {L"OtherFund", QD_NODE_OTHER_FUND},
    {L"AreaType", QD_NODE_AREA_TYPE},     {L"Apartment", QD_NODE_FLAT},
    {L"Room", QD_NODE_ROOM},              {L"Balcony", QD_NODE_BALCONY},
    {L"Balconies", QD_NODE_BALCONIES},    {L"Floors", QD_NODE_FLOORS},
    {L"Floor", QD_NODE_FLOOR},            {L"FlatPart", QD_NODE_FLAT_PART},
    {L"Land", QD_NODE_LAND},              {L"Category", QD_NODE_CATEGORY},
    {L"Building", QD_NODE_BUILDING},      {L"LandPart", QD_NODE_LAND_PART},
    {L"Borders", QD_NODE_BORDERS},        {L"Border", QD_NODE_BORDER},
    {L"Communications", QD_NODE_COMMUNICATIONS}, {L"Communication", QD_NODE_COMMUNICATION},
    {L"LinearObject", QD_NODE_LINEAR_OBJECT},    {L"PointObject", QD_NODE_POINT_OBJECT},
    {L"Equipments", QD_NODE_EQUIPMENTS},         {L"Equipment", QD_NODE_EQUIPMENT},
    {L"CommunicationLayingCategory", QD_NODE_LAYING_CATEGORY},
    {L"CommunicationLayingType", QD_NODE_LAYING_TYPE},
};
}  // namespace

int QDManager::ReadRooms(IXMLDOMNode* owner, QDClassifierNode& record) {
  IXMLDOMElementPtr rooms = firstChild(owner, L"qd:Rooms");
  if (!rooms) return 1;
  record.defaultRoom = text(rooms, L"default").c_str();
  forEach(rooms->selectNodes(L".//qd:Room"), [&](IXMLDOMNode* room) {
    QDClassifierNode child;
    child.parentId = record.id;
    ReadNode(room, child);
  });
  record.orderNames = nameList(rooms, L"qd:RoomsOrder");
  record.removedNames = nameList(rooms, L"qd:RoomsRemoved");
  return 1;
}

int QDManager::ReadNode(IXMLDOMNode* element, QDClassifierNode& record) {
  if (!isElement(element)) return 0;
  const std::wstring local = localName(element);
  const auto is = [&](const wchar_t* name) { return lstrcmpiW(local.c_str(), name) == 0; };
  const auto readBelow = [&](IXMLDOMNode* node, int32_t parent) {
    QDClassifierNode child;
    child.parentId = parent;
    ReadNode(node, child);
  };
  const auto readSelected = [&](const wchar_t* path, int32_t parent) {
    forEach(element->selectNodes(path), [&](IXMLDOMNode* node) { readBelow(node, parent); });
  };

  const NodeElement* known = nullptr;
  for (const NodeElement& candidate : kNodeElements)
    if (is(candidate.name)) known = &candidate;
  if (known) {
    record.type = known->kind;
    record.name = text(element, L"description").c_str();
    if (record.type == QD_NODE_AREA_TYPE) record.suffix = text(element, L"suffix").c_str(), record.mask = text(element, L"mask").c_str();
    AddNode(record);
    const int32_t id = record.id;
    switch (record.type) {
      case QD_NODE_LIVING_FUND:
      case QD_NODE_OTHER_FUND:
        if (IXMLDOMElementPtr types = firstChild(element, L"qd:AreaTypes"))
          forEach(types->childNodes(), [&](IXMLDOMNode* node) { readBelow(node, id); });
        ReadRooms(element, record);
        break;
      case QD_NODE_AREA_TYPE:
        if (IXMLDOMElementPtr flats = firstChild(element, L"qd:Apartments")) {
          record.defaultApartment = text(flats, L"default").c_str();
          forEach(flats->childNodes(), [&](IXMLDOMNode* node) { readBelow(node, id); });
        }
        ReadRooms(element, record);
        break;
      case QD_NODE_FLAT:
        record.suffix = text(element, L"suffix").c_str(), record.mask = text(element, L"mask").c_str();
        ReadRooms(element, record);
        break;
      case QD_NODE_ROOM:
      case QD_NODE_BALCONY: readSpace(element, record); break;
      case QD_NODE_BALCONIES: readSelected(L".//qd:Balcony", id); break;
      case QD_NODE_FLOORS: readSelected(L".//qd:Floor", id); break;
      case QD_NODE_FLAT_PART: record.mask = text(element, L"mask").c_str(); break;
      case QD_NODE_LAND: readSelected(L".//qd:Category", id); break;
      case QD_NODE_CATEGORY:
        record.literationType = integer(text(element, L"literationtype"));
        readSelected(L".//qd:Building", id);
        readSelected(L".//qd:LandPart", id);
        break;
      case QD_NODE_BUILDING:
        readBuilding(element, record);
        record.literationType = integer(text(element, L"literationtype"));
        break;
      case QD_NODE_LAND_PART:
        record.surfaceType = text(element, L"surfacetype").c_str();
        record.cleaningArea = uint8_t(flag(text(element, L"cleaningarea")));
        record.literationType = integer(text(element, L"literationtype"));
        break;
      case QD_NODE_BORDERS:
        record.literationType = has(element, L"literationtype") ? integer(text(element, L"literationtype")) : 7;
        readSelected(L".//qd:Border", id);
        break;
      case QD_NODE_BORDER:
        if (const std::wstring v = text(element, L"height"); !v.empty()) record.height = real(v);
        [[fallthrough]];
      case QD_NODE_LINEAR_OBJECT:
        if (IXMLDOMElementPtr linetype = firstChild(element, L"qd:Linetype")) ReadLinetypeParams(linetype, record.linetype);
        break;
      case QD_NODE_COMMUNICATIONS: readSelected(L".//qd:Communication", id); break;
      case QD_NODE_COMMUNICATION:
      case QD_NODE_LAYING_CATEGORY: forChildElements(element, nullptr, [&](IXMLDOMNode* node) { readBelow(node, id); }); break;
      case QD_NODE_EQUIPMENTS: forChildElements(element, L"qd:Equipment", [&](IXMLDOMNode* node) { readBelow(node, id); }); break;
      case QD_NODE_EQUIPMENT:
        record.itemId = text(element, L"id").c_str();
        record.cantAssign = uint8_t(flag(text(element, L"cantassign")));
        forChildElements(element, L"qd:Equipment", [&](IXMLDOMNode* node) { readBelow(node, id); });
        if (IXMLDOMElementPtr attributes = firstChild(element, L"qd:Attributes")) record.itemText = attributes->xml().c_str();
        break;
      default: break;
    }
  } else if (is(L"PropertyComplex")) {
    readSelected(L".//qd:Land", -1);
  } else if (is(L"CommunicationLayingCategories")) {
    forChildElements(element, nullptr, [&](IXMLDOMNode* node) { readBelow(node, -1); });
  } else if (is(L"SpaceTypes") || is(L"BuildingTypes")) {
    const bool space = is(L"SpaceTypes");
    (space ? m_spaceTypes : m_buildingTypes).clear();
    forEach(element->selectNodes(space ? L".//qd:SpaceType" : L".//qd:BuildingType"), [&](IXMLDOMNode* type) {
      const int32_t index = integer(text(type, L"id"));
      if (index < 0) throw ClassifierError();
      if (space)
        SetSpaceType(index, text(type, L"description").c_str());
      else
        SetBuildingType(index, text(type, L"description").c_str());
    });
  } else if (is(L"SurfaceTypes")) {
    ClearSurfaceTypes();
    forEach(element->selectNodes(L".//qd:SurfaceType"), [&](IXMLDOMNode* type) {
      QD_HatchParams hatch;
      if (IXMLDOMElementPtr h = firstChild(type, L"qd:Hatch")) ReadHatchParams(h, hatch);
      AddSurfaceType(text(type, L"description").c_str(), hatch);
    });
  } else if (is(L"WallMaterials")) {
    QDWallMaterialList materials;
    forEach(element->selectNodes(L".//qd:WallMaterial"), [&](IXMLDOMNode* type) {
      QD_HatchParams hatch;
      if (IXMLDOMElementPtr h = firstChild(type, L"qd:Hatch")) ReadHatchParams(h, hatch);
      materials.emplace_back(text(type, L"description").c_str(), text(type, L"buildingcode").c_str(), hatch);
    });
    SetWallMaterials(materials);
  } else if (is(L"LiterationTypes")) {
    std::vector<QDLiterationType> types;
    forEach(element->selectNodes(L".//qd:LiterationType"), [&](IXMLDOMNode* type) {
      types.push_back({KyrStringW(text(type, L"description").c_str()), KyrStringW(text(type, L"mask").c_str())});
    });
    SetLiterationTypes(std::move(types));
  } else if (is(L"OldFloorTypes")) {
    forEach(element->childNodes(), [&](IXMLDOMNode* child) {
      if (!isElement(child)) return traceSkipped();
      const std::wstring code = text(child, L"CODE"), caption = text(child, L"text");
      if (code.empty() || caption.empty()) return;
      record.type = QD_NODE_OLD_FLOOR_TYPE;
      record.itemId = code.c_str(), record.name = caption.c_str(), record.mask = text(child, L"mask").c_str();
      AddNode(record);
    });
  } else if (is(L"FlatShortenings")) {
    const auto fill = [&](const wchar_t* name, bool byShortening) {
      IXMLDOMElementPtr list = firstChild(element, name);
      if (!list) return;
      forEach(list->childNodes(), [&](IXMLDOMNode* child) {
        if (!isElement(child)) return traceSkipped();
        const std::wstring code = text(child, L"CODE"), caption = text(child, L"text");
        if (code.empty() || caption.empty()) return;
        if (byShortening)
          m_flatCodeByShortening[caption] = code;
        else
          m_flatShorteningByCode[code] = caption;
      });
    };
    fill(L"qd:Shortening2CODE", true);
    fill(L"qd:CODE2Shortening", false);
  }
  if (record.id != -1) UpdateNode(record);
  return 1;
}

HRESULT QDManager::ConvertOldLand(IXMLDOMNode* child) {
  if (!isElement(child)) return S_OK;
  int32_t land = -1;
  forEach(child->selectNodes(L".//qd:Land"), [&](IXMLDOMNode* element) {
    QDClassifierNode node(QD_NODE_LAND, text(element, L"description").c_str());
    AddNode(node);
    UpdateNode(node);
    if (land == -1) land = node.id;
  });
  struct Category {
    UINT caption;
    int32_t literation;
  };
  constexpr Category kCategories[] = {{10033, 1}, {10034, 2}, {10035, 3}, {10036, 4},
                                      {10037, 5}, {10038, 4}, {10039, 7}, {10432, 0}};
  int32_t ids[8] = {};
  for (size_t i = 0; i < std::size(kCategories); ++i) {
    QDClassifierNode node(QD_NODE_CATEGORY, LoadResString(kCategories[i].caption).c_str());
    node.parentId = land;
    node.literationType = kCategories[i].literation;
    AddNode(node);
    ids[i] = node.id;
  }
  // The old building categories 0 to 5 and the categories they are filed under.
  constexpr int kFiledUnder[] = {0, 2, 3, 4, 5, 6};
  forEach(child->selectNodes(L".//qd:Building"), [&](IXMLDOMNode* element) {
    QDClassifierNode node(QD_NODE_BUILDING, text(element, L"description").c_str());
    readBuilding(element, node);
    const int32_t category = integer(text(element, L"buildingcategory"));
    node.parentId = category >= 0 && category < 6 ? ids[kFiledUnder[category]] : -1;
    AddNode(node);
  });
  forEach(child->selectNodes(L".//qd:LandPart"), [&](IXMLDOMNode* element) {
    QDClassifierNode node(QD_NODE_LAND_PART, text(element, L"description").c_str());
    node.surfaceType = text(element, L"surfacetype").c_str();
    node.cleaningArea = uint8_t(flag(text(element, L"cleaningarea")));
    node.parentId = ids[7];
    AddNode(node);
  });
  return S_OK;
}

HRESULT QDManager::ReadOldRoomClassifier(IXMLDOMNode* root) {
  try {
    EnsureRootNodes();
    QDClassifierNode living, balconies, floors;
    const int32_t livingId = FindNodeByName(living, L"", QD_NODE_LIVING_FUND, -1) ? living.id : -1;
    forEach(root->selectNodes(L".//Apartment"), [&](IXMLDOMNode* apartment) {
      QDClassifierNode area(QD_NODE_AREA_TYPE, text(apartment, L"description").c_str());
      area.parentId = livingId;
      area.suffix = text(apartment, L"litera").c_str();
      area.mask = text(apartment, L"mask").c_str();
      AddNode(area);
      if (IXMLDOMElementPtr rooms = firstChild(apartment, L"Rooms")) {
        area.defaultRoom = text(rooms, L"default").c_str();
        forEach(rooms->selectNodes(L".//Room"), [&](IXMLDOMNode* element) {
          QDClassifierNode room(QD_NODE_ROOM, text(element, L"description").c_str());
          room.parentId = area.id;
          readSpace(element, room);
          AddNode(room);
        });
      }
      if (IXMLDOMElementPtr uses = firstChild(apartment, L"ApartmentUses")) {
        area.defaultApartment = text(uses, L"default").c_str();
        forEach(uses->selectNodes(L".//ApartmentUse"), [&](IXMLDOMNode* element) {
          QDClassifierNode flat(QD_NODE_FLAT, text(element, L"description").c_str());
          flat.parentId = area.id;
          flat.defaultRoom = area.defaultRoom;
          AddNode(flat);
        });
      }
      area.defaultRoom.Empty();
      UpdateNode(area);
    });
    QDClassifierNodeList rooms;
    GetNodesOfType(rooms, QD_NODE_ROOM);
    forEach(root->selectNodes(L".//Room"), [&](IXMLDOMNode* element) {
      const std::wstring type = text(element, L"spacetype"), factor = text(element, L"spacefactor");
      if (type.empty() && factor.empty()) return;
      const std::wstring name = text(element, L"description");
      for (QDClassifierNode& room : rooms) {
        if (room.name.CompareNoCase(name.c_str()) != 0) continue;
        if (!type.empty()) room.spaceType = integer(type);
        if (!factor.empty()) room.spaceFactor = real(factor);
        UpdateNode(room);
      }
    });
    const int32_t balconiesId = FindNodeByName(balconies, L"", QD_NODE_BALCONIES, -1) ? balconies.id : -1;
    forEach(root->selectNodes(L".//Balcony"), [&](IXMLDOMNode* element) {
      QDClassifierNode balcony(QD_NODE_BALCONY, text(element, L"description").c_str());
      balcony.parentId = balconiesId;
      readSpace(element, balcony);
      AddNode(balcony);
    });
    const int32_t floorsId = FindNodeByName(floors, L"", QD_NODE_FLOORS, -1) ? floors.id : -1;
    forEach(root->selectNodes(L".//Floor"), [&](IXMLDOMNode* element) {
      QDClassifierNode floor(QD_NODE_FLOOR, text(element, L"description").c_str());
      floor.parentId = floorsId;
      AddNode(floor);
    });
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}

// 86
HRESULT QDManager::LoadRoomClassifier(const wchar_t* path) {
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  // A file that is missing or does not parse leaves the document empty, which then has no root.
  try {
    doc->load(path ? path : L"");
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return ReadRoomClassifier(doc);
}

// 85
HRESULT QDManager::ReadRoomClassifier(IXMLDOMNode* node) {
  if (!node) return E_POINTER;
  m_nodes.clear();
  HRESULT hr = E_FAIL;
  try {
    IXMLDOMNodePtr root = node->selectSingleNode(L"qd:RoomClassifier");
    if (root) {
      const int32_t version = integer(text(root, L"version"));
      hr = S_OK;
      if (version >= 3 && version <= 5)
        forEach(root->childNodes(), [&](IXMLDOMNode* child) { ConvertOldLand(child); });
      else if (version > 5)
        forEach(root->childNodes(), [&](IXMLDOMNode* child) {
          QDClassifierNode record;
          ReadNode(child, record);
        });
    } else if (IXMLDOMNodePtr old = node->selectSingleNode(L"RoomClassifier")) {
      hr = integer(text(old, L"version")) == 0 ? ReadOldRoomClassifier(old) : E_FAIL;
    }
  } catch (const _com_error&) {
    hr = E_FAIL;
  } catch (const ClassifierError&) {
    hr = E_FAIL;
  }
  EnsureRootNodes();
  return hr;
}

// 89
HRESULT QDManager::LoadTypes(const wchar_t* path) {
  if (!IsFloorPlanProduct()) return LoadWallMaterialLibrary(path);
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  try {
    if (!doc->load(path ? path : L"")) return E_FAIL;
    IXMLDOMElementPtr root = doc->documentElement();
    // A dictionary of another kind is refused rather than taken as an empty one.
    if (!root || root->nodeName() != L"qd:Types") return E_FAIL;
    forEach(root->childNodes(), [&](IXMLDOMNode* child) {
      QDClassifierNode record;
      ReadNode(child, record);
    });
  } catch (const _com_error&) {
    return E_FAIL;
  } catch (const ClassifierError&) {
    return E_FAIL;
  }
  return S_OK;
}
