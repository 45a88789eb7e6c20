// Hostile input: entity expansion, external entities and DTDs, deep nesting, oversized documents,
// style sheets that reach for files or extensions.
#include <functional>
#include <map>

#include "XmlTestUtil.h"

using namespace xmltest;

namespace {

std::string secretFile() {
  const std::string path = tempPath("secret.txt");
  writeBytes(path, "TOP-SECRET-CONTENT");
  return path;
}

TEST(XmlSafety, DocumentTypeDeclarationsAreRefused) {
  const std::string secret = secretFile();
  const std::string dtd = tempPath("ext.dtd");
  writeBytes(dtd, "<!ENTITY leak SYSTEM \"file://" + secret + "\">");
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
    laughs += "\">";
  }
  laughs += "]><lolz>&lol9;</lolz>";
  const std::string hostile[] = {
      laughs,
      "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file://" + secret + "\">]><r>&xxe;</r>",
      "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r>&leak;</r>",
      "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]><r>&leak;</r>",
      "<!DOCTYPE r><r/>",
  };
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text.substr(0, 60));
    IXMLDOMDocumentPtr fromText = newDoc(L"Microsoft.xmldom");
    fromText->setResolveExternals(true);
    fromText->setValidateOnParse(true);
    EXPECT_FALSE(fromText->loadXML(kyrUtf8ToWide(text)));
    EXPECT_EQ(fromText->parseError()->errorCode(), long(KYR_E_XML_DTD_PROHIBITED));
    EXPECT_EQ(fromText->parseError()->reason(), L"DTD is prohibited.");
    EXPECT_EQ(fromText->xml(), L"");

    const std::string path = tempPath("hostile.xml");
    writeBytes(path, text);
    IXMLDOMDocumentPtr fromFile = newDoc();
    EXPECT_FALSE(fromFile->load(kyrUtf8ToWide(path)));
    EXPECT_EQ(fromFile->parseError()->errorCode(), long(KYR_E_XML_DTD_PROHIBITED));
    EXPECT_EQ(fromFile->parseError()->line(), 1);
  }
}

TEST(XmlSafety, NestingDepthIsLimited) {
  auto nested = [](int depth) {
    std::wstring s;
    for (int i = 0; i < depth; ++i) s += L"<a>";
    for (int i = 0; i < depth; ++i) s += L"</a>";
    return s;
  };
  IXMLDOMDocument2Ptr doc = newDoc();
  EXPECT_TRUE(doc->loadXML(nested(kKyXmlMaxDepth)));
  EXPECT_FALSE(doc->loadXML(nested(kKyXmlMaxDepth + 1)));
  EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_TOO_DEEP));
  EXPECT_FALSE(doc->loadXML(nested(100000)));
  EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_TOO_DEEP));
  doc->setProperty(L"MaxElementDepth", 10L);
  EXPECT_TRUE(doc->loadXML(nested(10)));
  EXPECT_FALSE(doc->loadXML(nested(11)));
  doc->setProperty(L"MaxElementDepth", 100000L);
  EXPECT_FALSE(doc->loadXML(nested(kKyXmlMaxDepth + 1))) << "a property cannot raise the built-in limit";
}

TEST(XmlSafety, SizeIsLimited) {
  IXMLDOMDocument2Ptr doc = newDoc();
  doc->setProperty(L"MaxXMLSize", 1L);  // kilobytes
  const std::wstring big = L"<r>" + std::wstring(2000, L'x') + L"</r>";
  EXPECT_FALSE(doc->loadXML(big));
  EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_TOO_LARGE));
  const std::string path = tempPath("big.xml");
  writeBytes(path, kyrWideToUtf8(big));
  EXPECT_FALSE(doc->load(kyrUtf8ToWide(path)));
  EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_TOO_LARGE));
  doc->setProperty(L"MaxXMLSize", 0L);
  EXPECT_TRUE(doc->load(kyrUtf8ToWide(path)));
}

// An element with count attributes (namespace declarations among them), inside a root, on line 2.
std::string crowdedDocument(size_t count) {
  std::string s = "<?xml version=\"1.0\"?>\n<r>\n <e xmlns:p=\"urn:p\"";
  for (size_t i = 1; i < count; ++i) s += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
  return s + "/>\n</r>";
}

