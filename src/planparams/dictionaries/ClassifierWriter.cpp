// Writing the room classifier document "RoomTypes.xml" of the current version.
#include <algorithm>
#include <cstdio>
#include <string>

#include "attributes/Attributes.h"
#include "dictionaries/TypeRecords.h"
#include "dictionaries/XmlFiles.h"
#include "kyxml/KyXml.h"
#include "manager/QDManager.h"

namespace {
constexpr const wchar_t* kEmptyClassifier =
    L"<qd:RoomClassifier xmlns:qd=\"http://www.kyr.example/floorplan\" version=\"6.0\" "
    L"xmlns:xs=\"http://www.w3.org/2001/XMLSchema-instance\" "
    L"xs:schemaLocation=\"http://www.kyr.example/floorplan RoomTypes.xsd\"/>";

std::wstring format(const wchar_t* pattern, double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, std::size(buffer), pattern, double(float(value)));
  return buffer;
}
std::wstring integer(int32_t value) { return std::to_wstring(value); }
const wchar_t* boolText(uint8_t flag) { return flag == 1 ? L"true" : L"false"; }

IXMLDOMElementPtr append(IXMLDOMNode* parent, const wchar_t* name) {
  IXMLDOMElementPtr element = parent->ownerDocument()->createElement(name);
  parent->appendChild(element);
  return element;
}

const wchar_t* elementName(int32_t kind) {
  switch (kind) {
    case QD_NODE_LIVING_FUND: return L"qd:LivingFund";
    case QD_NODE_OTHER_FUND: return L"qd:OtherFund";
    case QD_NODE_AREA_TYPE: return L"qd:AreaType";
    case QD_NODE_FLAT: return L"qd:Apartment";
    case QD_NODE_ROOM: return L"qd:Room";
    case QD_NODE_BALCONY: return L"qd:Balcony";
    case QD_NODE_FLOOR: return L"qd:Floor";
    case QD_NODE_BALCONIES: return L"qd:Balconies";
    case QD_NODE_FLOORS: return L"qd:Floors";
    case QD_NODE_PROPERTY_COMPLEX: return L"qd:PropertyComplex";
    case QD_NODE_LAND: return L"qd:Land";
    case QD_NODE_CATEGORY: return L"qd:Category";
    case QD_NODE_BUILDING: return L"qd:Building";
    case QD_NODE_LAND_PART: return L"qd:LandPart";
    case QD_NODE_BORDERS: return L"qd:Borders";
    case QD_NODE_BORDER: return L"qd:Border";
    case QD_NODE_COMMUNICATIONS: return L"qd:Communications";
    case QD_NODE_COMMUNICATION: return L"qd:Communication";
    case QD_NODE_LINEAR_OBJECT: return L"qd:LinearObject";
    case QD_NODE_POINT_OBJECT: return L"qd:PointObject";
    case QD_NODE_EQUIPMENTS: return L"qd:Equipments";
    case QD_NODE_EQUIPMENT: return L"qd:Equipment";
    default: return nullptr;
  }
}
}  // namespace

