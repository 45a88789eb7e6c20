// The tree of named elements with string-keyed attributes in which item classes and specification
// layouts are kept: the layout document or a project's database nodes.
#pragma once

#include <memory>

#include "kyrcore/kyrarray.h"
#include "kyrnctl/IKyPrjProject.h"
#include "kytyp/KYRVariant.h"

class SpecificatorStorage {
 public:
  class SpecificatorNode {
   public:
    virtual ~SpecificatorNode();
    // E_FAIL when the attribute is absent.
    virtual HRESULT GetAttribute(const wchar_t* name, KYRVariant& value) = 0;
    virtual HRESULT SetAttribute(const wchar_t* name, const KYRVariant& value) = 0;
    virtual HRESULT RemoveAttribute(const wchar_t* name) = 0;
    virtual KyrStringW GetName() = 0;
    // The new last child; null when it cannot be made.
    virtual SpecificatorNode* AddChild(const wchar_t* name) = 0;
    // Detaches the child from the tree and destroys it with its subtree.
    virtual void RemoveChild(SpecificatorNode* node) = 0;
    // Borrowed pointers, in document order.
    void GetChildren(KyrArray<SpecificatorNode*, SpecificatorNode*>& children) const;
    // The first child of that name, or null.
    SpecificatorNode* FindChild(const wchar_t* name);
    // The attribute as text; false when it is absent.
    bool GetText(const wchar_t* name, KyrStringW& text);

   protected:
    KyrArray<SpecificatorNode*, SpecificatorNode*> m_children;
  };

  virtual ~SpecificatorStorage() = default;
  virtual SpecificatorNode* GetRoot() = 0;
};

// The tree over a project database: elements are nodes, attributes their layout-kind properties.
class PrjSpecificatorStorage : public SpecificatorStorage {
 public:
  class PrjSpecificatorNode : public SpecificatorNode {
   public:
    explicit PrjSpecificatorNode(IKyPrjNode* node);
    HRESULT GetAttribute(const wchar_t* name, KYRVariant& value) override;
    HRESULT SetAttribute(const wchar_t* name, const KYRVariant& value) override;
    HRESULT RemoveAttribute(const wchar_t* name) override;
    KyrStringW GetName() override;
    SpecificatorNode* AddChild(const wchar_t* name) override;
    void RemoveChild(SpecificatorNode* node) override;

   private:
    MObjPtr<IKyPrjNode> m_pNode;
  };

  // root may be null: the storage then has no root.
  explicit PrjSpecificatorStorage(IKyPrjNode* root);
  // The project's layout: the node "Specification" under "CM", both made when missing; no root
  // without a project or when either cannot be had.
  static std::unique_ptr<PrjSpecificatorStorage> ForProject(IKyPrjProject* project);
  SpecificatorNode* GetRoot() override { return m_root.get(); }

 private:
  std::unique_ptr<PrjSpecificatorNode> m_root;
};
