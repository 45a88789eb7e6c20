// The wall-material library of the products without floor plans, and the outside dictionaries of
// flats and floors read into classifier nodes.
#include <string>

#include "dictionaries/TypeRecords.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kyxml/KyXml.h"
#include "manager/QDManager.h"
#include "module/TextJoin.h"

namespace {
std::wstring text(IXMLDOMNode* node, const wchar_t* name) {
  std::wstring value;
  xmlReadAttribute(node, name, value);
  return value;
}

std::wstring trimBlanks(const std::wstring& value) {
  const size_t first = value.find_first_not_of(L' ');
  if (first == std::wstring::npos) return std::wstring();
  return value.substr(first, value.find_last_not_of(L' ') - first + 1);
}

HRESULT traced(HRESULT hr, const wchar_t* expression) {
  KYR_TRACE_E(hr, expression);
  return hr;
}

const wchar_t* dictionaryName(int kind) {
  switch (kind) {
    case QD_NODE_FLAT_FUNCTION_DICT: return L"dAss_f";
    case QD_NODE_FLAT_NUMBER_TYPE_DICT: return L"dOld_Number";
    case QD_NODE_FLOOR_TYPE_DICT: return L"dType_Storey";
    case QD_NODE_FLAT_FORMATION_METHOD_DICT: return L"dMethod_Formation";
    default: return nullptr;
  }
}
}  // namespace

bool QDManager::IsFloorPlanProduct() {
  const DWORD kind = gpKyContext ? gpKyContext->getProductKind() : 0;
  return kind == 8 || kind == 32;
}

HRESULT QDManager::LoadWallMaterialLibrary(const wchar_t* path) {
  m_wallMaterials.clear();
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created))
    return traced(created, L"ERRRET2 vovor, expr:pXml.CreateInstance(__uuidof(MSXML2::DOMDocument)) ");
  try {
    if (!doc->load(path ? path : L"")) return traced(E_FAIL, L"RETERRIF vovor, expr: VARIANT_FALSE == pXml->load(strFileName) ");
    IXMLDOMNodePtr materials = doc->selectSingleNode(L"WallMaterials");
    if (!materials) return traced(E_FAIL, L"RETERRIF vovor, expr: !pMaterials ");
    IXMLDOMNodeListPtr list = materials->selectNodes(L".//WallMaterial");
    for (long i = 0; list && i < list->length(); ++i) {
      IXMLDOMNodePtr item = list->item(i);
      QD_HatchParams hatch;
      if (IXMLDOMNodePtr h = item->selectSingleNode(L"Hatch")) ReadHatchParams(IXMLDOMElementPtr(h), hatch);
      QDWallMaterial material(text(item, L"description").c_str(), L"", hatch);
      const std::wstring priority = text(item, L"priority");
      material.priority = priority.empty() ? 1 : int32_t(std::wcstol(priority.c_str(), nullptr, 10));
      m_wallMaterials.push_back(material);
    }
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QDManager::SaveWallMaterialLibrary(const wchar_t* path) {
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created))
    return traced(created, L"ERRRET2 vovor, expr:pXml.CreateInstance(__uuidof(MSXML2::DOMDocument)) ");
  try {
    doc->appendChild(doc->createProcessingInstruction(L"xml", L"version=\"1.0\" encoding=\"utf-8\""));
    IXMLDOMElementPtr root = doc->createElement(L"WallMaterials");
    if (!root) return traced(E_FAIL, L"RETERRIF vovor, expr: !pMaterials ");
    doc->appendChild(root);
    for (const QDWallMaterial& material : m_wallMaterials) {
      IXMLDOMElementPtr element = doc->createElement(L"WallMaterial");
      element->setAttribute(L"description", material.description.str());
      element->setAttribute(L"priority", std::to_wstring(material.priority));
      if (material.hatch.kind != 0) {
        element->appendChild(doc->createTextNode(L"\n\t\t"));
        WriteHatchParams(element, material.hatch);
        element->appendChild(doc->createTextNode(L"\n\t"));
      }
      root->appendChild(doc->createTextNode(L"\n\t"));
      root->appendChild(element);
    }
    root->appendChild(doc->createTextNode(L"\n"));
    doc->save(path ? path : L"");
  } catch (const _com_error&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QDManager::LoadDictionary(int kind) {
  const wchar_t* name = dictionaryName(kind);
  if (!name) return traced(E_FAIL, L"RETERRIF vovor, expr: !stDictionary ");
  IXMLDOMDocumentPtr doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  try {
    IXMLDOMNodePtr dictionary;
    if (doc->load(Join(GetConfigFolder(), (std::wstring(name) + L".xml").c_str()).c_str()))
      dictionary = doc->selectSingleNode(L"Dictionary");
    if (!dictionary) return traced(E_FAIL, L"RETERRIF vovor, expr: !pDictionary ");
    IXMLDOMNodeListPtr items = dictionary->selectNodes(L"Items/*");
    if (!items) return traced(E_FAIL, L"RETERRIF vovor, expr: !pNodes ");
    QDClassifierNode record;
    record.type = kind;
    for (long i = 0; i < items->length(); ++i) {
      IXMLDOMNodePtr item = items->item(i);
      if (!item || item->nodeType() != NODE_ELEMENT) {
        traced(E_FAIL, L"CONTINUEERRIF vovor, expr: !pNode ");
        continue;
      }
      record.name = trimBlanks(text(item, L"Name")).c_str();
      IXMLDOMNodeListPtr codes = item->selectNodes(L"Attributes/*[@Name=\"CODE\"]");
      if (!codes || codes->length() != 1) {
        traced(E_FAIL, L"CONTINUEERRIF vovor, expr: !pAttributes || pAttributes->length != 1 ");
        continue;
      }
      record.itemId = trimBlanks(codes->item(0)->text()).c_str();
      AddNode(record);
    }
  } catch (const _com_error&) {
    return traced(E_FAIL, L"RETERR vovor");
  }
  return S_OK;
}
