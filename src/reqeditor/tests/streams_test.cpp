// Rich text in and out of the editor with its links, the files it saves and loads, the host's
// multiline-text codes, and position links with and without the specification module.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bindings/DocSpecification.h"
#include "bindings/OutsideModules.h"
#include "bindings/PositionIds.h"
#include "editor/ReqFiles.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrFiles.h"
#include "kytyp/IKyNotificator.h"
#include "testsupport/KyTestFiles.h"
#include "tests/EditorFixture.h"
#include "wincompat/kyrcodepage.h"

namespace {
// The specification module's document specification: positions by number, each with a zone.
struct FakeSpec final : IKyDocSpecification {
  std::map<int, std::wstring> zones{{4, L"B2"}, {7, L""}};
  void* FirstRecord() override { return nullptr; }
  void* NextRecord() override { return nullptr; }
  void* RecordByNumber(int n) override { return zones.count(n) ? &zones[n] : nullptr; }
  HRESULT GetRecordProperty(void* record, int property, KYRVariant& value) override {
    for (auto& [n, zone] : zones)
      if (record == &zone) {
        if (property == kSpecPropPosition) value = KYRVariant(int32_t(n));
        else if (property == kSpecPropZone) value = KYRVariant(zone.c_str());
        else return E_FAIL;
        return S_OK;
      }
    return E_FAIL;
  }
  void Release() override {}
};
FakeSpec g_fakeSpec;
IKyDocSpecification* fakeGetDocSpecification(void*) { return &g_fakeSpec; }

class StreamsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    kyrSetAnsiCodePage(1251);
    ReleaseDocSpecification();
  }
  void TearDown() override {
    if (m_spec) kyrUnregisterFakeModule(m_spec);
    ReleaseDocSpecification();
    ReqSetFileWriter(nullptr);
    EditorTest::TearDown();
  }
  void withSpecification() {
    static const KyrFakeExport exports[] = {
        {"KYR_GetDocSpecification", reinterpret_cast<void*>(&fakeGetDocSpecification)}, {nullptr, nullptr}};
    m_spec = kyrRegisterFakeModule(L"SpecListDlg", exports);
    ReleaseDocSpecification();
  }
  static void showZone(bool on) {
    if (!gpKyDefParamManager->findParam(TTP_ShowZone))
      gpKyDefParamManager->AddParam(TTP_ShowZone, L"KYRTT", L"Show zone on position mark", kyParamBool,
                                    KYRVariant(false), KYR_STD_ALL, 0);
    gpKyDefParamManager->setValue(KyParamRef(TTP_ShowZone), KYRVariant(on), KYR_STD_CUSTOM);
  }
  // "1. see " a link to position 4 and " end", as the editor builds it.
  void linkedText() {
    load(L"1. see ");
    caret(ed.GetTextLength());
    ed.InsertPositionLink(4, L"pos. 4");
    ReqInternal in(ed);
    ed.ReplaceSel(L"end");
  }
  std::vector<long> linkChars() const {
    std::vector<long> out;
    for (long p = 0; p < ed.GetTextLength(); ++p)
      if (ed.EffectsAt(p) & CFE_LINK) out.push_back(p);
    return out;
  }
  HMODULE m_spec = nullptr;
};

std::string readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST_F(StreamsTest, RichTextKeepsEveryLink) {
  linkedText();
  const std::wstring expected = L"1. see  <spcref id=\"4\">pos. 4</spcref> end";
  ASSERT_EQ(text(), expected);
  EXPECT_TRUE(ed.HasLinks(L"spcref"));
  EXPECT_TRUE(has(8, CFE_HIDDEN | CFE_EMBOSS | CFE_IMPRINT | CFE_LINK)) << "the opening tag";
  EXPECT_TRUE(has(24, CFE_IMPRINT | CFE_LINK)) << "the visible text";
  EXPECT_FALSE(has(24, CFE_HIDDEN));
  const std::vector<long> before = linkChars();
  KyrStringW rtf;
  ed.GetRtf(rtf);
  load(L"");
  ed.SetRtf(rtf);
  EXPECT_EQ(text(), expected);
  EXPECT_EQ(linkChars(), before);
}

