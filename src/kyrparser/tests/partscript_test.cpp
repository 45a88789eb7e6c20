// The part interpreter: its own operations, the vocabulary, the declarations a header makes, the
// parameter lists and texts, and binding a part from the test library both ways.
#include <algorithm>
#include <vector>

#include "PartFixture.h"
#include "StdFunctionRegistry.h"
#include "kytyp/IKyContext.h"

namespace {

std::vector<std::wstring> names(const NamedParserValArray& list) {
  std::vector<std::wstring> out;
  for (const NamedParserVal& v : list) out.emplace_back(v.m_Name.c_str());
  return out;
}

std::vector<std::wstring> texts(const KyrStringWArray& list) {
  std::vector<std::wstring> out;
  for (const KyrStringW& v : list) out.emplace_back(v.c_str());
  return out;
}

struct Editor : IKyrEditorListener {
  void Error(const wchar_t* message, int32_t position) override { errors.emplace_back(message, position); }
  void Vocabulary(const KyrStringWArray& words, int32_t category) override { groups.emplace_back(category, texts(words)); }
  std::vector<std::pair<std::wstring, int32_t>> errors;
  std::vector<std::pair<int32_t, std::vector<std::wstring>>> groups;
};

// A plate of the test library loaded into a fresh interpreter.
struct LoadedPlate {
  LoadedPlate() {
    part.m_rPartId = kPlateId;
    part.SetTableRow(1, 3);
    loaded = a.LoadObject(&part, false);
  }
  CKYRObject part{0};
  CMNTAnalyzer a;
  bool loaded = false;
};

}  // namespace

// The vocabulary goes once per process to the first editor: this test must be the first to ask.
TEST(PartInterpreter, VocabularyGroupsAreGivenOnceToTheFirstEditor) {
  TestHost host;
  StdFunctionRegistry::Instance().RegisterStdFunction(L"plgin_rod", L"DrawRod", L"Dererazavizire.dll");
  CMNTAnalyzer a, b;
  Editor first, second;
  a.FillEditorVocabulary(&first);
  b.FillEditorVocabulary(&second);
  EXPECT_TRUE(second.groups.empty());
  std::vector<int32_t> codes;
  for (const auto& g : first.groups) codes.push_back(g.first);
  EXPECT_EQ(codes, (std::vector<int32_t>{2, 4, 32, 8, 16, 128, 64}));
  const auto& functions = first.groups[1].second;
  EXPECT_NE(std::find(functions.begin(), functions.end(), L"DrawRod"), functions.end());
  EXPECT_NE(std::find(functions.begin(), functions.end(), L"protected"), functions.end());
  EXPECT_EQ(first.groups[4].second.size(), 52u);
  EXPECT_EQ(first.groups[4].second.back(), L"rSymScl");
  EXPECT_EQ(first.groups[2].second.size(), 8u + 44u);
  EXPECT_EQ(first.groups[3].second.size(), 22u);
  StdFunctionRegistry::Instance().Clear();
}

TEST(PartInterpreter, FreshInterpreterAndItsOwnOperations) {
  TestHost host;
  CMNTAnalyzer a;
  EXPECT_TRUE(a.CMAnalyzer::GetValue(L"flagReDraw").IsUnknown());
  a.ResetVariables();
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"flagReDraw"), 0);

  a.SetChangeMask(0x77);
  a.SetAction(L"OnDialog");
  EXPECT_EQ(a.ChangeList().GetSize(), 0);
  EXPECT_EQ(a.CMAnalyzer::GetString(L"Action"), KyrStringW(L"OnDialog"));
  a.SetChangeMask(0);

  EXPECT_TRUE(a.RunText(L"if (1) { r = 2; }", 2));
  EXPECT_EQ(a.GetMode(), 0);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"r"), 2);

  KyrStringWArray list;
  a.GetNames(list, L"a = b + Vector(1,0,0); c = \"x\"", 0);
  EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  list.RemoveAll();
  a.GetNames(list, L"a = b + Vector(1,0,0); c = \"x\"", 1);
  EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"a", L"b", L"c", L"x"}));

  NamedParserValArray collected;
  EXPECT_TRUE(a.RunAndCollect(collected, L"x = 1; s = \"t\""));
  ASSERT_EQ(names(collected), (std::vector<std::wstring>{L"x", L"s"}));
  EXPECT_EQ(collected[0].m_Val.m_Num, 1);
  EXPECT_EQ(collected[1].m_Val.m_Str, KyrStringW(L"t"));

  a.CMAnalyzer::SetDouble(L"w", 0.25);
  EXPECT_EQ(std::wstring(a.MakeParamsText(L"x, w").c_str()), L"x=1;w=0.25;");
  EXPECT_TRUE(host.lines.empty());
}

