// XPath selection: the expressions the modules use, literal prefixed names, quoting of values.
#include "XmlImpl.h"
#include "XmlTestUtil.h"

using namespace xmltest;

namespace {

const wchar_t* const kSettings =
    L"<Settings><ReinforcementsStandards><RfStd name_loc='A' db_field='a' default='1'/><RfStd name_loc='B'/>"
    L"</ReinforcementsStandards>"
    L"<Floors><Floor name='1'/><Group><Floor name='2'/></Group><Floor name='3'/></Floors>"
    L"<ConstructionAxes><LetterRanges><default>ru</default><LetterRange id='en'/><LetterRange id='ru'/>"
    L"</LetterRanges></ConstructionAxes></Settings>";

const wchar_t* const kProfiles =
    L"<qd:Profiles xmlns:qd='urn:plan' xmlns:x='urn:other'><qd:Profile id='admin' qd:flag='1'>"
    L"<qd:Permissions><qd:EditParameters>allow</qd:EditParameters></qd:Permissions></qd:Profile>"
    L"<Group><qd:Profile id='guest'/></Group><x:Profile id='foreign'/>"
    L"<qd:Values><v><qd:Value n='1'/></v><qd:Value n='2'/></qd:Values></qd:Profiles>";

const wchar_t* const kNodes =
    L"<project><node Id='1'><prop name='node-type'>DBScheduleVariantTable</prop>"
    L"<node Id='2'><prop name='node-type'>Job</prop><prop name='Position' type='int'>2</prop></node></node>"
    L"<node Id='3'><prop name='node-type'>Job</prop></node>"
    L"<HDD><ReportEntry><Report id='r1'/><Report id='r2'><PointType/></Report></ReportEntry></HDD>"
    L"<items><item n='1'/><item n='2'/><item n='3'/><item n='4'/></items>"
    L"<and/><or/><node-type/><div>5</div><Этаж n='1'/></project>";

const wchar_t* const kDefaultNamespace = L"<Project xmlns='urn:p'><Tasks><Task/><Task/></Tasks></Project>";

struct Case {
  const wchar_t* doc;
  const wchar_t* context;  // path of the context node from the document, null: the document
  const wchar_t* query;
  const wchar_t* expected;  // names (or "@value" of the first attribute) of the nodes found, joined by ','
};

std::wstring describe(IXMLDOMNodeList* list) {
  std::wstring out;
  while (IXMLDOMNodePtr n = list->nextNode()) {
    if (!out.empty()) out += L",";
    IXMLDOMElementPtr e(n);
    IXMLDOMNamedNodeMapPtr attrs = e ? e->attributes() : nullptr;
    if (attrs && attrs->length() > 0)
      out += n->nodeName() + L"@" + attrs->item(0)->text();
    else
      out += n->nodeName();
  }
  return out;
}

TEST(XmlXPath, SelectsWhatTheModulesAskFor) {
  const Case cases[] = {
      {kSettings, nullptr, L"Settings/ReinforcementsStandards/RfStd", L"RfStd@A,RfStd@B"},
      {kSettings, L"Settings", L"Floors//Floor", L"Floor@1,Floor@2,Floor@3"},
      {kSettings, L"Settings", L"ConstructionAxes/LetterRanges/LetterRange[@id=\"ru\"]", L"LetterRange@ru"},
      {kSettings, L"Settings", L"ConstructionAxes/LetterRanges/LetterRange[@id = 'en']", L"LetterRange@en"},
      {kSettings, L"Settings", L"ConstructionAxes/LetterRanges/LetterRange[@id=../default]", L"LetterRange@ru"},
      {kSettings, L"Settings/ConstructionAxes/LetterRanges", L"LetterRange/@id", L"id,id"},
      {kSettings, L"Settings/Floors/Group/Floor", L"../..", L"Floors"},
      {kSettings, L"Settings/Floors", L"./Floor[2]", L"Floor@3"},
      {kSettings, nullptr, L"/Settings/*[last()]", L"ConstructionAxes"},
      {kProfiles, nullptr, L"qd:Profiles", L"qd:Profiles"},
      {kProfiles, L"qd:Profiles", L".//qd:Profile", L"qd:Profile@admin,qd:Profile@guest"},
      {kProfiles, L"qd:Profiles/qd:Profile", L"qd:Permissions/qd:EditParameters", L"qd:EditParameters"},
      {kProfiles, nullptr, L".//qd:Values//qd:Value", L"qd:Value@1,qd:Value@2"},
      {kProfiles, nullptr, L"//x:Profile", L"x:Profile@foreign"},
      {kProfiles, L"qd:Profiles", L"qd:*", L"qd:Profile@admin,qd:Values"},
      {kProfiles, nullptr, L"//qd:Profile[@qd:flag='1']/@qd:flag", L"qd:flag"},
      {kProfiles, nullptr, L"//qd:Value[@n='2']/ancestor::qd:Values", L"qd:Values"},
      {kProfiles, nullptr, L"//*[@id='qd:Profile']", L""},
      {kProfiles, nullptr, L"//Profile", L""},
      {kNodes, nullptr, L".//node[prop[@name=\"node-type\" and text()=\"Job\"]]", L"node@2,node@3"},
      {kNodes, L"project/node", L"node[prop[@name=\"node-type\" and text()=\"Job\"]]/prop[@name=\"Position\"]",
       L"prop@Position"},
      {kNodes, L"project/HDD", L"//ReportEntry", L"ReportEntry"},
      {kNodes, L"project/HDD/ReportEntry", L"./Report[@id = 'r2']/./PointType", L"PointType"},
      {kNodes, nullptr, L"//item[@n * 2 = 4]", L"item@2"},
      {kNodes, nullptr, L"//item[position() mod 2 = 1 and @n div 1 != 3]", L"item@1"},
      {kNodes, nullptr, L"//item[@n>2 or @n<2]|//and", L"item@1,item@3,item@4,and"},
      {kNodes, nullptr, L"/project/or | /project/node-type | /project/div[. * 2 = 10]", L"or,node-type,div"},
      {kNodes, nullptr, L"child :: project / child::items/item[ last() ]", L"item@4"},
      {kNodes, nullptr, L"/project/Этаж[@n=1]", L"Этаж@1"},
      {kDefaultNamespace, nullptr, L"Project/Tasks/Task", L"Task,Task"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kyrWideToUtf8(c.query));
    IXMLDOMDocumentPtr doc = parsed(c.doc);
    IXMLDOMNodePtr context = c.context ? doc->selectSingleNode(c.context) : IXMLDOMNodePtr(doc);
    ASSERT_TRUE(context);
    IXMLDOMNodeListPtr list = context->selectNodes(c.query);
    EXPECT_EQ(describe(list), c.expected);
    IXMLDOMNodePtr single = context->selectSingleNode(c.query);
    EXPECT_EQ(bool(single), list->length() > 0);
    if (single) {
      EXPECT_EQ(single->xml(), list->item(0)->xml()) << "the first in document order";
    }
  }
}

TEST(XmlXPath, NodeListCursorAndRange) {
  IXMLDOMDocumentPtr doc = parsed(kSettings);
  IXMLDOMNodeListPtr list = doc->selectNodes(L"//Floor");
  EXPECT_EQ(list->length(), 3);
  EXPECT_FALSE(list->item(-1));
  EXPECT_FALSE(list->item(3));
  int n = 0;
  while (list->nextNode()) ++n;
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(list->nextNode());
  list->reset();
  EXPECT_EQ(list->nextNode()->xml(), L"<Floor name=\"1\"/>");
  IXMLDOMNodePtr none;
  EXPECT_EQ(doc->raw_selectSingleNode(L"//Nothing", &none), S_FALSE);
  EXPECT_FALSE(none);
}

TEST(XmlXPath, BadExpressionsAreErrors) {
  IXMLDOMDocumentPtr doc = parsed(kSettings);
  for (const wchar_t* query : {L"//Floor[", L"count(//Floor)", L"'text'", L"//Floor[@name=']", L"unknown:fn()", L"$v",
                               L""}) {
    IXMLDOMNodeListPtr list;
    EXPECT_EQ(doc->raw_selectNodes(query, &list), E_FAIL) << kyrWideToUtf8(query);
    EXPECT_FALSE(list);
  }
  try {
    doc->selectNodes(L"//Floor[");
    FAIL() << "expected a COM error";
  } catch (const _com_error& e) {
    EXPECT_NE(e.Description().find(L"//Floor["), std::wstring::npos);
  }
}

TEST(XmlXPath, NameTestsBecomeQualifiedNameTests) {
  const std::pair<const char*, const char*> cases[] = {
      {"qd:Profile", "*[name()='qd:Profile']"},
      {".//a/@b", ".//*[name()='a']/@b"},
      {"@qd:b", "@*[name()='qd:b']"},
      {"attribute::qd:*", "attribute::*[starts-with(name(),'qd:')]"},
      {"a[text()='qd:x' and b * 2]", "*[name()='a'][text()='qd:x' and *[name()='b'] * 2]"},
      {"count(a) div 2", "count(*[name()='a']) div 2"},
      {"node()|comment()", "node()|comment()"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(kyxml::rewriteNameTests(in), out) << in;
}

TEST(XmlXPath, LiteralsQuoteAnyValue) {
  const std::wstring values[] = {L"plain", L"it's", L"say \"hi\"", L"both ' and \"", L"'", L"\"'\"", L"''x''", L""};
  EXPECT_EQ(kyrXPathLiteral(L"a"), L"'a'");
  EXPECT_EQ(kyrXPathLiteral(L"it's"), L"\"it's\"");
  EXPECT_EQ(kyrXPathLiteral(L"a'b\"c"), L"concat('a', \"'\", 'b\"c')");
  for (const std::wstring& v : values) {
    IXMLDOMDocumentPtr doc = newDoc();
    IXMLDOMElementPtr root = doc->createElement(L"r");
    doc->appendChild(root);
    IXMLDOMElementPtr e = doc->createElement(L"e");
    e->setAttribute(L"id", v);
    root->appendChild(e);
    root->appendChild(doc->createElement(L"e"));
    IXMLDOMNodeListPtr found = doc->selectNodes(L"r/e[@id=" + kyrXPathLiteral(v) + L"]");
    EXPECT_EQ(found->length(), 1) << kyrWideToUtf8(v);
  }
}

}  // namespace
