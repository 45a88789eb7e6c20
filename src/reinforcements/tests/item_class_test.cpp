// Item classes: the built-in values, the classes kept in a project's own "typeinfo", subtypes added,
// renamed and removed across Save and reopening, and the default subtype rules.
#include "project_fixture.h"

#include "items/rfItemClass.h"
#include "items/rfItemClassStrings.h"
#include "specifications/rfElementsSpecificationStructure.h"
#include "specifications/rfSteelSpecificationStructure.h"
#include "specifications/rfXmlSpecificatorStorage.h"

using namespace Dererazavizire;

namespace {
class ItemClassFixture : public ProjectFixture {
 protected:
  MObjPtr<IKyPrjNode> root(IKyPrjProject* host) {
    MObjPtr<IKyPrjNode> node;
    EXPECT_EQ(S_OK, host->getRootNode(&node.p, L"CM", true));
    return node;
  }
  static int typeNodes(SpecificatorStorage& storage) {
    KyrArray<SpecificatorStorage::SpecificatorNode*, SpecificatorStorage::SpecificatorNode*> children, types;
    storage.GetRoot()->GetChildren(children);
    int count = 0;
    for (auto* c : children)
      if (c->GetName() == KyrStringW(L"typeinfo")) {
        c->GetChildren(types);
        count += types.GetSize();
      }
    return count;
  }
};
}  // namespace

TEST(ItemClass, BuiltInValuesWithoutStorage) {
  ItemClass block(kItemBlock, nullptr, nullptr);
  EXPECT_EQ(KyrStringW(L"Block"), block.GetItemName());
  EXPECT_EQ(KyrStringW(L"Construction blocks"), block.GetPluralName());
  EXPECT_EQ(570, block.GetImage());
  EXPECT_TRUE(block.IsStructural());
  ASSERT_EQ(6, block.GetChildTypes().GetSize());
  EXPECT_EQ(kItemProduct, block.GetChildTypes()[0]);
  EXPECT_EQ(E_FAIL, block.Load());
  EXPECT_EQ(E_FAIL, block.Save());
  // Any other kind: a product-like class without names.
  ItemClass other(42, nullptr, nullptr);
  EXPECT_EQ(kItemProduct, other.GetKind());
  EXPECT_EQ(-1, other.GetImage());
  EXPECT_TRUE(other.GetItemName().IsEmpty());
  EXPECT_FALSE(other.IsStructural());
}

TEST(ItemClass, SubtypesAndTheDefaultSubtype) {
  ItemClass product(kItemProduct, nullptr, nullptr);
  EXPECT_EQ(E_FAIL, product.SetDefaultSubType(L"Frame"));
  EXPECT_EQ(S_OK, product.AddSubType(L"Frame"));
  EXPECT_EQ(S_FALSE, product.AddSubType(L"Frame"));
  EXPECT_EQ(S_OK, product.AddSubType(L"Clamp"));
  EXPECT_EQ(KyrStringW(L"Frame"), product.GetDefaultSubType());
  EXPECT_EQ(E_FAIL, product.SetDefaultSubType(L""));
  EXPECT_EQ(S_OK, product.SetDefaultSubType(L"Clamp"));
  EXPECT_EQ(S_OK, product.RemoveSubType(L"Clamp"));
  EXPECT_EQ(S_FALSE, product.RemoveSubType(L"Clamp"));
  EXPECT_EQ(E_FAIL, product.RemoveSubType(L"Stud"));
  EXPECT_EQ(KyrStringW(L"Frame"), product.GetDefaultSubType());
  EXPECT_EQ(KyrStringW(L"<Stud>"), product.GetSubTypeName(L"Stud"));
  EXPECT_TRUE(product.GetSubTypePrefix(L"Stud").IsEmpty());
  EXPECT_EQ(E_FAIL, product.SetSubTypePrefix(L"Stud", L"S"));
  EXPECT_EQ(E_INVALIDARG, product.SetSubTypePrefix(nullptr, L"S"));
  EXPECT_EQ(-1, product.GetSubTypeImage(nullptr));
  EXPECT_EQ(S_OK, product.RemoveSubType(L"Frame"));
  EXPECT_TRUE(product.GetDefaultSubType().IsEmpty());
  EXPECT_EQ(S_OK, product.AddSubType(L"Clamp"));  // revived
  KyrArray<KyrStringW> keys;
  product.GetSubTypes(keys);
  ASSERT_EQ(1, keys.GetSize());
  EXPECT_EQ(KyrStringW(L"Clamp"), keys[0]);
  EXPECT_EQ(E_FAIL, product.SetNote(nullptr));
  EXPECT_EQ(E_INVALIDARG, product.SetPrefix(nullptr));
  EXPECT_EQ(S_FALSE, product.SetPrefix(L""));
}