TEST(PartInterpreter, EditorListenerTakesErrorsAtTheReaderPosition) {
  TestHost host;
  CMNTAnalyzer a;
  Editor editor;
  a.FillEditorVocabulary(&editor);
  a.Run(L"x = 1; y = nosuchfunc(2); z = rXcoord;");
  ASSERT_EQ(editor.errors.size(), 1u);
  EXPECT_EQ(editor.errors[0].first, L"\nUnknown name or function - nosuchfunc");
  EXPECT_EQ(editor.errors[0].second, 22);  // the reader stands past the parenthesis
  editor.errors.clear();
  a.ReportError(L"boom", 0);
  ASSERT_EQ(editor.errors.size(), 1u);
  EXPECT_EQ(editor.errors[0].second, -1);  // no text runs
  EXPECT_TRUE(host.lines.empty());
  a.FillEditorVocabulary(nullptr);
  a.Run(L"y = nosuchfunc(2);");
  EXPECT_EQ(editor.errors.size(), 1u);
}

TEST(PartInterpreter, PartFunctionNamesAndConstants) {
  TestHost host;
  CMNTAnalyzer a;
  for (const wchar_t* call : {L"SETPARAMS(p, q);", L"setparams(p, q);", L"Protected(p, q);"}) {
    a.m_paramNames.RemoveAll();
    a.Run(call);
    EXPECT_EQ(texts(a.m_paramNames), (std::vector<std::wstring>{L"p", L"q"})) << call;
  }
  a.Run(L"x = ANGLE; y = DIRECTION; z = VFRONT; w = BIDIRECT;");
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"x"), 64);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"y"), 64);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"z"), 0x20000);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"w"), 128);
  EXPECT_EQ(PartFunctionId(L"ClearCache"), 11);
  EXPECT_EQ(PartFunctionId(L"selectincache"), 14);
}

TEST(PartDeclarations, SetParamsPublicAndTheirGroups) {
  TestHost host;
  CMNTAnalyzer a;
  a.Run(L"SetParams(L, Array(d, 5), H);");
  EXPECT_EQ(texts(a.m_paramNames),
            (std::vector<std::wstring>{L"L", L"Array", L"d", L"dHiIndex", L"dLowIndex", L"H"}));
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"dHiIndex"), 5);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"dLowIndex"), 0);

  a.Run(L"Public();");
  EXPECT_EQ(texts(a.m_publicNames),
            (std::vector<std::wstring>{L"strTheType", L"strTheName", L"strTheSubType", L"ObjectDescription",
                                       L"SpecPartition", L"strPartDescription", L"OYPlane", L"massa"}));
  a.Run(L"Public(a, \"first\", a, Array(k, n, m), \"keys\", b, \"second\");");
  EXPECT_EQ(texts(a.m_publicNames),
            (std::vector<std::wstring>{L"strTheType", L"strTheName", L"strTheSubType", L"a", L"Array", L"k", L"n",
                                       L"m", L"b", L"ObjectDescription", L"SpecPartition", L"strPartDescription",
                                       L"OYPlane", L"massa"}));
  EXPECT_EQ(a.CMAnalyzer::GetString(L"aComment"), KyrStringW(L"first"));
  EXPECT_EQ(a.CMAnalyzer::GetString(L"kComment"), KyrStringW(L"keys"));
  EXPECT_EQ(a.CMAnalyzer::GetString(L"bComment"), KyrStringW(L"second"));
  EXPECT_EQ(a.CMAnalyzer::GetString(L"OYPlaneComment"), KyrStringW(L"OY Axis"));
}

