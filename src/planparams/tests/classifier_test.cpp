// Reading room classifiers of every version family and the types dictionary.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "QDParamsFixture.h"
#include "attributes/AttributeDefs.h"
#include "module/Held.h"
#include "wincompat/kyrpath.h"

namespace {
class ClassifierFiles : public QDParamsFixture {
 protected:
  void SetUp() override { start(8); }
  std::wstring file(const std::string& text) {
    const std::filesystem::path path = home() / "classifier_fixture.xml";
    std::ofstream(path, std::ios::binary) << text;
    return path.wstring();
  }
  int count(int32_t type) {
    QDClassifierNodeList nodes;
    manager().GetNodesOfType(nodes, type);
    return int(nodes.size());
  }
  QDClassifierNode node(const wchar_t* name, int32_t type) {
    QDClassifierNode found;
    manager().FindNodeByName(found, name, type, -1);
    return found;
  }
};

const char* kCurrent =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<qd:RoomClassifier xmlns:qd=\"urn:x\" version=\"6.0\">\n"
    "<qd:LivingFund description=\"Housing\"><qd:AreaTypes>\n"
    " <qd:AreaType description=\"Flats\" suffix=\"F\" mask=\"[1-9]\"><qd:Apartments default=\"Two rooms\">\n"
    "  <qd:Apartment description=\"Two rooms\"><qd:Rooms default=\"Kitchen\">\n"
    "   <qd:Room description=\"Kitchen\" spacetype=\"3abc\" spacefactor=\"\"/>\n"
    "   <qd:Room description=\"Loggia\" spacetype=\"4\" spacefactor=\"0.5\"/>\n"
    "   <qd:RoomsOrder><qd:Item description=\"Loggia\"/><qd:Item description=\"Kitchen\"/></qd:RoomsOrder>\n"
    "  </qd:Rooms></qd:Apartment></qd:Apartments></qd:AreaType>\n"
    "</qd:AreaTypes></qd:LivingFund>\n"
    "<!-- a comment between elements is skipped -->\n"
    "<qd:Borders description=\"Fences\"><qd:Border description=\"Stone\" height=\"1.5\"/></qd:Borders>\n"
    "<qd:PropertyComplex description=\"lost\"><qd:Land description=\"L1\"/><qd:Land description=\"L2\"/></qd:PropertyComplex>\n"
    "<qd:Equipments description=\"Equipment\"><qd:Equipment description=\"Sink\" id=\"E1\" cantassign=\"Да\">"
    "<qd:Attributes><qd:Attribute id=\"Colour\"/></qd:Attributes></qd:Equipment></qd:Equipments>\n"
    "<qd:FlatShortenings><qd:Shortening2CODE><qd:I CODE=\"01\" text=\"kv\"/><qd:I CODE=\"\" text=\"x\"/>"
    "</qd:Shortening2CODE></qd:FlatShortenings>\n"
    "<qd:SpaceTypes><qd:SpaceType id=\"5\" description=\"Cold\"/></qd:SpaceTypes>\n"
    "</qd:RoomClassifier>\n";
}  // namespace