int QDManager::WriteRooms(IXMLDOMElement* element, const QDClassifierNode& record) {
  QDClassifierNodeList visible;
  GetChildNodes(visible, record.id, -1, 0);
  std::vector<KyrStringW> order;
  for (const KyrStringW& name : record.orderNames) {
    const bool named = std::any_of(visible.begin(), visible.end(), [&](const QDClassifierNode& n) { return n.name == name; });
    if (named && std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  }
  QDClassifierNodeList rooms;
  GetChildNodes(rooms, record.id, QD_NODE_ROOM, 1);
  IXMLDOMElementPtr block = append(element, L"qd:Rooms");
  for (const QDClassifierNode& room : rooms) WriteNode(block, room);
  if (!record.defaultRoom.IsEmpty()) block->setAttribute(L"default", record.defaultRoom.str());
  const auto list = [&](const std::vector<KyrStringW>& names, const wchar_t* listName, const wchar_t* itemName) {
    if (names.empty()) return;
    IXMLDOMElementPtr items = append(block, listName);
    for (const KyrStringW& name : names) append(items, itemName)->setAttribute(L"description", name.str());
  };
  list(order, L"qd:RoomsOrder", L"qd:RoomsOrderItem");
  list(record.removedNames, L"qd:RoomsRemoved", L"qd:RoomsRemovedItem");
  return 1;
}

int QDManager::WriteNode(IXMLDOMElement* parent, const QDClassifierNode& record) {
  const wchar_t* name = elementName(record.type);
  if (!name) return 1;
  IXMLDOMElementPtr element = append(parent, name);
  const auto set = [&](const wchar_t* attribute, const std::wstring& value) { element->setAttribute(attribute, value); };
  const auto children = [&](IXMLDOMElement* into, int32_t kind, bool anyParent) {
    QDClassifierNodeList nodes;
    if (anyParent)
      GetNodesOfType(nodes, kind);
    else
      GetChildNodes(nodes, record.id, kind, 1);
    for (const QDClassifierNode& child : nodes) WriteNode(into, child);
  };
  if (record.type == QD_NODE_EQUIPMENT && !record.itemId.IsEmpty()) set(L"id", record.itemId.str());
  set(L"description", record.name.str());
  switch (record.type) {
    case QD_NODE_LIVING_FUND:
    case QD_NODE_OTHER_FUND:
      children(append(element, L"qd:AreaTypes"), QD_NODE_AREA_TYPE, false);
      WriteRooms(element, record);
      break;
    case QD_NODE_AREA_TYPE: {
      set(L"suffix", record.suffix.str());
      set(L"mask", record.mask.str());
      IXMLDOMElementPtr flats = append(element, L"qd:Apartments");
      children(flats, QD_NODE_FLAT, false);
      if (!record.defaultApartment.IsEmpty()) flats->setAttribute(L"default", record.defaultApartment.str());
      WriteRooms(element, record);
      break;
    }
    case QD_NODE_FLAT:
      set(L"suffix", record.suffix.str());
      set(L"mask", record.mask.str());
      WriteRooms(element, record);
      break;
    case QD_NODE_ROOM:
    case QD_NODE_BALCONY:
      set(L"spacetype", integer(record.spaceType));
      set(L"spacefactor", format(L"%.1f", record.spaceFactor));
      break;
    case QD_NODE_BALCONIES: children(element, QD_NODE_BALCONY, true); break;
    case QD_NODE_FLOORS: children(element, QD_NODE_FLOOR, true); break;
    case QD_NODE_PROPERTY_COMPLEX: children(element, QD_NODE_LAND, record.id == -1); break;
    case QD_NODE_LAND: children(element, QD_NODE_CATEGORY, false); break;
    case QD_NODE_CATEGORY: {
      set(L"literationtype", integer(record.literationType));
      QDClassifierNodeList nodes, parts;
      GetChildNodes(nodes, record.id, QD_NODE_BUILDING, 1);
      GetChildNodes(parts, record.id, QD_NODE_LAND_PART, 1);
      nodes.insert(nodes.end(), parts.begin(), parts.end());
      for (const QDClassifierNode& child : nodes) WriteNode(element, child);
      break;
    }
    case QD_NODE_BUILDING:
      set(L"buildingtype", integer(record.buildingType));
      set(L"buildarea", boolText(record.buildArea));
      set(L"cleaningarea", boolText(record.cleaningArea));
      if (record.drawDotted) set(L"drawdotted", boolText(record.drawDotted));
      set(L"literationtype", integer(record.literationType));
      break;
    case QD_NODE_LAND_PART:
      set(L"cleaningarea", boolText(record.cleaningArea));
      set(L"surfacetype", record.surfaceType.str());
      set(L"literationtype", integer(record.literationType));
      break;
    case QD_NODE_BORDERS:
      set(L"literationtype", integer(record.literationType));
      children(element, QD_NODE_BORDER, true);
      break;
    case QD_NODE_BORDER:
      set(L"height", format(L"%f", record.height));
      [[fallthrough]];
    case QD_NODE_LINEAR_OBJECT:
      if (!record.linetype.IsDefault()) WriteLinetypeParams(element, record.linetype);
      break;
    case QD_NODE_COMMUNICATIONS: children(element, QD_NODE_COMMUNICATION, false); break;
    case QD_NODE_COMMUNICATION: children(element, -1, false); break;
    case QD_NODE_EQUIPMENTS: children(element, QD_NODE_EQUIPMENT, false); break;
    case QD_NODE_EQUIPMENT:
      if (record.cantAssign) set(L"cantassign", boolText(record.cantAssign));
      children(element, QD_NODE_EQUIPMENT, false);
      if (!record.itemText.IsEmpty()) {
        CAttributes* attributes = static_cast<CAttributes*>(CreateAttributes());
        attributes->ReadXml(record.itemText.c_str());
        attributes->WriteXmlNode(element);
        attributes->Release();
      }
      break;
    default: break;
  }
  return 1;
}

// 87
HRESULT QDManager::WriteRoomClassifier(IXMLDOMDocument* doc) {
  if (!doc) return E_POINTER;
  try {
    if (!doc->loadXML(kEmptyClassifier)) return E_FAIL;
    IXMLDOMElementPtr root = doc->documentElement();
    const auto writeRoot = [&](int32_t kind) {
      QDClassifierNode node;
      if (FindNodeByName(node, L"", kind, -1)) WriteNode(root, node);
    };
    for (int32_t kind : {QD_NODE_LIVING_FUND, QD_NODE_OTHER_FUND, QD_NODE_FLOORS, QD_NODE_BALCONIES}) writeRoot(kind);
    QDClassifierNode complex(QD_NODE_PROPERTY_COMPLEX, GetNodeTypeCaption(QD_NODE_PROPERTY_COMPLEX).c_str());
    WriteNode(root, complex);
    for (int32_t kind : {QD_NODE_BORDERS, QD_NODE_COMMUNICATIONS, QD_NODE_EQUIPMENTS}) writeRoot(kind);
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}

// 88
HRESULT QDManager::SaveRoomClassifier(const wchar_t* path) {
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  const HRESULT written = WriteRoomClassifier(doc);
  if (FAILED(written)) return written;
  try {
    if (!SaveLaidOut(doc, path)) return E_FAIL;
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}

namespace {
constexpr const wchar_t* kEmptyTypes =
    L"<qd:Types xmlns:qd=\"http://www.kyr.example/floorplan\" version=\"1.0\" "
    L"xmlns:xs=\"http://www.w3.org/2001/XMLSchema-instance\" "
    L"xs:schemaLocation=\"http://www.kyr.example/floorplan Types.xsd\"/>";
}  // namespace

// 90
HRESULT QDManager::SaveTypes(const wchar_t* path) {
  if (!IsFloorPlanProduct()) return SaveWallMaterialLibrary(path);
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  try {
    if (!doc->loadXML(kEmptyTypes)) return E_FAIL;
    IXMLDOMElementPtr root = doc->documentElement();
    const auto numbered = [&](const wchar_t* listName, const wchar_t* itemName, const std::vector<KyrStringW>& names) {
      IXMLDOMElementPtr list = append(root, listName);
      for (size_t i = 0; i < names.size(); ++i) {
        IXMLDOMElementPtr item = append(list, itemName);
        item->setAttribute(L"id", integer(int32_t(i)));
        item->setAttribute(L"description", names[i].str());
      }
    };
    numbered(L"qd:SpaceTypes", L"qd:SpaceType", m_spaceTypes);
    numbered(L"qd:BuildingTypes", L"qd:BuildingType", m_buildingTypes);
    IXMLDOMElementPtr categories = append(root, L"qd:CommunicationLayingCategories");
    QDClassifierNodeList categoryNodes;
    GetNodesOfType(categoryNodes, QD_NODE_LAYING_CATEGORY);
    for (const QDClassifierNode& category : categoryNodes) {
      IXMLDOMElementPtr element = append(categories, L"qd:CommunicationLayingCategory");
      element->setAttribute(L"description", category.name.str());
      QDClassifierNodeList types;
      GetChildNodes(types, category.id, QD_NODE_LAYING_TYPE, 1);
      for (const QDClassifierNode& type : types)
        append(element, L"qd:CommunicationLayingType")->setAttribute(L"description", type.name.str());
    }
    IXMLDOMElementPtr surfaces = append(root, L"qd:SurfaceTypes");
    for (size_t i = 0; i < m_surfaceTypeNames.size(); ++i) {
      IXMLDOMElementPtr element = append(surfaces, L"qd:SurfaceType");
      element->setAttribute(L"description", m_surfaceTypeNames[i].str());
      if (m_surfaceTypeHatches[i].kind != 0) WriteHatchParams(element, m_surfaceTypeHatches[i]);
    }
    IXMLDOMElementPtr materials = append(root, L"qd:WallMaterials");
    for (const QDWallMaterial& material : m_wallMaterials) {
      IXMLDOMElementPtr element = append(materials, L"qd:WallMaterial");
      element->setAttribute(L"description", material.description.str());
      element->setAttribute(L"buildingcode", material.buildingcode.str());
      if (material.hatch.kind != 0) WriteHatchParams(element, material.hatch);
    }
    IXMLDOMElementPtr literations = append(root, L"qd:LiterationTypes");
    for (const QDLiterationType& type : m_literationTypes) {
      IXMLDOMElementPtr element = append(literations, L"qd:LiterationType");
      element->setAttribute(L"description", type.description.str());
      element->setAttribute(L"mask", type.mask.str());
    }
    if (!SaveLaidOut(doc, path)) return E_FAIL;
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}