TEST_F(StreamsTest, SavedFilesHoldTheLinkTextsAlone) {
  linkedText();
  const std::string path = kyrtest::scratchFolder() + "/req.rtf";
  ASSERT_EQ(ed.SaveRtfFile(std::filesystem::path(path).wstring().c_str()), 1);
  const std::string bytes = readBytes(path);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\0');
  EXPECT_NE(bytes.find("pos. 4"), std::string::npos);
  EXPECT_EQ(bytes.find("spcref"), std::string::npos);
  EXPECT_EQ(text(), L"1. see  <spcref id=\"4\">pos. 4</spcref> end") << "the editor still shows the link";
  EXPECT_FALSE(linkChars().empty());

  // A folder that cannot hold the file, a refused folder and a disk that fills part-way: 0, the
  // message, and the previous file whole.
  EXPECT_EQ(ed.SaveRtfFile(std::filesystem::path(path + "/inside.rtf").wstring().c_str()), 0);
  ReqSetFileWriter([](const std::string&, const std::string&) -> HRESULT { return E_ACCESSDENIED; });
  EXPECT_EQ(ed.SaveRtfFile(std::filesystem::path(path).wstring().c_str()), 0);
  ReqSetFileWriter([](const std::string& target, const std::string& data) -> HRESULT {
    kyr::AtomicFile file;
    if (FAILED(file.begin(target))) return E_ACCESSDENIED;
    if (::write(file.descriptor(), data.data(), data.size() / 2) < 0) return E_FAIL;
    return E_FAIL;  // no space left for the rest
  });
  EXPECT_EQ(ed.SaveRtfFile(std::filesystem::path(path).wstring().c_str()), 0);
  EXPECT_EQ(readBytes(path), bytes);
  const auto& boxes = KyUiDriver::instance().messageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], L"Cannot open file.\n Perhaps, it is used by another application.");
  EXPECT_EQ(boxes[1], boxes[0]);
  EXPECT_EQ(boxes[2], L"Error of writing to file.");
}

TEST_F(StreamsTest, LoadingDropsRedBracesAndKeepsBlackOnes) {
  load(L"1. a {x} b {y}");
  const COLORREF red = kReqRed;
  ed.SetEffects(5, 6, 0, 0, &red);
  ed.SetEffects(7, 8, 0, 0, &red);
  KyrStringW rtf;
  ed.GetRtf(rtf);
  const std::string path = kyrtest::writeFile("braces.rtf", WideToAnsi(rtf.str()));
  EXPECT_EQ(ed.LoadRtfFile(std::filesystem::path(path).wstring().c_str()), 1);
  EXPECT_EQ(text(), L"1. a x b {y}");
  EXPECT_EQ(ed.LoadRtfFile(L"/no/such/file.rtf"), 0);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
}

TEST_F(StreamsTest, HostCodes) {
  struct Case {
    const wchar_t* codes;
    const wchar_t* text;
    std::vector<std::pair<long, int>> scripts;  // position, 1 raised / -1 lowered / 0 common
  } cases[] = {
      {L"1. one\\P2. two", L"1. one\r2. two", {}},
      {L"A\\S2^;\\H1.33x;", L"A2", {{0, 0}, {1, 1}}},
      {L"A\\S2^;tail", L"A2tail", {{1, 1}, {2, 0}}},
      {L"\\Sa/b;c", L"a|bc", {{0, 1}, {1, 0}, {2, -1}, {3, 0}}},
      {L"\\Sa^b;", L"ab", {{0, 1}, {1, -1}}},
      {L"\\S^2;x", L"2x", {{0, -1}, {1, 0}}},
      {L"%%c25", L"\u045C25", {}},
      {L"\\fArial|b0;word", L"word", {}},
      {L"a\\\\b\\{c\\}\\U", L"a\\b{c}\\U", {}},
      {L"\\H2x;(\\H.5x;3\\H2x;)\\H.5x;", L"(3)", {}},
      {L"a\\~  b", L"a\tb", {}},
      {L"{braces}", L"{braces}", {}},
      {L"end\\", L"end\\", {}},
  };
  for (const Case& c : cases) {
    ed.ConvertHostText(c.codes);
    EXPECT_EQ(text(), c.text) << c.codes;
    for (auto [pos, script] : c.scripts) {
      const DWORD fx = ed.EffectsAt(pos);
      ed.SetSel(pos, pos + 1);
      CHARFORMAT2W cf;
      ed.GetSelectionCharFormat(cf);
      EXPECT_EQ(cf.yOffset > 0 ? 1 : cf.yOffset < 0 ? -1 : 0, script) << c.codes << " at " << pos << " fx " << fx;
    }
  }
  ed.ConvertHostText(L"1. one\\P2. two");
  for (long p : {0L, 1L, 2L, 7L, 8L, 9L}) EXPECT_TRUE(has(p, CFE_BOLD | CFE_PROTECTED)) << p;
  EXPECT_FALSE(has(3, CFE_BOLD));
  EXPECT_TRUE(KyUiDriver::instance().messageBoxes().empty());
}