TEST_F(ItemClassFixture, AProjectKeepsItsClassesAndSubtypesAcrossSaveAndReopening) {
  {
    MObjPtr<IKyPrjProject> host = openHost("classes.kyprj");
    auto owned = PrjSpecificatorStorage::ForProject(host.p);
    PrjSpecificatorStorage& storage = *owned;
    ItemClass seed(kItemProduct, nullptr, nullptr);
    seed.AddSubType(L"Frame");
    seed.SetSubTypeName(L"Frame", L"Frame");
    seed.SetPrefix(L"K");
    {
      ItemClass product(kItemProduct, &storage, nullptr, &seed);
      EXPECT_EQ(KyrStringW(L"K"), product.GetPrefix());
      EXPECT_EQ(KyrStringW(L"Frame"), product.GetDefaultSubType());
      EXPECT_EQ(S_OK, product.AddSubType(L"Clamp"));
      EXPECT_EQ(S_OK, product.SetSubTypeName(L"Clamp", L"Clamp"));
      EXPECT_EQ(S_OK, product.SetSubTypePrefix(L"Clamp", L"X"));
      EXPECT_EQ(S_OK, product.AddSubType(L"Stud"));
      EXPECT_EQ(S_OK, product.SetNote(L"n"));
      EXPECT_EQ(S_OK, product.Save());
      EXPECT_EQ(S_FALSE, product.Save());
      EXPECT_EQ(S_OK, product.SetSubTypeName(L"Clamp", L"Closed clamp"));
      EXPECT_EQ(S_OK, product.RemoveSubType(L"Stud"));
      EXPECT_EQ(S_OK, product.SetNote(L""));
      EXPECT_EQ(S_OK, product.Save());
    }
    // A second request in the same project finds the kind; another kind gets its own node.
    ItemClass again(kItemProduct, &storage, nullptr);
    ItemClass grid(kItemGrid, &storage, nullptr);
    EXPECT_EQ(2, typeNodes(storage));
    EXPECT_EQ(KyrStringW(L"Grid"), grid.GetItemName());
    ASSERT_EQ(S_OK, host->commit());
  }
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> reopened = openHost("classes.kyprj", kyPrjOpenExisting);
  auto owned = PrjSpecificatorStorage::ForProject(reopened.p);
  PrjSpecificatorStorage& storage = *owned;
  EXPECT_FALSE(PrjSpecificatorStorage::ForProject(nullptr)->GetRoot());
  ItemClass product(kItemProduct, &storage, nullptr);
  EXPECT_EQ(2, typeNodes(storage));
  KyrArray<KyrStringW> keys;
  product.GetSubTypes(keys);
  ASSERT_EQ(2, keys.GetSize());
  EXPECT_EQ(KyrStringW(L"Frame"), keys[0]);
  EXPECT_EQ(KyrStringW(L"Clamp"), keys[1]);
  EXPECT_EQ(KyrStringW(L"Closed clamp"), product.GetSubTypeName(L"Clamp"));
  EXPECT_EQ(KyrStringW(L"X"), product.GetSubTypePrefix(L"Clamp"));
  EXPECT_EQ(KyrStringW(L"K"), product.GetPrefix());
  EXPECT_EQ(559, product.GetImage());
  EXPECT_TRUE(product.GetNote().IsEmpty());
}