TEST(PartDeclarations, AddToExecIsFixedParamAndGetMenu) {
  TestHost host;
  CMNTAnalyzer a;
  a.Run(L"AddToExec(\"s='a';\");");
  EXPECT_EQ(a.m_addedText, KyrStringW(L"AddStart=1;s=\"a\";"));

  a.Run(L"IsFixedParam(L);");
  EXPECT_EQ(a.m_changedParam, KyrStringW(L"-1"));

  // L and W are driven by dependences the part holds (a passive copy does not count for H).
  CKYRObject part(0);
  for (const auto& [name, flags] : {std::pair{L"L", 0x41u}, {L"H", 0x241u}, {L"W", 0x41u}}) {
    StdConstraint link;
    link.childName = name;
    link.flags = flags;
    part.m_links.Add(link);
  }
  EXPECT_FALSE(part.IsParamFree(L"L"));
  EXPECT_TRUE(part.IsParamFree(L"H"));
  EXPECT_TRUE(part.IsParamFree(L"l"));
  a.LoadObjectVars(&part);
  a.m_changedParam.Empty();
  a.SetMode(2);
  a.Run(L"Action = \"OnChangeParameters\"; L = 1; new.L = 2; H = 1; new.H = 1; r = IsFixedParam(L); s = IsFixedParam(H);");
  EXPECT_EQ(a.m_changedParam, KyrStringW(L"L"));
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"r"), 1);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"s"), 0);
  a.Run(L"Action = \"OnChangeParameters\"; W = 1; new.W = 3; IsFixedParam(W);");
  EXPECT_EQ(a.m_changedParam, KyrStringW(L"-1"));

  a.Run(L"r = GetMenu(MenuOfTest, \"one\", 1, \"two\", 2);");
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"r"), 1);
  EXPECT_EQ(a.m_menuCaptions.GetSize(), 2);
  EXPECT_EQ(CMAnalyzer::GetGlobal(L"MenuOfTest").m_Num, 1);
  a.Run(L"GetMenu(MenuOfTest, \"three\", 3);");
  EXPECT_EQ(CMAnalyzer::GetGlobal(L"MenuOfTest").m_Num, 1);
}

TEST(PartParameters, ArraysSectionsAndTheirText) {
  TestHost host;
  CMNTAnalyzer a;
  CKYRObject part(0);
  a.Run(L"a = 2; BHiIndex = 3; BLowIndex = 1; B1 = 1; B2 = 0.1; B3 = 3; SetParams(a, Array(B, BHiIndex, BLowIndex));");
  a.CollectParameters(part, 0, nullptr);
  EXPECT_EQ(names(part.m_params.m_values),
            (std::vector<std::wstring>{L"a", L"BHiIndex", L"BLowIndex", L"B1", L"B2", L"B3"}));
  EXPECT_EQ(std::wstring(a.GetParamsText(0).c_str()), L"a=2;BHiIndex=3;BLowIndex=1;B1=1;B2=0.1;B3=3;");

  a.Run(L"N = 2; W0.len = 5; W1.len = 6; W.mat = \"st\"; Public();");
  a.m_publicNames.RemoveAll();
  for (const wchar_t* n : {L"massa", L"SubObjStart", L"N", L"W", L"len", L"COMMON", L"mat", L"SubObjEnd"})
    a.m_publicNames.Add(KyrStringW(n));
  NamedParserValArray list;
  a.CollectParameters(part, 2, &list);
  EXPECT_EQ(names(list), (std::vector<std::wstring>{L"WCount", L"W0.", L"W0.len", L"W0.mat", L"W0.", L"W1.",
                                                     L"W1.len", L"W1.mat", L"W1."}));
  EXPECT_EQ(list[0].m_Val.m_Num, 2);
  EXPECT_EQ(list[1].m_Val.m_ValType, KYROBJMARK);
  EXPECT_EQ(list[1].m_Val.m_Str, KyrStringW(L"W0."));
  EXPECT_EQ(list[2].m_Val.m_Num, 5);
  EXPECT_EQ(list[3].m_Val.m_Str, KyrStringW(L"st"));
  EXPECT_EQ(list[4].m_Val.m_ValType, KYROBJMARK);
  EXPECT_TRUE(list[4].m_Val.m_Str.IsEmpty());
  EXPECT_EQ(list[6].m_Val.m_Num, 6);

  const std::wstring text = a.GetParamsText(2).c_str();
  EXPECT_EQ(text, L"massa=-0.12345;WCount=2;setPrefix(\"W0.\");len=5;mat=\"st\";setPrefix(0);"
                  L"setPrefix(\"W1.\");len=6;mat=\"st\";setPrefix(0);");
  // Run again, the text stores the members under their prefixes.
  CMNTAnalyzer b;
  b.SetMode(2);
  b.Run(text.c_str());
  EXPECT_EQ(b.CMAnalyzer::GetDouble(L"W1.len"), 6);
}

