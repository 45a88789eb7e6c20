// The requirements block: its record of version 1.5 and the older records it still reads, the
// packed position ids of its links, and its text, link and piece operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bindings/PositionIds.h"
#include "block/TText.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyJournal.h"
#include "testsupport/KyDocumentTest.h"

namespace {
MObjPtr<IKyrStream> newStream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

// One block as a record of an older minor version stores it, in the field order of that version.
struct OldRecord {
  WORD major = 1, minor = 0;
  const wchar_t* text = L"{\\rtf1 old}";
  std::vector<TTLink> links;
  int linkForm = -1;  // -1: the form the id asks for
  double height = 0.0;
  int oblique = -1;
  const wchar_t* header = L"";
  double headerGap = 0.0;
  kyrWorkID format;

  void write(IKyrStream* s) const {
    s->putVersion(major, minor, 0);
    s->putString(text);
    s->putDword(0);  // kind
    s->putDword(1);  // placement
    s->putDword(DWORD(links.size()));
    for (const TTLink& l : links) {
      const int form = linkForm >= 0 ? linkForm : IntFromId(l.id) != -1 ? 1 : 0;
      s->putDword(DWORD(form));
      if (form == 1) s->putDword(DWORD(IntFromId(l.id)));
      else s->putWorkID(l.id, -1);
      s->putString(l.text);
    }
    s->putDword(1);
    s->putPoint({10, 40, 0});
    s->putPoint({90, 5, 0});
    s->putDword(2);
    s->putDword(1);
    s->putString(L"piece");
    s->putDouble(height);
    s->putDword(0);
    s->putDword(0);
    s->putDouble(0.0);
    s->putDouble(0.0);
    s->putDword(DWORD(oblique));
    s->putDword(1);
    s->putMatrix(KyGeMatrix3d());
    if (minor >= 2) {
      s->putWorkID(format, -1);
      s->putBoundBlock(_kyrBoundBlock());
    }
    if (minor >= 4) {
      s->putString(header);
      s->putDouble(headerGap);
    }
    s->writeVersionBlockEnd();
  }
};

class TTextTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    ASSERT_EQ(RegisterTTextClass(), S_OK);
  }
  void TearDown() override {
    UnregisterTTextClass();
    KyDocumentTest::TearDown();
  }
  CKyTText* block() {
    IKyObject* o = make(IID_IKyTText);
    void* impl = nullptr;
    if (!o || FAILED(o->QueryInterface(CLSID_CKyTText, &impl))) return nullptr;
    auto* t = static_cast<CKyTText*>(impl);
    t->Release();
    return t;
  }
  static MObjPtr<IKyrStream> written(CKyTText& t) {
    MObjPtr<IKyrStream> s = newStream();
    EXPECT_EQ(t.onWrite(s), S_OK);
    s->seekStart();
    return s;
  }
  static MObjPtr<IKyrStream> old(const OldRecord& r) {
    MObjPtr<IKyrStream> s = newStream();
    r.write(s);
    s->seekStart();
    return s;
  }
};
}  // namespace

TEST(PositionIds, PackAndUnpack) {
  EXPECT_EQ(IntFromId(MakeIntId(7)), 7);
  EXPECT_EQ(IntFromId(MakeIntId(0)), 0);
  EXPECT_EQ(IntFromId(kyrWorkID()), -1);
  EXPECT_EQ(IntFromId(kyrWorkID(IID_IKyTText)), -1);
  EXPECT_EQ(MakeIntId(7).m_lFlag, -1);
  EXPECT_EQ(MakeIntId(7).GetGUID(), KYR_GUID("00000007-AAAA-AAAA-AAAA-AAAAAAAAAAAA"));
}