// ASCII text as UTF-16 with its byte order mark.
std::string utf16(const std::string& ascii, bool bigEndian) {
  std::string out;
  auto put = [&](unsigned unit) {
    const char low = char(unit & 0xFF), high = char(unit >> 8);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  put(0xFEFF);
  for (char c : ascii) put(static_cast<unsigned char>(c));
  return out;
}

// ASCII text in EBCDIC (code page 037), for the characters the test writes.
std::string ebcdic(const std::string& ascii) {
  static const std::map<char, char> punctuation = {{'<', '\x4C'}, {'>', '\x6E'}, {'?', '\x6F'}, {'=', '\x7E'}, {'"', '\x7F'},
                                                   {'\'', '\x7D'}, {'/', '\x61'}, {' ', '\x40'}, {'.', '\x4B'}};
  std::string out;
  for (char c : ascii) {
    if (c >= '0' && c <= '9') out += char(0xF0 + (c - '0'));
    else if (c >= 'a' && c <= 'i') out += char(0x81 + (c - 'a'));
    else if (c >= 'j' && c <= 'r') out += char(0x91 + (c - 'j'));
    else if (c >= 's' && c <= 'z') out += char(0xA2 + (c - 's'));
    else if (c >= 'A' && c <= 'I') out += char(0xC1 + (c - 'A'));
    else if (c >= 'J' && c <= 'R') out += char(0xD1 + (c - 'J'));
    else if (c >= 'S' && c <= 'Z') out += char(0xE2 + (c - 'S'));
    else out += punctuation.at(c);
  }
  return out;
}

TEST(XmlSafety, AttributesPerElementAreLimited) {
  const std::wstring reason = L"An element has more than the allowed " + std::to_wstring(kKyXmlMaxAttributes) + L" attributes.";
  struct Case {
    const char* form;
    std::function<std::string(const std::string&)> bytes;
  } forms[] = {
      {"UTF-8", [](const std::string& s) { return s; }},
      {"UTF-16LE", [](const std::string& s) { return utf16(s, false); }},
      {"UTF-16BE", [](const std::string& s) { return utf16(s, true); }},
  };
  for (const Case& form : forms) {
    for (size_t count : {kKyXmlMaxAttributes, kKyXmlMaxAttributes + 1, size_t(100000)}) {
      SCOPED_TRACE(std::string(form.form) + " " + std::to_string(count));
      const std::string path = tempPath("crowded.xml");
      writeBytes(path, form.bytes(crowdedDocument(count)));
      IXMLDOMDocumentPtr doc = newDoc();
      const bool refused = count > kKyXmlMaxAttributes;
      EXPECT_EQ(doc->load(kyrUtf8ToWide(path)), !refused) << kyrWideToUtf8(doc->parseError()->reason());
      if (!refused) continue;
      EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_TOO_MANY_ATTRIBUTES));
      EXPECT_EQ(doc->parseError()->reason(), reason);
      // Found by the scan of the bytes, before the parser: the report points at the tag's start.
      EXPECT_EQ(doc->parseError()->line(), 3);
      EXPECT_EQ(doc->parseError()->linepos(), 2);
      EXPECT_FALSE(doc->firstChild());
    }
  }
  IXMLDOMDocumentPtr doc = newDoc();
  EXPECT_TRUE(doc->loadXML(kyrUtf8ToWide(crowdedDocument(kKyXmlMaxAttributes))));
  EXPECT_FALSE(doc->loadXML(kyrUtf8ToWide(crowdedDocument(kKyXmlMaxAttributes + 1))));
  EXPECT_EQ(doc->parseError()->reason(), reason);
}

// Equals signs outside start tags, or inside quoted values, are no attributes.
TEST(XmlSafety, OnlyAttributesOfStartTagsCount) {
  const std::string many(kKyXmlMaxAttributes + 1, '=');
  const std::string places[] = {
      "<r>" + many + "</r>",
      "<r><!--<e " + many + "--></r>",
      "<r><![CDATA[<e " + many + "]]></r>",
      "<?pi <e " + many + "?><r/>",
      "<r a=\"" + many + "\" b='>" + many + "'/>",
  };
  for (const std::string& text : places) {
    IXMLDOMDocumentPtr doc = newDoc();
    EXPECT_TRUE(doc->loadXML(kyrUtf8ToWide(text))) << text.substr(0, 20) << ": " << kyrWideToUtf8(doc->parseError()->reason());
  }
}