TEST(PartParameters, ValueTextsAndChangeableNames) {
  TestHost host;
  CMNTAnalyzer a;
  std::wstring text;
  a.AppendValueText(text, L"p", ParserVal(KyGePoint3d(1, -2, 0.5)));
  a.AppendValueText(text, L"c", ParserVal::Cylinder(KyGePoint3d(1, -2, 0), KyGeVector3d(0, 0, -1), 5));
  a.AppendValueText(text, L"x", ParserVal(0.1));
  EXPECT_EQ(text, L"p = Point(1,-2,0.5);c = Cylinder(mp+1*oX-2*oY+0*oZ, 0*oX+0*oY-1*oZ, 5);x=0.1;");

  CKYRObject part(0);
  a.Run(L"Changeable(x, y, z);");
  a.CollectParameters(part, 8, nullptr);
  EXPECT_EQ(texts(part.m_changeable), (std::vector<std::wstring>{L"z", L"y", L"x"}));
  EXPECT_EQ(std::wstring(a.GetParamsText(8).c_str()), L"Changeable(x,y,z);");
}

TEST(PartParameters, KeptPublicEntriesFollowTheCollectedOnes) {
  TestHost host;
  CMNTAnalyzer a;
  CKYRObject part(0);
  NamedParserVal kept(L"extra", ParserVal(7.0));
  kept.m_Flags = 1;
  part.m_publicVals.m_values.Add(kept);
  a.Run(L"Public(q);");
  a.CollectParameters(part, 2, nullptr);
  ASSERT_GT(part.m_publicVals.m_values.GetSize(), 1);
  EXPECT_EQ(part.m_publicVals.m_values[part.m_publicVals.m_values.GetSize() - 1].m_Name, KyrStringW(L"extra"));
}

// Texts travel in libraries and drawings: whatever they hold comes back as it was and never runs.
TEST(PartParameters, TextsWithQuotesAndBreaksComeBackUnchanged) {
  TestHost host;
  const std::vector<std::wstring> values = {L"say \"hi\"", L"C:\\dir\\", L"a;b", L"two\nlines",
                                            L"\";evil=1;s=\"", L"\\\"", L""};
  for (const std::wstring& value : values) {
    CMNTAnalyzer a;
    a.CMAnalyzer::SetString(L"s", value.c_str());
    a.Run(L"SetParams(s);");
    const std::wstring text = a.GetParamsText(0).c_str();
    for (const int mode : {0, 2}) {
      CMNTAnalyzer b;
      b.SetMode(mode);
      b.Run(text.c_str());
      EXPECT_EQ(std::wstring(b.CMAnalyzer::GetString(L"s").c_str()), value) << text;
      EXPECT_TRUE(b.CMAnalyzer::GetValue(L"evil").IsUnknown());
      b.Run(L"SetParams(s);");
      EXPECT_EQ(std::wstring(b.GetParamsText(0).c_str()), text);
    }
  }
}