TEST_F(StreamsTest, HostPositionMarksTakeTheLinksTable) {
  ed.m_oldLinks.Add(TTLink{MakeIntId(4), L"pos. 4"});
  ed.m_oldLinks.Add(TTLink{MakeIntId(7), L"pos. 7"});
  ed.m_oldLinks.Add(TTLink{MakeIntId(9), L"pos. 9"});
  ed.ConvertHostText(L"1. see\\H1.02x;#1\\H0.98x; and\\H1.02x;#2\\H0.98x;");
  EXPECT_EQ(text(), L"1. see <spcref id=\"4\">pos. 4</spcref>  and <spcref id=\"7\">pos. 7</spcref> ");
  EXPECT_EQ(ed.m_oldLinks.GetSize(), 2) << "the entry of no marker is dropped";
  EXPECT_TRUE(KyUiDriver::instance().messageBoxes().empty());

  // A marker without its entry is a lost link, reported once however many are lost.
  ed.m_oldLinks.RemoveAll();
  ed.m_oldLinks.Add(TTLink{kyrWorkID(), L"gone"});
  ed.ConvertHostText(L"a\\H1.02x;#1\\H0.98x;b\\H1.02x;#2\\H0.98x;c");
  EXPECT_EQ(text(), L"abc");
  ASSERT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes()[0],
            L"Lost link.\nPerhaps, the object linked to specification deleted!");
}

TEST_F(StreamsTest, PositionLinksWithAndWithoutTheSpecification) {
  // Without the module: no text, no message; a decoy library in the current folder is never loaded.
  const std::string folder = kyrtest::scratchFolder() + "/decoy";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/SpecListDlg.so") << "not a library";
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  EXPECT_EQ(DocSpecificationAccess(), nullptr);
  EXPECT_TRUE(PositionText(4).IsEmpty());
  EXPECT_EQ(kyrFindLoadedModule(L"SpecListDlg"), nullptr);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder));
  std::filesystem::current_path(cwd);

  withSpecification();
  showZone(false);
  EXPECT_EQ(PositionText(4), KyrStringW(L"pos. 4"));
  showZone(true);
  EXPECT_EQ(PositionText(4), KyrStringW(L"pos. 4 (zone B2)"));
  EXPECT_EQ(PositionText(7), KyrStringW(L"pos. 7")) << "an empty zone adds nothing";
  EXPECT_TRUE(PositionText(5).IsEmpty());
  TTLink link{MakeIntId(4), L"old"};
  EXPECT_EQ(MakePositionLinkText(link), 1);
  EXPECT_EQ(link.text, KyrStringW(L"pos. 4 (zone B2)"));
  TTLink missing{MakeIntId(5), L"old"};
  EXPECT_EQ(MakePositionLinkText(missing), 0);
  EXPECT_EQ(missing.text, KyrStringW(L"old"));
  showZone(false);

  // Refreshing: a live link takes the new text, lost ones turn into red plain text, reported once.
  load(L"1. a ");
  caret(ed.GetTextLength());
  ed.InsertPositionLink(4, L"stale");
  ed.InsertPositionLink(5, L"gone");
  ed.InsertPositionLink(0, L"none");
  const int open = gpKyNotificator->getOpenCount();
  ed.RefreshPositionLinks();
  EXPECT_EQ(text(), L"1. a  <spcref id=\"4\">pos. 4</spcref> gone");
  EXPECT_EQ(gpKyNotificator->getOpenCount(), open + 1);
  const long gone = long(text().find(L"gone"));
  EXPECT_EQ(ed.ColorAt(gone), kReqRed);
  EXPECT_FALSE(has(gone, CFE_IMPRINT));
}