// Markup the scan of the bytes cannot read (EBCDIC here) is still refused when the parser meets it.
TEST(XmlSafety, CrowdedElementInAnUnscannedEncodingIsRefused) {
  for (size_t count : {kKyXmlMaxAttributes, kKyXmlMaxAttributes + 1}) {
    std::string text = "<?xml version=\"1.0\" encoding=\"IBM037\"?><r";
    for (size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "='1'";
    const std::string path = tempPath("ebcdic.xml");
    writeBytes(path, ebcdic(text + "/>"));
    IXMLDOMDocumentPtr doc = newDoc();
    EXPECT_EQ(doc->load(kyrUtf8ToWide(path)), count <= kKyXmlMaxAttributes) << kyrWideToUtf8(doc->parseError()->reason());
    if (count > kKyXmlMaxAttributes) {
      EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_TOO_MANY_ATTRIBUTES));
    }
  }
}

TEST(XmlSafety, TruncatedFileIsNeverTakenAsWhole) {
  const std::string full = "<caches><weldedges ver=\"13\"><item uid=\"1\"/><item uid=\"2\"/></weldedges></caches>";
  for (size_t cut : {size_t(10), full.size() / 2, full.size() - 1}) {
    const std::string path = tempPath("truncated.xml");
    writeBytes(path, full.substr(0, cut));
    IXMLDOMDocumentPtr doc = newDoc();
    EXPECT_FALSE(doc->load(kyrUtf8ToWide(path))) << cut;
    EXPECT_FALSE(doc->firstChild());
  }
}

const char* const kSheetHead = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' ";

TEST(XmlSafety, StyleSheetsReachNoFileAndNoExtension) {
  const std::string secret = secretFile();
  const std::string other = tempPath("other.xsl");
  writeBytes(other, std::string(kSheetHead) + "><xsl:template name='t'>included</xsl:template></xsl:stylesheet>");
  const std::string written = tempPath("written.txt");
  std::filesystem::remove(written);
  const std::string sheets[] = {
      std::string(kSheetHead) + "><xsl:template match='/'><xsl:copy-of select=\"document('file://" + secret +
          "')\"/></xsl:template></xsl:stylesheet>",
      std::string(kSheetHead) + "><xsl:template match='/'><xsl:copy-of select=\"document('')\"/></xsl:template>"
                                "</xsl:stylesheet>",
      std::string(kSheetHead) + "><xsl:include href='file://" + other +
          "'/><xsl:template match='/'><xsl:call-template name='t'/></xsl:template></xsl:stylesheet>",
      std::string(kSheetHead) + "><xsl:import href='" + other + "'/><xsl:template match='/'/></xsl:stylesheet>",
      std::string(kSheetHead) + "xmlns:sx='http://icl.com/saxon' extension-element-prefixes='sx'>"
          "<xsl:template match='/'><sx:output href='" + written + "'>leak</sx:output></xsl:template></xsl:stylesheet>",
      std::string(kSheetHead) + "xmlns:ls='http://xmlsoft.org/XSLT/namespace'>"
          "<xsl:template match='/'><xsl:value-of select='count(ls:node-set(/))'/></xsl:template></xsl:stylesheet>",
      std::string(kSheetHead) + "xmlns:ex='http://exslt.org/common'>"
          "<xsl:template match='/'><xsl:value-of select='count(ex:node-set(/))'/></xsl:template></xsl:stylesheet>",
  };
  IXMLDOMDocumentPtr source = parsed(L"<r>data</r>");
  for (const std::string& text : sheets) {
    SCOPED_TRACE(text.substr(std::min<size_t>(text.size(), 85)));
    IXMLDOMDocumentPtr sheet = parsed(kyrUtf8ToWide(text));
    std::wstring out;
    EXPECT_EQ(source->raw_transformNode(sheet, &out), E_FAIL) << kyrWideToUtf8(out);
    EXPECT_EQ(out.find(L"TOP-SECRET"), std::wstring::npos);
    EXPECT_EQ(out.find(L"included"), std::wstring::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(written));
}

}  // namespace
