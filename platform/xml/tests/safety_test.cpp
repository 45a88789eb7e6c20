// Hostile input: entity expansion, external entities and DTDs, deep nesting, oversized documents,
// style sheets that reach for files or extensions.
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