namespace {
int pickSeven(IKyDocSpecification*, int* first, int* second) {
  *first = 4;
  *second = 7;
  return 1;
}
}  // namespace

TEST_F(StreamsTest, ThePositionPickerAloneTellsOfAMissingModule) {
  EXPECT_TRUE(PickPositionLink().id.IsNull());
  ASSERT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes()[0], L"SpecListDlg.dll can't be loaded.");
  static const KyrFakeExport exports[] = {
      {"KYR_GetDocSpecification", reinterpret_cast<void*>(&fakeGetDocSpecification)},
      {"SelectPositionRecordFromDlg", reinterpret_cast<void*>(&pickSeven)},
      {nullptr, nullptr}};
  m_spec = kyrRegisterFakeModule(L"SpecListDlg", exports);
  ReleaseDocSpecification();
  const TTLink link = PickPositionLink();
  EXPECT_EQ(IntFromId(link.id), 7) << "the second answer wins";
  EXPECT_EQ(link.text, KyrStringW(L"pos. 7"));
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
}

TEST_F(StreamsTest, FormatsStackedTextsAndUndo) {
  load(L"1. abc");
  caret(3);
  ed.SetSel(3, 5);
  ed.Superscript();
  CHARFORMAT2W cf;
  ed.GetSelectionCharFormat(cf);
  EXPECT_EQ(cf.yHeight, 150);
  EXPECT_EQ(cf.yOffset, 88);
  ed.Superscript();
  ed.GetSelectionCharFormat(cf);
  EXPECT_EQ(cf.yOffset, 0) << "superscript twice is common text again";
  ed.Subscript();
  ed.GetSelectionCharFormat(cf);
  EXPECT_EQ(cf.yOffset, -88);
  ed.SetLineSpacing(30);
  EXPECT_EQ(ed.GetLineSpacing(), 30);

  // A red bracket fraction becomes a stacked pair with its bar; black brackets stay.
  load(L"1. (3/4) (5/6)");
  const COLORREF red = kReqRed;
  for (long p : {3L, 5L, 7L}) ed.SetEffects(p, p + 1, 0, 0, &red);
  ed.ConvertBracketFractions();
  EXPECT_EQ(text(), L"1. 3|4 (5/6)");
  EXPECT_TRUE(ed.m_snapshotText.GetLength() > 0);

  // One undo step back, a second undo redoes; the menu text follows.
  load(L"1. abc");
  ed.TakeSnapshot();
  caret(6);
  ed.m_internal = 0;
  type(L"de");
  EXPECT_EQ(text(), L"1. abcde");
  ed.UndoRedo();
  EXPECT_EQ(text(), L"1. abc");
  EXPECT_EQ(ed.UndoMenuText(), L"Redo");
  ed.UndoRedo();
  EXPECT_EQ(text(), L"1. abcde");
  EXPECT_EQ(ed.UndoMenuText(), L"Undo");
  EXPECT_TRUE(has(0, CFE_PROTECTED)) << "headers stay protected through the rich text";
}

TEST_F(StreamsTest, SelectionGrowsOverWholeLinks) {
  linkedText();
  ed.m_internal = 0;
  ed.SetSel(26, 28);  // inside the visible text
  EXPECT_EQ(sel(), std::make_pair(8L, 38L)) << "the tags and the text of the link";
}