// The layout file's three cases: missing (an empty layout the first Save creates), unreadable (left
// alone, built-in classes) and valid.
TEST_F(ItemClassFixture, TheLayoutFileMissingUnreadableAndValid) {
  const std::wstring path = file("layout/spec.xml");
  {
    XmlSpecificatorStorage storage(path);
    ASSERT_TRUE(storage.GetRoot());
    EXPECT_FALSE(std::filesystem::exists(path));
    ItemClass product(kItemProduct, &storage, nullptr);
    product.AddSubType(L"Frame");
    product.SetSubTypeName(L"Frame", L"Frame");
    product.SetPrefix(L"K");
    EXPECT_EQ(S_OK, product.Save());
    EXPECT_EQ(S_OK, storage.Save());
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + L".tmp"));
  {
    XmlSpecificatorStorage storage(path);
    EXPECT_EQ(S_OK, storage.Load());
    ItemClass product(kItemProduct, &storage, nullptr);
    EXPECT_EQ(KyrStringW(L"K"), product.GetPrefix());
    EXPECT_EQ(KyrStringW(L"Frame"), product.GetDefaultSubType());
    EXPECT_EQ(KyrStringW(L"Products"), product.GetPluralName());
  }

  const std::string broken = "<root><typeinfo><type id=\"Product\"";
  {
    std::ofstream out{std::filesystem::path(path), std::ios::trunc};
    out << broken;
  }
  {
    XmlSpecificatorStorage storage(path);
    EXPECT_FALSE(storage.GetRoot());
    EXPECT_EQ(E_FAIL, storage.Load());
    ItemClass product(kItemProduct, &storage, nullptr);
    EXPECT_EQ(KyrStringW(L"Product"), product.GetItemName());
    EXPECT_EQ(E_FAIL, product.Save());
    EXPECT_EQ(E_FAIL, storage.Save());
  }
  std::ifstream in{std::filesystem::path(path)};
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(broken, kept.str());
}

// A project copies the file's steel sections in the fixed order of the kinds, whatever the file's
// order; entries of a type that is no part are left out.
TEST_F(ItemClassFixture, AProjectCopiesTheSteelSectionsInTheFixedOrder) {
  const std::wstring path = file("steel.xml");
  {
    std::ofstream out{std::filesystem::path(path)};
    out << "<root><steel_specification>"
           "<section name=\"Strain Armature\"><type id=\"PartRod\" parenttype=\"Product\"/></section>"
           "<section name=\"Embedded Rolling\"><type id=\"PartMR\"/><type id=\"Block\"/></section>"
           "<section name=\"Armature\"><type id=\"PartRod\" subtype=\"Frame\"/></section>"
           "<section name=\"Embedded Armature\"><type/></section>"
           "<section><type id=\"Part\"/></section>"
           "</steel_specification></root>";
  }
  XmlSpecificatorStorage layoutFile(path);
  RFSteelSpecificationStructure fileLayout(&layoutFile);
  ASSERT_TRUE(fileLayout.GetSection(EmbeddedRolling));
  EXPECT_EQ(1u, fileLayout.GetSection(EmbeddedRolling)->size());
  EXPECT_EQ(StrainArmature, fileLayout.GetKinds()[0]);

  MObjPtr<IKyPrjProject> host = openHost("steel.kyprj");
  PrjSpecificatorStorage storage(root(host.p).p);
  RFSteelSpecificationStructure project(&storage, &fileLayout);
  ASSERT_EQ(4u, project.GetKinds().size());
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(SteelSectionKind(k), project.GetKinds()[size_t(k)]);
  const SteelSectionType& rod = *project.GetSection(Armature)->at(0);
  EXPECT_TRUE(rod.hasType && rod.hasSubType && !rod.hasParentType);
  EXPECT_EQ(KyrStringW(L"Frame"), rod.subType);
  const SteelSectionType& strain = *project.GetSection(StrainArmature)->at(0);
  EXPECT_EQ(kItemProduct, strain.parentType);
  EXPECT_FALSE(project.GetSection(EmbeddedArmature)->at(0)->hasType);

  // Edits go back to the project's own copy.
  project.GetSection(Armature)->at(0)->removed = true;
  ASSERT_EQ(S_OK, project.Save());
  RFSteelSpecificationStructure reread(&storage);
  EXPECT_TRUE(reread.GetSection(Armature)->empty());
  EXPECT_EQ(1u, reread.GetSection(StrainArmature)->size());
}

