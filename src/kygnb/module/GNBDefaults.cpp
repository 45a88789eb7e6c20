// Reading the drilling defaults file: an XML document "HDDdata" with the sections "rocktypes",
// "ULTypes" and "ReportEntry" (element names in any letter case; attribute names and values exact).
// The file is outside data: the safe XML layer parses it (no DTD, no external entities, a size
// limit), and its values only fill hatches, colours, numbers and texts.
#include <cmath>
#include <string>

#include "CKyGNBManager.h"
#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrNumbers.h"
#include "kyrrt/KyrText.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyNativeGate.h"

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int32_t kDefaultColor = int32_t(0xFE000000u);
constexpr int32_t kDefaultBackground = int32_t(0xFA000000u);

void trace(const wchar_t* text, const char* file, int line) {
  kyrDebugReportW(text, kyrFlagsReport, kyrColourPlain, file, line, kyrFamilyText);
}
#define GNB_TRACE(text) trace(text, __FILE__, __LINE__)

bool sameName(const std::wstring& a, const wchar_t* b) { return kyrFoldCase(a) == kyrFoldCase(b); }

std::wstring attribute(IXMLDOMElement* element, const wchar_t* name, bool* present) {
  *present = false;
  if (!element || !name || !*name) return {};
  std::wstring value;
  if (element->raw_getAttribute(name, &value) != S_OK) return {};
  *present = true;
  return value;
}

int hexPair(const std::wstring& text, size_t at) {
  int value = 0;
  for (size_t i = at; i < at + 2; ++i) {
    const wchar_t c = text[i];
    int digit = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'a' && c <= L'f' ? c - L'a' + 10 : c >= L'A' && c <= L'F' ? c - L'A' + 10 : -1;
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  return value;
}

int32_t rgb(int r, int g, int b) { return int32_t((r & 0xFF) + 256 * (g & 0xFF) + 65536 * (b & 0xFF)); }

int32_t pointTypeCode(const std::wstring& text) {
  static const wchar_t* const names[] = {L"Surface points", L"Trace pikets", L"Trace points",
                                         L"UL points",      L"Grid step",    L"Property"};
  for (int i = 0; i < 6; ++i)
    if (text == names[i]) return i + 1;
  return kGNBSurfacePoints;
}

// Calls f with every element of the list, in order.
template <class F>
void eachElement(IXMLDOMNodeList* list, F f) {
  for (IXMLDOMNode* raw = nullptr; list->raw_nextNode(&raw) == S_OK && raw;) {
    IXMLDOMNodePtr node;
    node.Attach(raw);
    if (IXMLDOMElementPtr element(node); element) f(element.GetInterfacePtr());
  }
}

// The element's children of that name, in document order; E_FAIL when the query is refused.
HRESULT selectChildren(IXMLDOMElement* element, const wchar_t* query, IXMLDOMNodeListPtr& list) {
  if (!element) return E_FAIL;
  IXMLDOMNodeList* raw = nullptr;
  if (FAILED(element->raw_selectNodes(query, &raw)) || !raw) return E_FAIL;
  list.Attach(raw);
  return S_OK;
}
}  // namespace

int32_t CKyGNBManager::ReadColor(IXMLDOMElement* element, const wchar_t* name, int32_t defaultColor) {
  bool present = false;
  const std::wstring text = kyrTrim(attribute(element, name, &present));
  if (!present || text.empty()) return defaultColor;
  if (text[0] == L'#') {
    if (text.size() != 7) return defaultColor;
    return rgb(hexPair(text, 1), hexPair(text, 3), hexPair(text, 5));
  }
  if (text.compare(0, 3, L"idx") == 0) {
    const int32_t index = kyrParseInt(text.c_str() + 3);
    return gpKyNativeGate ? int32_t(gpKyNativeGate->colourIndexToRgb(index)) : defaultColor;
  }
  int parts[3] = {0, 0, 0};
  int count = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(L',', start), text.size());
    if (count < 3) parts[count] = kyrParseInt(text.substr(start, end - start).c_str());
    ++count;
    start = end + 1;
  }
  return count == 3 ? rgb(parts[0], parts[1], parts[2]) : defaultColor;
}

double CKyGNBManager::ReadAttributeDouble(IXMLDOMElement* element, const wchar_t* name, double defaultValue) {
  bool present = false;
  const std::wstring text = attribute(element, name, &present);
  return present ? kyrParseDouble(text.c_str()) : defaultValue;
}

