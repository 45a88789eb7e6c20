// The specification layout file: an XML document whose elements are the storage nodes under the
// element "root". A missing file is an empty layout that the first Save creates; a file that does
// not load is left alone: no root, Load fails and Save refuses to write over it.
#pragma once

#include <string>

#include "kyxml/KyXmlDom.h"
#include "specifications/rfSpecificatorStorage.h"

class XmlSpecificatorStorage : public SpecificatorStorage {
 public:
  class XmlSpecificatorNode : public SpecificatorNode {
   public:
    explicit XmlSpecificatorNode(IXMLDOMNode* node);
    HRESULT GetAttribute(const wchar_t* name, KYRVariant& value) override;
    HRESULT SetAttribute(const wchar_t* name, const KYRVariant& value) override;
    HRESULT RemoveAttribute(const wchar_t* name) override;
    KyrStringW GetName() override;
    SpecificatorNode* AddChild(const wchar_t* name) override;
    void RemoveChild(SpecificatorNode* node) override;

   private:
    IXMLDOMElementPtr element() const { return IXMLDOMElementPtr(m_pNode); }
    IXMLDOMNodePtr m_pNode;
  };

  explicit XmlSpecificatorStorage(const std::wstring& path);
  ~XmlSpecificatorStorage() override;
  SpecificatorNode* GetRoot() override { return m_root; }

  // S_OK read, S_FALSE no file yet (an empty layout), E_FAIL unreadable.
  HRESULT Load();
  // Writes through a temporary file renamed into place; E_FAIL for a layout that was unreadable.
  HRESULT Save();
  const std::wstring& GetPath() const { return m_path; }

 private:
  void reset();

  std::wstring m_path;
  IXMLDOMDocumentPtr m_doc;
  XmlSpecificatorNode* m_root = nullptr;
  bool m_bUnreadable = false;
};

// The user's layout file (path 89); a missing one starts as a copy of the shipped layout.
std::wstring RFLayoutFilePath();
// Copies the shipped file to path when path does not exist yet; false when it cannot.
bool RFSeedLayoutFile(const std::wstring& path, const std::wstring& shipped);