TEST_F(ClassifierFiles, CurrentVersionReadsNodesListsAndMaps) {
  ASSERT_EQ(manager().LoadRoomClassifier(file(kCurrent).c_str()), S_OK);
  const QDClassifierNode kitchen = node(L"Kitchen", QD_NODE_ROOM);
  EXPECT_EQ(kitchen.spaceType, 3);
  EXPECT_DOUBLE_EQ(kitchen.spaceFactor, 1.0);
  EXPECT_DOUBLE_EQ(node(L"Loggia", QD_NODE_ROOM).spaceFactor, 0.5);
  const QDClassifierNode flat = node(L"Two rooms", QD_NODE_FLAT);
  EXPECT_EQ(flat.defaultRoom, KyrStringW(L"Kitchen"));
  ASSERT_EQ(flat.orderNames.size(), 2u);
  EXPECT_EQ(flat.orderNames[0], KyrStringW(L"Loggia"));
  EXPECT_EQ(node(L"Flats", QD_NODE_AREA_TYPE).defaultApartment, KyrStringW(L"Two rooms"));
  EXPECT_EQ(node(L"Fences", QD_NODE_BORDERS).literationType, 7);
  EXPECT_DOUBLE_EQ(node(L"Stone", QD_NODE_BORDER).height, 1.5);
  EXPECT_EQ(count(QD_NODE_LAND), 2);
  EXPECT_EQ(node(L"L1", QD_NODE_LAND).parentId, -1);
  const QDClassifierNode sink = node(L"Sink", QD_NODE_EQUIPMENT);
  EXPECT_EQ(sink.itemId, KyrStringW(L"E1"));
  EXPECT_EQ(sink.cantAssign, 1);
  EXPECT_EQ(std::wstring(sink.itemText.c_str()).rfind(L"<qd:Attributes", 0), 0u);
  KyrStringW code;
  EXPECT_EQ(manager().GetFlatCodeByShortening(L"kv", code), S_OK);
  EXPECT_EQ(code, KyrStringW(L"01"));
  EXPECT_EQ(manager().GetFlatCodeByShortening(L"x", code), E_FAIL);
  EXPECT_EQ(manager().GetSpaceTypeCount(), 6u);
  EXPECT_EQ(count(QD_NODE_ATTRIBUTES), 1);  // the roots are made after reading
}

TEST_F(ClassifierFiles, ACommentInTheRoomsOrderFailsAndKeepsWhatWasRead) {
  std::string text = kCurrent;
  text.replace(text.find("<qd:Item description=\"Kitchen\"/>"), 0, "<!-- no -->");
  EXPECT_EQ(manager().LoadRoomClassifier(file(text).c_str()), E_FAIL);
  EXPECT_EQ(count(QD_NODE_ROOM), 2);
  EXPECT_EQ(count(QD_NODE_BORDER), 0);
  EXPECT_EQ(count(QD_NODE_LIVING_FUND), 1);
  EXPECT_EQ(count(QD_NODE_FLOORS), 1);
}

TEST_F(ClassifierFiles, VersionsDecideTheReader) {
  struct Case {
    const char* text;
    HRESULT result;
    int categories, buildings, rooms;
  };
  const Case cases[] = {
      {"<qd:RoomClassifier xmlns:qd=\"u\" version=\"5\"><qd:A><qd:Land description=\"L\"/>"
       "<qd:Building description=\"B\" buildingcategory=\"4\"/><qd:Building description=\"C\" buildingcategory=\"6\"/>"
       "</qd:A><qd:B/><qd:C/></qd:RoomClassifier>",
       S_OK, 24, 2, 0},
      {"<qd:RoomClassifier xmlns:qd=\"u\" version=\"2\"><qd:LivingFund/></qd:RoomClassifier>", S_OK, 0, 0, 0},
      {"<RoomClassifier version=\"1\"/>", E_FAIL, 0, 0, 0},
      {"<Other/>", E_FAIL, 0, 0, 0},
      {"<!DOCTYPE r [<!ENTITY e SYSTEM \"/etc/passwd\">]><qd:RoomClassifier xmlns:qd=\"u\" version=\"6\">"
       "<qd:Floors description=\"&e;\"/></qd:RoomClassifier>",
       E_FAIL, 0, 0, 0},
      {"<RoomClassifier><Apartment description=\"A\" litera=\"a\"><Rooms default=\"K\"><Room description=\"K\" "
       "spacetype=\"2\"/></Rooms><ApartmentUses default=\"U1\"><ApartmentUse description=\"U1\"/><ApartmentUse "
       "description=\"U2\"/></ApartmentUses></Apartment><Apartment description=\"B\"><Rooms><Room description=\"k\"/>"
       "</Rooms></Apartment><Balcony description=\"Bal\"/><Floor description=\"F1\"/></RoomClassifier>",
       S_OK, 0, 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager().LoadRoomClassifier(file(c.text).c_str()), c.result) << c.text;
    EXPECT_EQ(count(QD_NODE_CATEGORY), c.categories) << c.text;
    EXPECT_EQ(count(QD_NODE_BUILDING), c.buildings) << c.text;
    EXPECT_EQ(count(QD_NODE_ROOM), c.rooms) << c.text;
  }
  // The last unprefixed document: rooms of one name share the space type; uses become apartments.
  EXPECT_EQ(node(L"k", QD_NODE_ROOM).spaceType, 2);
  EXPECT_EQ(node(L"U2", QD_NODE_FLAT).defaultRoom, KyrStringW(L"K"));
  EXPECT_EQ(node(L"A", QD_NODE_AREA_TYPE).defaultRoom, KyrStringW(L""));
  EXPECT_EQ(count(QD_NODE_BALCONY), 1);
  EXPECT_EQ(count(QD_NODE_FLOOR), 1);
}