int32_t CKyGNBManager::ReadAttributeInt(IXMLDOMElement* element, const wchar_t* name, int32_t defaultValue) {
  bool present = false;
  const std::wstring text = attribute(element, name, &present);
  return present ? kyrParseInt(text.c_str()) : defaultValue;
}

KyrStringW CKyGNBManager::ReadAttributeString(IXMLDOMElement* element, const wchar_t* name) {
  bool present = false;
  return KyrStringW(attribute(element, name, &present).c_str());
}

HRESULT CKyGNBManager::ReadPointTypes(IXMLDOMElement* report, KyrArray<KyrStringW>& titles, kyrIntArray& codes,
                                      int& defaultIndex) {
  titles.RemoveAll();
  codes.RemoveAll();
  defaultIndex = 0;
  IXMLDOMNodeListPtr list;
  RETERRIF(FAILED(selectChildren(report, L"./PointType", list)), E_FAIL);
  eachElement(list, [&](IXMLDOMElement* element) {
    titles.Add(ReadAttributeString(element, L"title"));
    codes.Add(pointTypeCode(ReadAttributeString(element, L"type_points").c_str()));
    if (ReadAttributeString(element, L"default") == KyrStringW(L"yes")) defaultIndex = codes.GetSize() - 1;
  });
  return S_OK;
}

HRESULT CKyGNBManager::ReadFormulas(IXMLDOMElement* report, KyrArray<KyrStringW>& titles,
                                    KyrArray<KyrStringW>& formulas, KyrArray<KyrStringW>& suffixes, kyrIntArray& ids,
                                    int& defaultIndex) {
  titles.RemoveAll();
  formulas.RemoveAll();
  suffixes.RemoveAll();
  ids.RemoveAll();
  defaultIndex = 0;
  IXMLDOMNodeListPtr list;
  RETERRIF(FAILED(selectChildren(report, L"./Formula", list)), E_FAIL);
  eachElement(list, [&](IXMLDOMElement* element) {
    std::wstring text;
    if (FAILED(element->get_text(&text))) return;
    titles.Add(ReadAttributeString(element, L"title"));
    formulas.Add(KyrStringW(text.c_str()));
    ids.Add(ReadAttributeInt(element, L"formulaId", 0));
    suffixes.Add(ReadAttributeString(element, L"title_suffix"));
    if (ReadAttributeString(element, L"default") == KyrStringW(L"yes")) defaultIndex = ids.GetSize() - 1;
  });
  return S_OK;
}

void CKyGNBManager::clearDefaults() {
  m_rockTypeNames.RemoveAll();
  m_ulTypeNames.RemoveAll();
  m_rockTypeHatches.RemoveAll();
  m_ulTypeHatches.RemoveAll();
  m_rockDensities.RemoveAll();
  m_reportEntries.RemoveAll();
  m_defaultReportEntries.RemoveAll();
}

bool CKyGNBManager::readRockType(IXMLDOMElement* element, bool rock) {
  const KyrStringW name = ReadAttributeString(element, L"name");
  KyrEntityGeometry entry;
  entry.setGeometryType(kKyrHatch);
  kyrHatch* hatch = entry.hatch();
  if (!hatch) return false;
  entry.setColor(ReadColor(element, L"color", kDefaultColor));
  entry.setLineWeight(ReadAttributeInt(element, L"lineweight", 0));
  const std::wstring kind = kyrFoldCase(ReadAttributeString(element, L"patternType").c_str());
  hatch->m_patternKind = kind == L"predefined" ? 1 : kind == L"customdefined" ? 2 : 0;
  hatch->m_pattern = ReadAttributeString(element, L"patternName");
  if (hatch->m_pattern == KyrStringW(L"SOLID")) hatch->m_patternKind = 1;
  hatch->m_bSolid = hatch->m_pattern == KyrStringW(L"SOLID");
  hatch->m_angle = ReadAttributeDouble(element, L"angle", 0.0) / kDegreesPerRadian;
  hatch->m_spacing = ReadAttributeDouble(element, L"spacing", 0.0);
  hatch->m_scale = ReadAttributeDouble(element, L"patternScale", 0.0);
  hatch->m_bDouble = ReadAttributeDouble(element, L"patternDouble", 0.0) != 0.0;
  hatch->m_background = uint32_t(ReadColor(element, L"bkcolor", kDefaultBackground));
  if (rock) {
    m_rockDensities.Add(ReadAttributeDouble(element, L"density", 0.0));
    m_rockTypeNames.Add(name);
    m_rockTypeHatches.Add(entry);
  } else {
    m_ulTypeNames.Add(name);
    m_ulTypeHatches.Add(entry);
  }
  return true;
}