// The elements layout of the file, copied into a project, edited there and read back.
TEST_F(ItemClassFixture, TheElementsLayoutIsCopiedEditedAndReadBack) {
  const std::wstring path = file("elements.xml");
  {
    std::ofstream out{std::filesystem::path(path)};
    out << "<root><elements_specification>"
           "<section name=\"Products\" order=\"2\"><type id=\"Product\" subtype=\"Frame\" order=\"1\"/>"
           "<type id=\"Beam\"/></section>"
           "<section name=\"Parts\"/>"
           "</elements_specification></root>";
  }
  XmlSpecificatorStorage layoutFile(path);
  RFElementsSpecificationStructure fileLayout(&layoutFile);
  ASSERT_EQ(2u, fileLayout.GetSections().size());
  const ElementsSection& products = *fileLayout.GetSections()[0];
  EXPECT_EQ(2, products.order);
  ASSERT_EQ(2u, products.types.size());
  EXPECT_EQ(kItemProduct, products.types[0]->type);
  EXPECT_TRUE(products.types[0]->hasSubType);
  EXPECT_EQ(kItemPart, products.types[1]->type);  // an unknown name reads as a part
  EXPECT_TRUE(products.types[1]->hasType);
  EXPECT_EQ(kElementsOrderLast, products.types[1]->order);
  EXPECT_EQ(kElementsOrderLast, fileLayout.GetSections()[1]->order);

  MObjPtr<IKyPrjProject> host = openHost("elements.kyprj");
  PrjSpecificatorStorage storage(root(host.p).p);
  RFElementsSpecificationStructure project(&storage, &fileLayout);
  ASSERT_EQ(2u, project.GetSections().size());
  EXPECT_EQ(KyrStringW(L"Products"), project.GetSections()[0]->name);
  project.GetSections()[1]->removed = true;
  project.GetSections()[0]->types[0]->subType = L"Clamp";
  ASSERT_EQ(S_OK, project.Save());
  RFElementsSpecificationStructure reread(&storage);
  ASSERT_EQ(1u, reread.GetSections().size());
  EXPECT_EQ(KyrStringW(L"Clamp"), reread.GetSections()[0]->types[0]->subType);
}

// The shipped layout: the ten kinds with the subtypes, the elements layout and the four steel
// sections; the user's copy is seeded from it once and then kept.
TEST_F(ItemClassFixture, TheShippedLayoutSeedsTheUsersCopy) {
  const std::wstring shipped = kyrUtf8ToWide(KYR_TEST_SOURCE_DIR "/data/specification/layout.xml");
  const std::wstring copy = file("home/Specification/layout.xml");
  ASSERT_TRUE(RFSeedLayoutFile(copy, shipped));
  XmlSpecificatorStorage storage(copy);
  ASSERT_EQ(S_OK, storage.Load());
  for (int32_t kind = 0; kind < kItemTypeCount; ++kind) {
    ItemClass itemClass(kind, &storage, nullptr);
    EXPECT_FALSE(itemClass.GetItemName().IsEmpty()) << kind;
  }
  ItemClass product(kItemProduct, &storage, nullptr);
  KyrArray<KyrStringW> keys;
  product.GetSubTypes(keys);
  ASSERT_EQ(5, keys.GetSize());
  EXPECT_EQ(KyrStringW(L"Frame"), product.GetDefaultSubType());
  ItemClass element(kItemElement, &storage, nullptr);
  element.GetSubTypes(keys);
  EXPECT_EQ(KyrStringW(L"Concrete slab floors"), keys[0]);
  RFSteelSpecificationStructure steel(&storage);
  EXPECT_EQ(4u, steel.GetKinds().size());
  RFElementsSpecificationStructure elements(&storage);
  EXPECT_EQ(3u, elements.GetSections().size());

  // Saved edits stay: a second seeding leaves the user's copy alone.
  product.AddSubType(L"Mesh");
  ASSERT_EQ(S_OK, product.Save());
  ASSERT_EQ(S_OK, storage.Save());
  ASSERT_TRUE(RFSeedLayoutFile(copy, shipped));
  XmlSpecificatorStorage again(copy);
  ItemClass reread(kItemProduct, &again, nullptr);
  reread.GetSubTypes(keys);
  EXPECT_EQ(6, keys.GetSize());
  EXPECT_FALSE(RFSeedLayoutFile(file("other.xml"), file("missing.xml")));
}