TEST_F(TTextTest, EveryFieldSurvivesTheRecord) {
  CKyTText* a = block();
  ASSERT_TRUE(a);
  TTLinkArray links;
  links.Add(TTLink{MakeIntId(12), L"pos. 12"});
  links.Add(TTLink{kyrWorkID(KYR_GUID("12345678-1234-1234-1234-123456789ABC")), L"A-A"});
  a->SetTextWithLinks(L"{\\rtf1 Техническое}", links);
  a->SetKind(TD);
  a->SetPlacement(Corner);
  a->SetOption(0);
  a->SetTextHeight(3.5);
  a->SetTextOblique(15);
  a->AddRegion({0, 50, 0}, {80, 0, 0}, 1, 1);
  a->m_fragments.InsertAt(0, KyrStringW(L"header piece"));
  a->m_headerIndex = 0;
  a->m_hasHeader = 1;
  a->m_headerGap = 2.5;
  a->m_reserved1 = 3;
  a->m_reserved4 = 4.5;
  KyGeMatrix3d m;
  m.setToTranslation({1, 2, 0});
  a->m_matrix = m;
  a->m_formatLink = kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000001"));

  MObjPtr<IKyrStream> s = written(*a);
  // The packed id is written in its integer form.
  WORD major = 0, minor = 0;
  ASSERT_EQ(s->getVersion(major, &minor), S_OK);
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 5);
  KyrStringW text;
  int32_t v = 0;
  s->getString(text);
  s->getDword(v);
  s->getDword(v);
  s->getDword(v);
  EXPECT_EQ(v, 2);
  s->getDword(v);
  EXPECT_EQ(v, 1);
  s->getDword(v);
  EXPECT_EQ(v, 12);
  s->seekStart();

  CKyTText* b = block();
  ASSERT_EQ(b->onRead(s), S_OK);
  EXPECT_EQ(b->m_text, a->m_text);
  EXPECT_EQ(b->m_links, a->m_links);
  EXPECT_EQ(IntFromId(b->m_links[0].id), 12);
  EXPECT_EQ(b->m_kind, TD);
  EXPECT_EQ(b->m_placement, Corner);
  EXPECT_EQ(b->m_option, 0);
  EXPECT_EQ(b->m_regions, a->m_regions);
  EXPECT_EQ(b->m_regions[0].anchor, 0);
  ASSERT_EQ(b->GetFragmentCount(), a->GetFragmentCount());
  for (int i = 0; i < a->GetFragmentCount(); ++i) EXPECT_EQ(b->GetFragment(i), a->GetFragment(i));
  EXPECT_EQ(b->m_headerIndex, 0);
  EXPECT_EQ(b->m_hasHeader, 1);
  EXPECT_EQ(b->m_headerGap, 2.5);
  EXPECT_EQ(b->m_reserved1, 3);
  EXPECT_EQ(b->m_reserved4, 4.5);
  EXPECT_EQ(b->m_oldTextHeight, 3.5);
  EXPECT_EQ(b->m_oldOblique, 15);
  EXPECT_TRUE(b->m_matrix == m);
  EXPECT_EQ(b->m_formatLink.GetGUID(), a->m_formatLink.GetGUID());
  // The styles travel with the parameter set, not with the record.
  EXPECT_EQ(b->m_dirty, 0);
}