TEST_F(PartLibraryTest, LoadingTheVersion2PartRunsItsHeader) {
  LoadedPlate p;
  ASSERT_TRUE(p.loaded);
  EXPECT_EQ(p.a.GetMode(), 2);
  EXPECT_TRUE(p.part.IsVersion2());
  EXPECT_EQ(texts(p.a.m_paramNames),
            (std::vector<std::wstring>{L"L", L"Array", L"B", L"BHiIndex", L"BLowIndex", L"mat"}));
  EXPECT_EQ(std::wstring(p.a.GetParamsText(4).c_str()),
            L"L=100;BHiIndex=3;BLowIndex=1;B1=1.5;B2=2.5;B3=0.1;mat=\"S235\";");
  EXPECT_EQ(texts(p.a.m_commentTexts), std::vector<std::wstring>{L"A plate"});
  EXPECT_EQ(p.a.m_subObjectCount, 1);
  NamedParserValArray publicList;
  p.a.CollectParameters(p.part, 2, &publicList);
  const std::vector<std::wstring> got = names(publicList);
  EXPECT_EQ(got.front(), L"SubObjectsCount");
  EXPECT_EQ(std::find(got.begin(), got.end(), L"massa"), got.end());
  const std::vector<std::wstring> array = {L"L", L"H", L"mat", L"dHiIndex", L"dLowIndex", L"d1", L"d2", L"d3", L"note"};
  EXPECT_NE(std::search(got.begin(), got.end(), array.begin(), array.end()), got.end());
  const std::vector<std::wstring> section = {L"sub1objCount", L"sub1obj0.", L"sub1obj0.len", L"sub1obj0.kind"};
  EXPECT_NE(std::search(got.begin(), got.end(), section.begin(), section.end()), got.end());
  const std::wstring text = p.a.GetParamsText(2).c_str();
  EXPECT_NE(text.find(L"dHiIndex=3;dLowIndex=1;d1=-0.12345;d2=-0.12345;d3=-0.12345;"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"sub1objCount=2;setPrefix(\"sub1obj0.\");len=5;kind=\"round\";"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"massa=-0.12345;"), std::wstring::npos);
  // Header flags the part took.
  EXPECT_TRUE(p.part.m_drawFlags & 0x4);
  EXPECT_EQ(p.part.m_lFlags & 0x40080000u, 0x40080000u);
}

