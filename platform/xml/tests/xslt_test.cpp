// XSLT 1.0 transforms to text and to a document.
#include "XmlTestUtil.h"

using namespace xmltest;

namespace {

const wchar_t* const kSource =
    L"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    L"<project><node Name='Котлован'><prop name='node-type'>Job</prop><prop name='Position'>1</prop></node>"
    L"<node Name='Fence &amp; gate'><prop name='node-type'>Job</prop><prop name='Position'>2</prop></node>"
    L"<node Name='Table'><prop name='node-type'>SchVariant</prop></node></project>";

const wchar_t* const kCsvSheet =
    L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    L"<xsl:output method='text' encoding='windows-1251'/>"
    L"<xsl:template match='/'>"
    L"<xsl:for-each select=\"//node[prop[@name='node-type']='Job']\">"
    L"<xsl:value-of select='prop[@name=\"Position\"]'/>;<xsl:value-of select='@Name'/><xsl:text>&#10;</xsl:text>"
    L"</xsl:for-each></xsl:template></xsl:stylesheet>";

const wchar_t* const kXmlSheet =
    L"<?xml version=\"1.0\"?>"
    L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
    L"<xsl:output method='xml' indent='no'/>"
    L"<xsl:template match='/project'><Project xmlns='urn:p'><Tasks>"
    L"<xsl:for-each select='node[prop=\"Job\"]'><Task UID='{position()}'><Name><xsl:value-of select='@Name'/></Name>"
    L"</Task></xsl:for-each></Tasks></Project></xsl:template></xsl:stylesheet>";

TEST(XmlXslt, TransformsToText) {
  IXMLDOMDocumentPtr source = parsed(kSource);
  IXMLDOMDocumentPtr sheet = parsed(kCsvSheet);
  EXPECT_EQ(source->transformNode(sheet), L"1;Котлован\n2;Fence & gate\n")
      << "the text comes back as wide text whatever encoding the sheet names";
  // A node of the source as the starting point.
  IXMLDOMNodePtr second = source->selectSingleNode(L"project/node[2]");
  EXPECT_EQ(second->transformNode(sheet), L"2;Fence & gate\n");
}

TEST(XmlXslt, TransformsToADocument) {
  IXMLDOMDocumentPtr source = parsed(kSource);
  IXMLDOMDocumentPtr sheet = parsed(kXmlSheet);
  IXMLDOMDocumentPtr result = parsed(L"<old/>");
  source->transformNodeToObject(sheet, result);
  EXPECT_EQ(result->xml(),
            L"<Project xmlns=\"urn:p\"><Tasks><Task UID=\"1\"><Name>Котлован</Name></Task><Task UID=\"2\">"
            L"<Name>Fence &amp; gate</Name></Task></Tasks></Project>");
  EXPECT_EQ(result->selectNodes(L"Project/Tasks/Task")->length(), 2);
  const std::string path = tempPath("transformed.xml");
  result->save(kyrUtf8ToWide(path));
  IXMLDOMDocumentPtr back = newDoc();
  ASSERT_TRUE(back->load(kyrUtf8ToWide(path)));
  EXPECT_EQ(back->selectSingleNode(L"//Task[@UID='1']/Name")->text(), L"Котлован");
}

TEST(XmlXslt, FailuresAreComErrors) {
  IXMLDOMDocumentPtr source = parsed(kSource);
  IXMLDOMDocumentPtr notASheet = parsed(L"<plain/>");
  IXMLDOMDocumentPtr badSheet = parsed(
      L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      L"<xsl:template match='/'><xsl:value-of select='//['/></xsl:template></xsl:stylesheet>");
  IXMLDOMDocumentPtr stops = parsed(
      L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      L"<xsl:template match='/'>x<xsl:message terminate='yes'>stop</xsl:message></xsl:template></xsl:stylesheet>");
  for (IXMLDOMDocument* sheet : {notASheet.GetInterfacePtr(), badSheet.GetInterfacePtr(), stops.GetInterfacePtr()}) {
    std::wstring text;
    EXPECT_EQ(source->raw_transformNode(sheet, &text), E_FAIL);
    EXPECT_TRUE(text.empty());
    EXPECT_THROW(source->transformNode(sheet), _com_error);
  }
  IXMLDOMDocumentPtr result = parsed(L"<kept/>");
  EXPECT_EQ(source->raw_transformNodeToObject(stops, result), E_FAIL);
  EXPECT_EQ(result->xml(), L"<kept/>") << "a failed transform leaves the target as it was";
  EXPECT_EQ(source->raw_transformNode(nullptr, nullptr), E_POINTER);
  std::wstring text;
  EXPECT_EQ(source->raw_transformNode(nullptr, &text), E_INVALIDARG);
}

}  // namespace