void CKyGNBManager::readReport(IXMLDOMElement* element) {
  GNBReportEntry entry;
  entry.id = ReadAttributeString(element, L"id");
  entry.name = ReadAttributeString(element, L"name");
  entry.formula = ReadAttributeString(element, L"formula");
  const KyrStringW position = ReadAttributeString(element, L"text_position");
  entry.textFlags = position == KyrStringW(L"center") ? 1 : position == KyrStringW(L"over mark") ? 3 : 2;
  if (ReadAttributeString(element, L"text_direction") == KyrStringW(L"vertical")) entry.textFlags |= 0x40;
  KyrArray<KyrStringW> titles, formulas, suffixes;
  kyrIntArray codes, ids;
  int chosen = 0;
  // A report without choices keeps the attribute's formula and point type 1.
  if (SUCCEEDED(ReadPointTypes(element, titles, codes, chosen)) && chosen < codes.GetSize())
    entry.pointType = codes[chosen];
  if (SUCCEEDED(ReadFormulas(element, titles, formulas, suffixes, ids, chosen)) && chosen < ids.GetSize()) {
    entry.formulaId = ids[chosen];
    entry.formula = formulas[chosen];
    entry.titleSuffix = suffixes[chosen];
  }
  if (ReadAttributeString(element, L"default") == KyrStringW(L"yes")) m_defaultReportEntries.Add(entry);
  m_reportEntries.Add(entry);
}

// A section's entries, up to the first child that is not an element.
void CKyGNBManager::readSection(IXMLDOMNode* section, const std::wstring& name) {
  const wchar_t* entryName = sameName(name, L"rocktypes") ? L"rock_type"
                             : sameName(name, L"ULTypes") ? L"UL_type"
                             : sameName(name, L"ReportEntry") ? L"Report"
                                                              : nullptr;
  if (!entryName) return;
  IXMLDOMNode* raw = nullptr;
  if (section->get_firstChild(&raw) != S_OK) return;
  IXMLDOMNodePtr child;
  child.Attach(raw);
  while (child) {
    DOMNodeType type = NODE_INVALID;
    if (FAILED(child->get_nodeType(&type)) || type != NODE_ELEMENT) break;
    std::wstring childName;
    child->get_nodeName(&childName);
    IXMLDOMElementPtr element(child);
    if (element && sameName(childName, entryName)) {
      if (entryName[0] == L'R') readReport(element);
      else readRockType(element, entryName[0] == L'r');
    }
    IXMLDOMNode* next = nullptr;
    if (child->get_nextSibling(&next) != S_OK) next = nullptr;
    child.Attach(next);
  }
}

bool CKyGNBManager::LoadDefaults() {
  const KyrStringW path = gpKyContext ? gpKyContext->getPath(kDefaultsFile) : KyrStringW();
  return LoadDefaultsFrom(path.c_str());
}

bool CKyGNBManager::LoadDefaultsFrom(const wchar_t* path) {
  clearDefaults();
  GNB_TRACE(L"sart load gnb default");
  IXMLDOMDocumentPtr doc;
  if (FAILED(doc.CreateInstance(L"Microsoft.xmldom")) || !doc) {
    // Nothing can be read without a document: that is a failure, not an empty file.
    GNB_TRACE(L"load gnb default failed: no XML document object");
    return false;
  }
  bool loaded = false;
  if (!path || !*path || FAILED(doc->raw_load(path, &loaded)) || !loaded) {
    std::wstring reason;
    IXMLDOMParseError* error = nullptr;
    if (doc->get_parseError(&error) == S_OK && error) {
      error->get_reason(&reason);
      error->Release();
    }
    GNB_TRACE((L"load gnb default failed" + (reason.empty() ? std::wstring() : L": " + reason)).c_str());
    return false;
  }
  IXMLDOMNode* raw = nullptr;
  IXMLDOMNodePtr node;
  if (doc->get_firstChild(&raw) == S_OK) node.Attach(raw);
  while (node) {
    std::wstring name;
    node->get_nodeName(&name);
    if (sameName(name, L"HDDdata")) {
      IXMLDOMNode* first = nullptr;
      if (node->get_firstChild(&first) != S_OK || !first) break;
      node.Attach(first);
      node->get_nodeName(&name);
    }
    readSection(node, name);
    IXMLDOMNode* next = nullptr;
    if (node->get_nextSibling(&next) != S_OK) next = nullptr;
    node.Attach(next);
  }
  GNB_TRACE(L"load gnb default complete");
  return true;
}
