// The steel-consumption layout: per section kind, which parts (by type, subtype and the type and
// subtype of the item that holds them) the section lists. Kept under "steel_specification".
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "items/rfItemTypes.h"
#include "specifications/rfSpecificatorStorage.h"

enum SteelSectionKind : int32_t { Armature = 0, EmbeddedArmature = 1, EmbeddedRolling = 2, StrainArmature = 3 };

KyrStringW SectionName(SteelSectionKind kind);
// Any name that is none of the four is "Armature".
SteelSectionKind SectionKindFromName(const wchar_t* name);

// A flag that is false makes its field a wildcard.
struct SteelSectionType {
  int32_t type = 0;
  int32_t parentType = 0;
  KyrStringW subType, parentSubType;
  bool hasType = false, hasSubType = false, hasParentType = false, hasParentSubType = false;
  bool removed = false;
};

typedef std::vector<std::unique_ptr<SteelSectionType>> SteelSectionTypes;

class IRFSteelSpecificationStructure {
 public:
  // Null when the layout has no such section.
  virtual SteelSectionTypes* GetSection(SteelSectionKind kind) = 0;
  virtual HRESULT Load() = 0;
  virtual HRESULT Save() = 0;

 protected:
  ~IRFSteelSpecificationStructure() = default;
};

class RFSteelSpecificationStructure : public IRFSteelSpecificationStructure {
 public:
  // Loads at once; a storage without the layout element gets one filled from fileLayout.
  RFSteelSpecificationStructure(SpecificatorStorage* storage, IRFSteelSpecificationStructure* fileLayout = nullptr);
  RFSteelSpecificationStructure(const RFSteelSpecificationStructure&) = delete;
  RFSteelSpecificationStructure& operator=(const RFSteelSpecificationStructure&) = delete;
  virtual ~RFSteelSpecificationStructure() = default;

  SteelSectionTypes* GetSection(SteelSectionKind kind) override;
  HRESULT Load() override;
  HRESULT Save() override;
  // Sections in the order they were first met.
  const std::vector<SteelSectionKind>& GetKinds() const { return m_order; }

 private:
  typedef SpecificatorStorage::SpecificatorNode Node;
  void fill(Node& layout);
  void readTypes(Node& section, SteelSectionTypes& list);

  SpecificatorStorage* m_pStorage;
  IRFSteelSpecificationStructure* m_pFileLayout;
  Node* m_pNode = nullptr;
  std::map<SteelSectionKind, SteelSectionTypes> m_sections;
  std::vector<SteelSectionKind> m_order;
  std::map<const void*, Node*> m_nodes;
};
