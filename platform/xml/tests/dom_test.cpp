// Documents: creation, load and save round trips, editing, whitespace, errors and helpers.
#include "XmlTestUtil.h"

using namespace xmltest;

namespace {

TEST(XmlDocument, EveryProgramIdAndTheClassIdMakeADocument) {
  for (const wchar_t* id : {L"Microsoft.xmldom", L"Msxml2.DOMDocument.3.0", L"Msxml2.DOMDocument.6.0", L"MICROSOFT.XMLDOM"}) {
    IXMLDOMDocumentPtr doc;
    EXPECT_EQ(doc.CreateInstance(id), S_OK) << kyrWideToUtf8(id);
    EXPECT_TRUE(doc);
  }
  IXMLDOMDocumentPtr byClass;
  EXPECT_EQ(byClass.CreateInstance(CLSID_DOMDocument), S_OK);
  IXMLDOMDocument2Ptr second(byClass);
  EXPECT_TRUE(second) << "the document answers the second document interface";
  IXMLDOMDocumentPtr other;
  EXPECT_EQ(other.CreateInstance(L"Msxml2.FreeThreadedDOMDocument"), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(other.CreateInstance(GUID_NULL), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(other);
}

struct RoundTrip {
  const char* name;
  std::string input;  // bytes of the file
  std::string saved;  // bytes written back
};

TEST(XmlDocument, LoadSaveLoadRoundTrips) {
  const RoundTrip cases[] = {
      {"no declaration stays without one", "<caches><weldedges ver=\"13\"/></caches>",
       "<caches><weldedges ver=\"13\"/></caches>\n"},
      {"declaration is kept, named UTF-8",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root name=\"Этаж 1\">Текст &amp; &lt;ещё&gt;</root>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root name=\"Этаж 1\">Текст &amp; &lt;ещё&gt;</root>\n"},
      {"a Cyrillic code page is read and written as UTF-8",
       "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a t=\"\xCF\xF0\xE8\"/>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a t=\"При\"/>\n"},
      {"UTF-16 with a byte-order mark", std::string("\xFF\xFE<\0r\0/\0>\0", 10), "<r/>\n"},
      {"standalone survives", "<?xml version=\"1.0\" standalone=\"yes\"?><r/>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<r/>\n"},
      {"comments and processing instructions around the root",
       "<!--c--><?pi data?><r><![CDATA[<x>]]></r>", "<!--c-->\n<?pi data?>\n<r><![CDATA[<x>]]></r>\n"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = tempPath("round_in.xml"), out = tempPath("round_out.xml");
    writeBytes(in, c.input);
    IXMLDOMDocumentPtr doc = newDoc(L"Microsoft.xmldom");
    ASSERT_TRUE(doc->load(kyrUtf8ToWide(in))) << kyrWideToUtf8(doc->parseError()->reason());
    doc->save(kyrUtf8ToWide(out));
    EXPECT_EQ(readBytes(out), c.saved);
    IXMLDOMDocumentPtr again = newDoc();
    ASSERT_TRUE(again->load(kyrUtf8ToWide(out)));
    EXPECT_EQ(again->xml(), doc->xml());
  }
}

TEST(XmlDocument, DeclarationIsTheFirstChild) {
  IXMLDOMDocumentPtr doc = parsed(L"<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>");
  IXMLDOMNodePtr first = doc->firstChild();
  EXPECT_EQ(first->nodeType(), NODE_PROCESSING_INSTRUCTION);
  EXPECT_EQ(first->nodeName(), L"xml");
  EXPECT_EQ(doc->documentElement()->nodeName(), L"r");
  EXPECT_EQ(doc->xml(), L"<?xml version=\"1.0\"?>\n<r/>") << "the text form names no encoding";
  IXMLDOMDocumentPtr none = parsed(L"<r/>");
  EXPECT_EQ(none->firstChild()->nodeName(), L"r");
}

TEST(XmlDocument, BuildsADocumentWithTheDomOperations) {
  IXMLDOMDocumentPtr doc = newDoc();
  doc->appendChild(doc->createProcessingInstruction(L"xml", L"version=\"1.0\" encoding=\"utf-8\""));
  IXMLDOMElementPtr root = doc->createElement(L"qd:RoomClassifier");
  root->setAttribute(L"xmlns:qd", L"urn:rooms");
  root->setAttribute(L"version", L"6.0");
  doc->appendChild(root);
  IXMLDOMElementPtr room = doc->createElement(L"qd:Room");
  room->setAttribute(L"description", L"Кухня \"большая\" & <светлая>");
  root->appendChild(room);
  IXMLDOMElementPtr note = doc->createElement(L"note");
  note->appendChild(doc->createTextNode(L"a"));
  note->appendChild(doc->createTextNode(L"b"));
  root->appendChild(note);

  EXPECT_EQ(doc->xml(),
            L"<?xml version=\"1.0\"?>\n<qd:RoomClassifier xmlns:qd=\"urn:rooms\" version=\"6.0\"><qd:Room "
            L"description=\"Кухня &quot;большая&quot; &amp; &lt;светлая&gt;\"/><note>ab</note></qd:RoomClassifier>");
  EXPECT_EQ(room->nodeName(), L"qd:Room");
  EXPECT_EQ(room->baseName(), L"Room");
  EXPECT_EQ(note->childNodes()->length(), 2) << "adjacent text nodes stay two nodes";
  EXPECT_EQ(root->getAttribute(L"xmlns:qd"), L"urn:rooms");
  EXPECT_EQ(room->ownerDocument().GetInterfacePtr(), static_cast<IXMLDOMDocument*>(doc));

  // The saved file reads back with the prefix bound to its namespace.
  const std::string path = tempPath("built.xml");
  doc->save(kyrUtf8ToWide(path));
  IXMLDOMDocumentPtr back = newDoc();
  ASSERT_TRUE(back->load(kyrUtf8ToWide(path)));
  EXPECT_EQ(back->selectSingleNode(L"qd:RoomClassifier/qd:Room")->nodeName(), L"qd:Room");
}

TEST(XmlDocument, EditsKeepHeldNodesValid) {
  IXMLDOMDocumentPtr doc = parsed(L"<r><a x=\"1\">old<b/></a><c/></r>");
  IXMLDOMElementPtr a = doc->selectSingleNode(L"r/a");
  IXMLDOMNodePtr b = a->lastChild();
  IXMLDOMAttributePtr x = a->getAttributeNode(L"x");
  a->setText(L"new");
  EXPECT_EQ(a->xml(), L"<a x=\"1\">new</a>");
  EXPECT_EQ(b->nodeName(), L"b") << "a child taken out by setting the text is still readable";
  x->setValue(L"2");
  EXPECT_EQ(a->getAttribute(L"x"), L"2");
  a->removeAttribute(L"x");
  EXPECT_FALSE(a->hasAttribute(L"x"));
  EXPECT_EQ(x->value(), L"2") << "a removed attribute keeps its value";

  IXMLDOMNodePtr c = doc->selectSingleNode(L"r/c");
  IXMLDOMNodePtr removed = doc->documentElement()->removeChild(c);
  EXPECT_EQ(doc->documentElement()->childNodes()->length(), 1);
  a->appendChild(removed);
  EXPECT_EQ(doc->xml(), L"<r><a>new<c/></a></r>");

  // A new load leaves the nodes of the old tree valid.
  ASSERT_TRUE(doc->loadXML(L"<other/>"));
  EXPECT_EQ(a->xml(), L"<a>new<c/></a>");
  EXPECT_FALSE(a->ownerDocument()) << "the old tree belongs to no document now";
}

TEST(XmlDocument, RefusesEditsThatBreakTheTree) {
  IXMLDOMDocumentPtr doc = parsed(L"<r><a/></r>");
  IXMLDOMDocumentPtr other = parsed(L"<o/>");
  IXMLDOMElementPtr a = doc->selectSingleNode(L"r/a");
  IXMLDOMNodePtr r = doc->documentElement();
  EXPECT_EQ(a->raw_appendChild(r, nullptr), E_INVALIDARG) << "an ancestor below its descendant";
  EXPECT_EQ(a->raw_appendChild(other->documentElement(), nullptr), E_INVALIDARG) << "a node of another document";
  EXPECT_EQ(doc->raw_appendChild(doc->createElement(L"second"), nullptr), E_FAIL);
  EXPECT_EQ(doc->raw_appendChild(doc->createProcessingInstruction(L"xml", L"version=\"1.0\""), nullptr), E_FAIL)
      << "the declaration comes first or not at all";
  EXPECT_EQ(a->raw_removeChild(r, nullptr), E_INVALIDARG);
  EXPECT_EQ(a->raw_setAttribute(L"bad name", L"v"), E_FAIL);
  EXPECT_THROW(doc->createElement(L"1abc"), _com_error);
  try {
    doc->appendChild(doc->createElement(L"second"));
    FAIL() << "expected a COM error";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_NE(e.Description().find(L"one top level element"), std::wstring::npos);
  }
}

TEST(XmlDocument, WhiteSpaceBetweenElements) {
  const std::wstring text = L"<r>\n  <a>  x  </a>\n  <b xml:space=\"preserve\"> </b>\n</r>";
  IXMLDOMDocumentPtr stripped = parsed(text);
  EXPECT_EQ(stripped->documentElement()->firstChild()->nodeName(), L"a");
  EXPECT_EQ(stripped->selectSingleNode(L"r/a")->text(), L"x");
  EXPECT_EQ(stripped->selectSingleNode(L"r/b")->childNodes()->length(), 1) << "xml:space=\"preserve\" is honoured";

  IXMLDOMDocumentPtr kept = newDoc();
  kept->setPreserveWhiteSpace(true);
  ASSERT_TRUE(kept->loadXML(text));
  EXPECT_EQ(kept->documentElement()->firstChild()->nodeType(), NODE_TEXT);
  EXPECT_EQ(kept->selectSingleNode(L"r/a")->text(), L"  x  ");
  EXPECT_EQ(kept->xml(), text);
}

TEST(XmlDocument, MalformedInputIsAnErrorWithFileLineAndReason) {
  const std::string path = tempPath("broken.xml");
  writeBytes(path, "<r>\n  <a>\n  <b></a>\n</r>\n");
  std::wstring traced;
  static std::wstring* sink = nullptr;
  sink = &traced;
  KyXmlTraceHook previous = KyXmlSetTraceHook([](const wchar_t* text) { *sink += text; });
  IXMLDOMDocumentPtr doc = parsed(L"<ok/>");
  EXPECT_FALSE(doc->load(kyrUtf8ToWide(path)));
  KyXmlSetTraceHook(previous);

  IXMLDOMParseErrorPtr error = doc->parseError();
  EXPECT_EQ(error->errorCode(), long(KYR_E_XML_SYNTAX));
  EXPECT_EQ(error->url(), kyrUtf8ToWide(path));
  EXPECT_EQ(error->line(), 3);
  EXPECT_GT(error->linepos(), 0);
  EXPECT_NE(error->reason().find(L"mismatch"), std::wstring::npos) << kyrWideToUtf8(error->reason());
  EXPECT_EQ(error->srcText(), L"  <b></a>");
  EXPECT_FALSE(doc->documentElement()) << "nothing of a broken file is kept, nor of the earlier content";
  EXPECT_EQ(traced, L"XMLDOM_ERROR : " + error->reason() + L"; SOURCE =   <b></a>.");
  EXPECT_EQ(KyXmlParseErrorText(doc), traced);
  EXPECT_EQ(KyXmlParseErrorText(nullptr), L"XMLDOM_ERRRET : ");

  const std::vector<std::wstring> broken = {L"", L"<r>", L"<r></r><s/>", L"<r a='1' a='2'/>", L"<q:r/>",
                                            L"<r>&unknown;</r>", L"text"};
  for (const std::wstring& text : broken) {
    EXPECT_FALSE(doc->loadXML(text)) << kyrWideToUtf8(text);
    EXPECT_NE(doc->parseError()->errorCode(), 0);
  }
  EXPECT_TRUE(doc->loadXML(L"<r/>"));
  EXPECT_EQ(doc->parseError()->errorCode(), 0);

  EXPECT_FALSE(doc->load(kyrUtf8ToWide(tempPath("missing.xml"))));
  EXPECT_EQ(doc->parseError()->errorCode(), long(KYR_E_XML_NOT_FOUND));
  std::filesystem::remove_all(tempPath("no-such-folder"));
  EXPECT_EQ(doc->raw_save(kyrUtf8ToWide(tempPath("no-such-folder/x.xml")).c_str()), E_FAIL);
  EXPECT_FALSE(std::filesystem::exists(tempPath("no-such-folder"))) << "saving makes no folder";
}

TEST(XmlDocument, Properties) {
  IXMLDOMDocument2Ptr doc = newDoc();
  doc->setAsync(true);
  EXPECT_FALSE(doc->async()) << "loading is always synchronous";
  doc->setResolveExternals(true);
  doc->setValidateOnParse(true);
  doc->setProperty(L"SelectionLanguage", std::wstring(L"XPath"));
  doc->setProperty(L"ProhibitDTD", false);
  EXPECT_EQ(doc->getProperty(L"SelectionLanguage"), L"XPath");
  EXPECT_EQ(doc->raw_setProperty(L"SelectionLanguage", L"Other"), E_INVALIDARG);
  EXPECT_EQ(doc->raw_setProperty(L"NoSuchProperty", L"1"), E_INVALIDARG);
  EXPECT_FALSE(doc->loadXML(L"<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>")) << "no property turns DTDs on";
}

TEST(XmlDocument, ReadsAttributesWithDefaults) {
  IXMLDOMDocumentPtr doc = parsed(L"<Floors><Floor name=\"Первый\" empty=\"\"/>text</Floors>");
  IXMLDOMNodePtr floor = doc->selectSingleNode(L"Floors/Floor");
  std::wstring st;
  EXPECT_EQ(xmlReadAttribute(floor, L"name", st), S_OK);
  EXPECT_EQ(st, L"Первый");
  EXPECT_EQ(xmlReadAttribute(floor, L"empty", st, L"d"), S_OK);
  EXPECT_EQ(st, L"");
  EXPECT_EQ(xmlReadAttribute(floor, L"missing", st, L"d"), S_FALSE);
  EXPECT_EQ(st, L"d");
  EXPECT_EQ(xmlReadAttribute(doc->documentElement()->lastChild(), L"name", st), E_INVALIDARG);
  EXPECT_EQ(xmlReadAttribute(nullptr, L"name", st), E_POINTER);
}

}  // namespace