TEST_F(StreamsTest, FillingAndReadingBackByMode) {
  withSpecification();
  linkedText();
  KyrStringW rtf;
  ASSERT_EQ(ed.GetEditorText(rtf, 2), 1);
  kyrIntArray refs;
  refs.Add(1);
  ed.SetReferencedItems(refs);
  ASSERT_TRUE(ed.SetEditorText(rtf, 2));
  EXPECT_EQ(text(), L"1.*<iref id=\"1\"/> see  <spcref id=\"4\">pos. 4</spcref> end") << "the referenced item is marked";
  EXPECT_FALSE(ed.GetModify());
  EXPECT_TRUE(has(24 + 15, CFE_IMPRINT)) << "the link is marked again";
  KyrStringW plain;
  ASSERT_EQ(ed.GetEditorText(plain, 0), 1);
  EXPECT_EQ(plain, KyrStringW(L"1. see  <spcref id=\"4\">pos. 4</spcref> end")) << "reading removes the marks";
  KyrStringW none;
  EXPECT_EQ(ed.GetEditorText(none, 1), 0);
  EXPECT_FALSE(ed.SetEditorText(L"x", 3));
  ASSERT_TRUE(ed.SetEditorText(L"1. Steel\\P2. Paint", 1));
  EXPECT_EQ(text(), L"1. Steel\r2. Paint");
}

TEST_F(StreamsTest, StackedPairsReadBackAsWritten) {
  load(L"1. ");
  caret(3);
  ed.InsertStackedPair(L"+0.1", L"-0.2", false, L"20");
  EXPECT_EQ(text(), L"1. 20 +0.1-0.2");
  ed.SetSel(3, ed.GetTextLength());
  std::wstring lead, upper, lower;
  bool bar = true;
  ASSERT_EQ(ed.ReadStackedPair(lead, upper, lower, bar, true), 1);
  EXPECT_EQ(lead, L"20");
  EXPECT_EQ(upper, L"+0.1");
  EXPECT_EQ(lower, L"-0.2");
  EXPECT_FALSE(bar);
  EXPECT_EQ(sel(), std::make_pair(3L, long(ed.GetTextLength())));
  ed.SetSel(0, 2);
  EXPECT_EQ(ed.ReadStackedPair(lead, upper, lower, bar, true), 0);

  // Clipboard text and a search through the control.
  ed.SetSel(3, 5);
  ed.Copy();
  EXPECT_FALSE(ed.ClipboardLacksText());
  EXPECT_EQ(GetClipboardText(&ed).str(), L"20");
  CHARRANGE r{0, -1};
  EXPECT_EQ(ed.FindText(r, L"0.2", FR_DOWN), 11);
  EXPECT_EQ(r.cpMax, 14);
}

TEST_F(StreamsTest, OlderLinkPlacesTakeTheHandedInLinks) {
  load(L"1. a {#1} b {#2}");
  const COLORREF red = kReqRed;
  for (long p : {5L, 8L, 12L, 15L}) ed.SetEffects(p, p + 1, 0, 0, &red);
  ed.m_oldLinks.Add(TTLink{MakeIntId(4), L"pos. 4"});
  ed.m_oldLinks.Add(TTLink{kyrWorkID(), L"gone"});
  const int open = gpKyNotificator->getOpenCount();
  ed.RefreshPositionLinks();
  EXPECT_EQ(text(), L"1. a  <spcref id=\"4\">pos. 4</spcref>  b ");
  EXPECT_EQ(ed.m_oldLinks.GetSize(), 0);
  EXPECT_EQ(gpKyNotificator->getOpenCount(), open + 1);
  EXPECT_TRUE(ed.GetModify());
}

TEST_F(StreamsTest, PickersWithoutTheirModules) {
  wchar_t a[8] = L"keep", b[8] = L"keep", c[8] = L"keep";
  EXPECT_EQ(PickMaterial(a, b, c, 8, &ed), 0);
  EXPECT_STREQ(a, L"keep");
  ASSERT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes()[0], L"Techsymbols.dll can't be loaded.");
  EXPECT_EQ(LoadSpecFormat(0, nullptr), nullptr);
}