TEST_F(TTextTest, OlderRecordsConvertAsTheirVersionsSay) {
  {
    // 1.0 with no height and no oblique leaves the parameters alone.
    CKyTText* t = block();
    t->SetTextHeight(7.0);
    t->SetTextOblique(5);
    OldRecord r;
    ASSERT_EQ(t->onRead(old(r)), S_OK);
    EXPECT_EQ(t->GetTextHeight(), 7.0);
    EXPECT_EQ(t->GetTextOblique(), 5);
    EXPECT_EQ(t->m_headerIndex, -1);
    EXPECT_TRUE(t->m_formatLink.IsNull());
  }
  {
    CKyTText* t = block();
    OldRecord r;
    r.height = 5.0;
    r.oblique = 15;
    ASSERT_EQ(t->onRead(old(r)), S_OK);
    EXPECT_EQ(t->GetTextHeight(), 5.0);
    EXPECT_EQ(t->GetTextOblique(), 15);
  }
  {
    // 1.2 reads the format link and still applies the old styles; 1.4 no longer does.
    CKyTText* t = block();
    OldRecord r;
    r.minor = 2;
    r.height = 4.0;
    r.format = kyrWorkID(KYR_GUID("AAAAAAAA-0000-0000-0000-000000000002"));
    ASSERT_EQ(t->onRead(old(r)), S_OK);
    EXPECT_EQ(t->GetTextHeight(), 4.0);
    EXPECT_EQ(t->m_formatLink.GetGUID(), r.format.GetGUID());
  }
  {
    CKyTText* t = block();
    t->SetTextHeight(2.0);
    OldRecord r;
    r.minor = 4;
    r.height = 9.0;
    r.header = L"{\\rtf1 TECHNICAL}";
    r.headerGap = 1.25;
    ASSERT_EQ(t->onRead(old(r)), S_OK);
    EXPECT_EQ(t->GetTextHeight(), 2.0);
    ASSERT_EQ(t->GetFragmentCount(), 2);
    EXPECT_EQ(t->GetFragment(0), KyrStringW(L"{\\rtf1 TECHNICAL}"));
    EXPECT_EQ(t->GetFragment(1), KyrStringW(L"piece"));
    EXPECT_EQ(t->m_headerIndex, 0);
    EXPECT_EQ(t->m_hasHeader, 1);
    EXPECT_EQ(t->m_headerGap, 1.25);
  }
  {
    CKyTText* t = block();
    OldRecord r;
    r.minor = 4;
    ASSERT_EQ(t->onRead(old(r)), S_OK);
    EXPECT_EQ(t->GetFragmentCount(), 1);
    EXPECT_EQ(t->m_headerIndex, -1);
    EXPECT_EQ(t->m_hasHeader, 0);
  }
}

TEST_F(TTextTest, RefusedRecords) {
  {
    CKyTText* t = block();
    OldRecord r;
    r.links = {TTLink{MakeIntId(3), L"pos. 3"}};
    r.linkForm = 2;
    EXPECT_EQ(t->onRead(old(r)), KYR_E_NEWER_VERSION);
    EXPECT_EQ(t->m_text, KyrStringW(r.text)) << "fields before the bad link stay";
  }
  {
    CKyTText* t = block();
    OldRecord r;
    r.major = 2;
    KyJournal::instance().clear();
    EXPECT_EQ(t->onRead(old(r)), KYR_E_NEWER_VERSION);
    EXPECT_TRUE(t->m_text.IsEmpty()) << "the block keeps its defaults";
    EXPECT_EQ(t->m_oldOblique, -1);
    bool reported = false;
    for (const KyJournalEntry& e : KyJournal::instance().entries())
      reported = reported || (e.text.find(L"Technical conditions") != std::wstring::npos &&
                              e.text.find(L"(2.0)") != std::wstring::npos);
    EXPECT_TRUE(reported);
  }
  {
    // A record cut short fails, never reads past its end.
    CKyTText* a = block();
    a->SetText(L"abc", 0);
    MObjPtr<IKyrStream> s = written(*a);
    MObjPtr<IKyrStream> cut = newStream();
    cut->setBuffer(s->buffer(), s->size() / 2);
    cut->seekStart();
    EXPECT_TRUE(FAILED(block()->onRead(cut)));
  }
}