TEST_F(ClassifierFiles, TypesDictionary) {
  const std::string good =
      "<qd:Types xmlns:qd=\"u\" version=\"1.0\"><qd:SpaceTypes><qd:SpaceType id=\"0\" description=\"A\"/>"
      "<qd:SpaceType id=\"2\" description=\"B\"/><qd:SpaceType id=\"5\" description=\"C\"/></qd:SpaceTypes>"
      "<qd:WallMaterials><qd:WallMaterial description=\"Brick\" buildingcode=\"1\"/></qd:WallMaterials>"
      "<qd:LiterationTypes><qd:LiterationType description=\"Letters\" mask=\"[А-Я]\"/></qd:LiterationTypes>"
      "<qd:CommunicationLayingCategories><qd:CommunicationLayingCategory description=\"Under\">"
      "<qd:CommunicationLayingType description=\"Pipe\"/></qd:CommunicationLayingCategory>"
      "</qd:CommunicationLayingCategories></qd:Types>";
  ASSERT_EQ(manager().LoadTypes(file(good).c_str()), S_OK);
  EXPECT_EQ(manager().GetSpaceTypeCount(), 6u);
  EXPECT_EQ(manager().GetSpaceType(1), KyrStringW(L""));
  EXPECT_EQ(manager().GetSpaceType(5), KyrStringW(L"C"));
  EXPECT_EQ(manager().GetLiterationMask(0), KyrStringW(L"[А-Я]"));
  QDWallMaterial brick;
  EXPECT_TRUE(manager().GetWallMaterial(L"Brick", brick));
  EXPECT_EQ(brick.priority, 1);
  EXPECT_EQ(count(QD_NODE_LAYING_TYPE), 1);
  ASSERT_EQ(manager().LoadTypes(file(good).c_str()), S_OK);
  EXPECT_EQ(count(QD_NODE_LAYING_TYPE), 2);

  const std::wstring saved = (home() / "types_saved.xml").wstring();
  ASSERT_EQ(manager().SaveTypes(saved.c_str()), S_OK);
  manager().SetSpaceType(6, L"extra");
  ASSERT_EQ(manager().LoadTypes(saved.c_str()), S_OK);
  EXPECT_EQ(manager().GetSpaceTypeCount(), 6u);
  EXPECT_EQ(manager().GetSpaceType(2), KyrStringW(L"B"));
  EXPECT_EQ(manager().GetLiterationMask(0), KyrStringW(L"[А-Я]"));
  EXPECT_EQ(count(QD_NODE_LAYING_TYPE), 4);

  EXPECT_EQ(manager().LoadTypes(file("<Types/>").c_str()), E_FAIL);
  EXPECT_EQ(manager().GetSpaceTypeCount(), 6u);
  const std::string negative =
      "<qd:Types xmlns:qd=\"u\"><qd:SpaceTypes><qd:SpaceType id=\"1\" description=\"X\"/><qd:SpaceType id=\"-1\"/>"
      "</qd:SpaceTypes></qd:Types>";
  EXPECT_EQ(manager().LoadTypes(file(negative).c_str()), E_FAIL);
  EXPECT_EQ(manager().GetSpaceTypeCount(), 2u);
}

