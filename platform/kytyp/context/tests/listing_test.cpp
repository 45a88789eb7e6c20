// The command listing in registration order, the forwarding context and the polyline as XML.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyContextImpl.h"
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyPlineXml.h"
#include "kytyp/kyrPline3d.h"
#include "kyxml/KyXmlDom.h"

namespace {

void noop(void*) {}

TEST(CommandListing, FollowsTheRegistrationOrder) {
  KyContextImpl context;
  for (const wchar_t* name : {L"zeta", L"alpha", L"Mid"}) ASSERT_EQ(context.registerCommand(kyrCmd(noop, name)), 0);
  ASSERT_EQ(context.unregisterCommand(L"alpha"), S_OK);
  ASSERT_EQ(context.registerCommand(kyrCmd(noop, L"alpha")), 0);
  std::vector<std::wstring> names;
  for (const KyCommandInfo& info : context.listCommands()) names.push_back(info.name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"zeta", L"Mid", L"alpha"}));
}

TEST(CommandListing, AForwarderChangesOnlyWhatItOverrides) {
  KyContextImpl context;
  struct Refusing : KyContextForwarder {
    using KyContextForwarder::KyContextForwarder;
    int registerCommand(const kyrCmd& command) override {
      return std::wstring(command.GetName()) == L"no" ? 1 : KyContextForwarder::registerCommand(command);
    }
  } refusing(&context);
  EXPECT_EQ(refusing.registerCommand(kyrCmd(noop, L"no")), 1);
  EXPECT_EQ(refusing.registerCommand(kyrCmd(noop, L"yes")), 0);
  EXPECT_TRUE(context.isCommandRegistered(L"yes"));
  EXPECT_FALSE(refusing.isCommandRegistered(L"no"));
}

TEST(PlineXml, WritesEveryVertexWithItsBulge) {
  IXMLDOMDocumentPtr doc;
  ASSERT_EQ(doc.CreateInstance(L"Msxml2.DOMDocument.3.0"), S_OK);
  IXMLDOMElementPtr axis;
  ASSERT_EQ(doc->raw_createElement(L"axis", &axis), S_OK);
  kyrPline3d pline;
  pline.addVertex(KyGePoint3d(0, 0, 0), 0.25);
  pline.addVertex(KyGePoint3d(0.1, -2.5, 3));
  pline.setClosed(true);
  ASSERT_EQ(kyrPlineSaveToXml(pline, axis), S_OK);
  std::wstring xml;
  axis->get_xml(&xml);
  EXPECT_EQ(xml, L"<axis closed=\"true\"><vertex x=\"0\" y=\"0\" z=\"0\" bulge=\"0.25\"/>"
                 L"<vertex x=\"0.1\" y=\"-2.5\" z=\"3\" bulge=\"0\"/></axis>");
  EXPECT_EQ(kyrPlineSaveToXml(pline, nullptr), E_POINTER);
}

}  // namespace
