// The elements layout: titled sections in their order, each listing the item types and subtypes it
// gathers. Kept under "elements_specification".
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "items/rfItemTypes.h"
#include "specifications/rfSpecificatorStorage.h"

inline constexpr int32_t kElementsOrderLast = 2147483647;

struct ElementsSectionType {
  int32_t type = 0;
  KyrStringW subType;
  int32_t order = kElementsOrderLast;
  bool hasType = false, hasSubType = false;
  bool removed = false;
};

struct ElementsSection {
  KyrStringW name;
  int32_t order = kElementsOrderLast;
  bool removed = false;
  std::vector<std::unique_ptr<ElementsSectionType>> types;
};

typedef std::vector<std::unique_ptr<ElementsSection>> ElementsSections;

class IRFElementsSpecificationStructure {
 public:
  virtual ElementsSections& GetSections() = 0;
  virtual HRESULT Load() = 0;
  virtual HRESULT Save() = 0;

 protected:
  ~IRFElementsSpecificationStructure() = default;
};

class RFElementsSpecificationStructure : public IRFElementsSpecificationStructure {
 public:
  // Loads at once; a storage without the layout element gets one filled from fileLayout.
  RFElementsSpecificationStructure(SpecificatorStorage* storage, IRFElementsSpecificationStructure* fileLayout = nullptr);
  RFElementsSpecificationStructure(const RFElementsSpecificationStructure&) = delete;
  RFElementsSpecificationStructure& operator=(const RFElementsSpecificationStructure&) = delete;
  virtual ~RFElementsSpecificationStructure() = default;

  ElementsSections& GetSections() override { return m_sections; }
  HRESULT Load() override;
  HRESULT Save() override;

 private:
  typedef SpecificatorStorage::SpecificatorNode Node;
  void fill(Node& layout);

  SpecificatorStorage* m_pStorage;
  IRFElementsSpecificationStructure* m_pFileLayout;
  ElementsSections m_sections;
  std::map<const void*, Node*> m_nodes;
};