TEST_F(PartLibraryTest, StoringWritesTheScriptsResultsIntoThePart) {
  LoadedPlate p;
  ASSERT_TRUE(p.loaded);
  p.a.CMAnalyzer::SetDouble(L"rScl", 4);
  p.a.CMAnalyzer::SetDouble(L"lSimpleView", 2);
  p.a.CMAnalyzer::SetDouble(L"InsidePart", 0.5);
  p.a.CMAnalyzer::SetVector(L"vecDirection", KyGeVector3d(0, 0, 0));
  p.part.m_viewFlags |= 0xf0;
  ASSERT_TRUE(p.a.StoreObjectVars(&p.part));
  EXPECT_DOUBLE_EQ(p.part.Scale(), 0.25);
  EXPECT_EQ(p.part.m_viewFlags & 0x2f0u, 0x200u);
  EXPECT_FALSE(p.part.m_lExFlags & kStdStateInsidePart);
  EXPECT_EQ(p.part.m_vecDirection, KyGeVector3d(1, 0, 0));
  EXPECT_EQ(p.part.m_strPartName, KyrStringW(L"Plate 100"));
  EXPECT_EQ(texts(p.part.m_changeable), (std::vector<std::wstring>{L"mat", L"H", L"L"}));
  // What the script read of the table row is what the cache hands on.
  EXPECT_EQ(p.a.CMAnalyzer::GetString(L"rowMark"), KyrStringW(L"P12"));
  NamedParserValArray child;
  ASSERT_TRUE(gCacheManager.GetChildParams(&p.part, child));
  ASSERT_EQ(names(child), (std::vector<std::wstring>{L"Sizes.d", L"Sizes.s", L"Sizes.mark"}));
  EXPECT_EQ(child[0].m_Val.m_Num, p.a.CMAnalyzer::GetDouble(L"rowD"));
  EXPECT_EQ(child[2].m_Val.m_Str, p.a.CMAnalyzer::GetString(L"rowMark"));

  // A zero scale has no inverse: the part is not given an infinite scale.
  p.a.CMAnalyzer::SetDouble(L"rScl", 0);
  p.a.StoreObjectVars(&p.part);
  EXPECT_DOUBLE_EQ(p.part.Scale(), 1);
  p.a.CMAnalyzer::SetDouble(L"rScl", 4);
  p.a.StoreObjectVars(&p.part);

  CMNTAnalyzer again;
  p.part.m_vecDirection = KyGeVector3d(0, 0, 0);
  again.LoadObject(&p.part, false);
  EXPECT_EQ(p.part.m_vecDirection, KyGeVector3d(1, 0, 0));
  EXPECT_DOUBLE_EQ(again.CMAnalyzer::GetDouble(L"rScl"), 4);
  EXPECT_EQ(again.CMAnalyzer::GetDouble(L"lSimpleView"), 2);
}

TEST_F(PartLibraryTest, StoringAVersion1PartTakesTheOldNames) {
  CKYRObject part(0);
  part.m_rPartId = kBracketId;
  CMNTAnalyzer a;
  ASSERT_TRUE(a.LoadObject(&part, false));
  EXPECT_EQ(a.GetMode(), 0);
  a.Execute();
  a.StoreObjectVars(&part);
  EXPECT_EQ(part.m_pntOrigin, KyGePoint3d(1, 1, 1));
  EXPECT_DOUBLE_EQ(part.Scale(), 1);
  EXPECT_EQ(names(part.m_params.m_values), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(PartLibraryTest, BuiltInNamesWinOverParameters) {
  CKYRObject part(0);
  part.m_rPartId = kBracketId;
  part.m_params.m_values.Add(NamedParserVal(L"oX", ParserVal(5.0)));
  CMNTAnalyzer a;
  a.LoadObject(&part, false);
  EXPECT_EQ(a.CMAnalyzer::GetValue(L"oX").m_ValType, KYRVEC);
}

// Counts come from the script: a huge one is bounded instead of exhausting the memory.
TEST(PartParameters, HugeArrayCountsAreBounded) {
  TestHost host;
  CMNTAnalyzer a;
  CKYRObject part(0);
  a.Run(L"n = 1e12; lo = 0; SetParams(Array(B, n, lo));");
  a.CollectParameters(part, 0, nullptr);
  EXPECT_EQ(part.m_params.m_values.GetSize(), 2 + 100000);
}

// The 3-D host (product flag 0x2000) is parent application 1; the drawing host is 2.
TEST(PartInterpreter, ParentApplicationFollowsTheHost) {
  TestHost host;
  const DWORD kind = gpKyContext->getProductKind(), flags = gpKyContext->getProductFlags();
  kyrContextSetProduct(0x2000, 0x2000);
  {
    CMNTAnalyzer a;
    a.Run(L"p = ParentApplication; m = MINPOSSIBLEVALUE;");
    EXPECT_EQ(a.CMAnalyzer::GetDouble(L"p"), 1);
    EXPECT_EQ(a.CMAnalyzer::GetDouble(L"m"), 1e-4);
  }
  kyrContextSetProduct(kind, flags);
  CMNTAnalyzer a;
  a.Run(L"p = ParentApplication; m = MINPOSSIBLEVALUE;");
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"p"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"m"), 0);
  EXPECT_EQ(CMNTAnalyzer::s_parentApplication, 2);
}