TEST_F(TTextTest, TextLinksAndPieces) {
  CKyTText* t = block();
  TTLinkArray links;
  links.Add(TTLink{MakeIntId(1), L"pos. 1"});
  EXPECT_EQ(t->SetTextWithLinks(L"x", links), 1);
  TTLinkArray out;
  EXPECT_EQ(t->GetLinks(out), 1);
  EXPECT_EQ(out, links);
  t->SetText(L"y", 0);
  EXPECT_EQ(t->GetLinks(out), 0);
  EXPECT_EQ(out.GetSize(), 0);
  EXPECT_TRUE(t->GetFragment(-1).IsEmpty());
  EXPECT_TRUE(t->GetFragment(t->GetFragmentCount()).IsEmpty());
  KyGePoint3d lt, rb;
  EXPECT_EQ(t->GetRegion(0, lt, rb), 0);
  // A height too small to be one is never stored (the platform's reset 6056 is called instead).
  t->SetTextHeight(3.0);
  t->SetTextHeight(0.00001);
  EXPECT_EQ(t->GetTextHeight(), 3.0);
  EXPECT_STREQ(TTextCaption(TD), L"Technical parameters");
  EXPECT_STREQ(TTextCaption(TTNew), L"Technical conditions");
}

// The drawing the module's kyrcad test opens: a requirements block with a position link and a view
// link in two columns, and a parameters block.
TEST_F(TTextTest, SavesTheDemoDrawing) {
  CKyTText* tt = block();
  TTLinkArray links;
  links.Add(TTLink{MakeIntId(4), L"pos. 4"});
  links.Add(TTLink{kyrWorkID(KYR_GUID("12345678-1234-1234-1234-123456789ABC")), L"A-A"});
  tt->SetTextWithLinks(L"{\\rtf1\\ansi 1. Сталь 45 <spcref id=\"4\">pos. 4</spcref>\\par 2. View A-A}", links);
  tt->SetTextHeight(3.5);
  tt->AddRegion({0, 60, 0}, {90, 0, 0}, 0, 0);
  tt->AddRegion({100, 60, 0}, {185, 0, 0}, 0, 1);
  CKyTText* td = block();
  td->SetKind(TD);
  td->SetText(L"{\\rtf1 1. Mass 12 kg}", 0);
  td->AddRegion({0, 120, 0}, {90, 70, 0}, 1, 1);
  const std::vector<IKyObject*> objects = saveAndReopen();
  ASSERT_EQ(objects.size(), 2u);
  const std::string path = REQEDITOR_DEMO_DRAWING;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(m_doc->save(kyrUtf8ToWide(path).c_str()), S_OK);
}

// The fuzz corpus holds a record of each version the reader takes; each reads whole.
TEST_F(TTextTest, FuzzCorpusRecordsRead) {
  const std::string folder = REQEDITOR_FUZZ_CORPUS;
  auto seed = [&](const char* name, IKyrStream* s) {
    const std::string path = folder + "/" + name;
    if (!std::filesystem::exists(path)) {
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(s->buffer()), std::streamsize(s->size()));
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MObjPtr<IKyrStream> r = newStream();
    r->setBuffer(bytes.data(), int64_t(bytes.size()));
    r->seekStart();
    EXPECT_EQ(block()->onRead(r), S_OK) << name;
  };
  for (WORD minor : {0, 1, 2, 4}) {
    OldRecord r;
    r.minor = minor;
    r.links = {TTLink{MakeIntId(2), L"pos. 2"}};
    r.header = L"head";
    seed(("seed_v1_" + std::to_string(minor)).c_str(), old(r));
  }
  CKyTText* a = block();
  a->SetText(L"{\\rtf1 1. text <spcref id=\"3\">pos. 3</spcref>}", 0);
  a->AddRegion({0, 10, 0}, {10, 0, 0}, 0, 1);
  seed("seed_v1_5", written(*a));
}

TEST_F(TTextTest, AHostTextOfVersionOneOneIsNeverLost) {
  CKyTText* t = block();
  OldRecord r;
  r.minor = 1;
  r.text = L"1. Steel\\P2. Paint";
  ASSERT_EQ(t->onRead(old(r)), S_OK);
  EXPECT_EQ(t->m_dirty, 1);
  EXPECT_FALSE(t->GetText().IsEmpty());
}