namespace {
// Every node as a comparable line: kind, name, parent's name and the fields the document keeps.
std::vector<std::wstring> describe(QDManager& manager) {
  std::vector<std::wstring> lines;
  for (int32_t kind = 0; kind <= 51; ++kind) {
    QDClassifierNodeList nodes;
    manager.GetNodesOfType(nodes, kind);
    for (const QDClassifierNode& n : nodes) {
      QDClassifierNode parent;
      manager.FindNode(parent, n.parentId);
      std::wstring line = std::to_wstring(kind) + L"|" + n.name.c_str() + L"|" + (n.parentId == -1 ? L"" : parent.name.c_str()) +
                          L"|" + std::to_wstring(n.spaceType) + L"|" + std::to_wstring(float(n.spaceFactor)) + L"|" +
                          n.defaultRoom.c_str() + L"|" + n.itemId.c_str() + L"|" + std::to_wstring(n.literationType);
      for (const KyrStringW& o : n.orderNames) line += L"|o:" + std::wstring(o.c_str());
      lines.push_back(line);
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}
}  // namespace

TEST_F(ClassifierFiles, SaveAndReloadGiveTheSameNodesInTheRootOrder) {
  ASSERT_EQ(manager().LoadRoomClassifier(file(kCurrent).c_str()), S_OK);
  const std::vector<std::wstring> before = describe(manager());
  const std::wstring saved = (home() / "classifier_saved.xml").wstring();
  ASSERT_EQ(manager().SaveRoomClassifier(saved.c_str()), S_OK);
  ASSERT_EQ(manager().LoadRoomClassifier(saved.c_str()), S_OK);
  EXPECT_EQ(describe(manager()), before);

  std::ifstream in{std::filesystem::path(saved), std::ios::binary};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<size_t> at;
  for (const char* root : {"<qd:LivingFund", "<qd:OtherFund", "<qd:Floors", "<qd:Balconies", "<qd:PropertyComplex",
                           "<qd:Borders", "<qd:Communications", "<qd:Equipments"})
    at.push_back(text.find(root));
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
  EXPECT_EQ(at.front(), text.find("\n<qd:LivingFund") + 1);
  EXPECT_NE(text.find("<qd:Room description=\"Loggia\" spacetype=\"4\" spacefactor=\"0.5\"/>"), std::string::npos);
  EXPECT_NE(text.find("<qd:Equipment id=\"E1\" description=\"Sink\" cantassign=\"true\">"), std::string::npos);
}

TEST_F(ClassifierFiles, ExactAttributeTexts) {
  manager().LoadRoomClassifier(L"/no/such/RoomTypes.xml");
  QDClassifierNode borders = node(L"", QD_NODE_BORDERS), fund = node(L"", QD_NODE_LIVING_FUND);
  QDClassifierNode border(QD_NODE_BORDER, L"B");
  border.parentId = borders.id, border.height = 1234.567;
  manager().AddNode(border);
  QDClassifierNode room(QD_NODE_ROOM, L"R");
  room.parentId = fund.id, room.spaceFactor = 0.15;
  manager().AddNode(room);
  QDClassifierNode other(QD_NODE_ROOM, L"S");
  other.parentId = fund.id, other.spaceFactor = 1.05;
  manager().AddNode(other);
  fund.orderNames = {L"S", L"nobody", L"S", L"R"};
  manager().UpdateNode(fund);
  const std::wstring saved = (home() / "classifier_saved.xml").wstring();
  ASSERT_EQ(manager().SaveRoomClassifier(saved.c_str()), S_OK);
  std::ifstream in{std::filesystem::path(saved), std::ios::binary};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("height=\"1234.567017\""), std::string::npos) << text;
  EXPECT_NE(text.find("description=\"R\" spacetype=\"0\" spacefactor=\"0.2\""), std::string::npos);
  EXPECT_NE(text.find("description=\"S\" spacetype=\"0\" spacefactor=\"1.0\""), std::string::npos);
  EXPECT_NE(text.find("<qd:RoomsOrder>\n<qd:RoomsOrderItem description=\"S\"/>\n<qd:RoomsOrderItem description=\"R\"/>\n"
                      "</qd:RoomsOrder>"),
            std::string::npos);
  EXPECT_EQ(node(L"", QD_NODE_LIVING_FUND).orderNames.size(), 4u);
}

TEST_F(ClassifierFiles, TheShippedConfigurationLoads) {
  const std::filesystem::path config = std::filesystem::path(KYR_TEST_SOURCE_DIR) / "data" / "Config";
  ASSERT_EQ(manager().LoadRoomClassifier((config / "RoomTypes.xml").wstring().c_str()), S_OK);
  EXPECT_EQ(count(QD_NODE_ROOM), 10);
  EXPECT_EQ(count(QD_NODE_EQUIPMENT), 2);
  ASSERT_EQ(manager().LoadTypes((config / "Types.xml").wstring().c_str()), S_OK);
  EXPECT_EQ(manager().GetLiterationMask(4), KyrStringW(L"[I-X]"));
  CoreRef<CAttributeDefs> defs(new CAttributeDefs());
  ASSERT_EQ(defs->Load((config / "AttributeDefs.xml").wstring().c_str()), S_OK);
  EXPECT_EQ(defs->GetCount(), 8);
  for (const char* kind : {"Wall", "Window", "Door", "Column"}) {
    CoreRef<CAttributeDefs> ifc(new CAttributeDefs());
    EXPECT_EQ(ifc->Load((config / "IFC" / (std::string(kind) + "AttributeDefs.xml")).wstring().c_str()), S_OK);
    EXPECT_EQ(ifc->GetCount(), 5);
  }
}

TEST_F(ClassifierFiles, OutsideDictionariesBecomeNodes) {
  const std::filesystem::path folder = std::filesystem::u8path(kyrNativePath(manager().GetConfigFolder().c_str()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "dType_Storey.xml", std::ios::binary)
      << "<Dictionary><Items>"
         "<Item Name=\"  Ground floor \"><Attributes><A Name=\"CODE\"> 01 </A></Attributes></Item>"
         "<Item Name=\"No code\"/>"
         "<Item Name=\"Two codes\"><Attributes><A Name=\"CODE\">1</A><A Name=\"CODE\">2</A></Attributes></Item>"
         "<!-- skipped --><Other Name=\"Attic\"><Attributes><A Name=\"CODE\">09</A></Attributes></Other>"
         "</Items></Dictionary>";
  EXPECT_EQ(manager().LoadDictionary(QD_NODE_FLOOR_TYPE_DICT), S_OK);
  EXPECT_EQ(count(QD_NODE_FLOOR_TYPE_DICT), 2);
  EXPECT_EQ(node(L"Ground floor", QD_NODE_FLOOR_TYPE_DICT).itemId, KyrStringW(L"01"));
  EXPECT_EQ(manager().LoadDictionary(45), E_FAIL);
  EXPECT_EQ(manager().LoadDictionary(QD_NODE_FLAT_FUNCTION_DICT), E_FAIL);  // no file
  std::filesystem::remove(folder / "dType_Storey.xml");
}

TEST_F(ClassifierFiles, OtherProductsKeepAWallMaterialLibrary) {
  start(2);
  QD_HatchParams hatch;
  hatch.kind = 1, hatch.pattern = L"ANSI31";
  QDWallMaterial brick(L"Brick", L"code", hatch);
  brick.priority = 7;
  QDWallMaterialList materials;
  materials.push_back(brick);
  materials.emplace_back(L"Wood", L"", QD_HatchParams());
  manager().SetWallMaterials(materials);
  const std::wstring path = (home() / "WallMaterials.xml").wstring();
  ASSERT_EQ(manager().SaveTypes(path.c_str()), S_OK);
  std::ifstream in{std::filesystem::path(path), std::ios::binary};
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<WallMaterial description=\"Brick\" priority=\"7\">\n\t\t<Hatch "), std::string::npos) << text;
  EXPECT_NE(text.find("\n\t<WallMaterial description=\"Wood\" priority=\"1\"/>\n</WallMaterials>"), std::string::npos);
  manager().SetWallMaterials(QDWallMaterialList());
  ASSERT_EQ(manager().LoadTypes(path.c_str()), S_OK);
  QDWallMaterial back;
  ASSERT_TRUE(manager().GetWallMaterial(L"Brick", back));
  EXPECT_EQ(back.priority, 7);
  EXPECT_EQ(back.buildingcode, KyrStringW(L""));
  EXPECT_EQ(back.hatch.pattern, KyrStringW(L"ANSI31"));
  EXPECT_EQ(manager().LoadTypes(file("<Other/>").c_str()), E_FAIL);
}
