// The part-script cache: one library look-up per part id, compiled code kept, failed ids remembered,
// everything asked again after the library changed or the cache was reset.
#include "PartFixture.h"
#include "kytyp/KyJournal.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrStandardsDatabase.h"

namespace {

// Look-ups of the library since the journal was cleared.
size_t lookups() { return KyJournal::instance().lines(L"standards").size(); }

}  // namespace

TEST_F(PartLibraryTest, TheLibraryIsAskedOncePerPartId) {
  KyJournal::instance().clear();
  casheHdr script;
  ASSERT_TRUE(gCacheManager.GetScript(script, kPlateId));
  EXPECT_EQ(script.m_strName, KyrStringW(L"Test plate"));
  EXPECT_NE(std::wstring(script.m_strScript.c_str()).find(L"ActHeader"), std::wstring::npos);
  EXPECT_TRUE(gCacheManager.GetScript(script, kPlateId));
  EXPECT_EQ(lookups(), 1u);

  // Unknown ids are asked once, then refused from memory.
  EXPECT_FALSE(gCacheManager.GetScript(script, kMissingId));
  EXPECT_FALSE(gCacheManager.GetScript(script, kMissingId));
  EXPECT_EQ(lookups(), 2u);

  gCacheManager.ResetCache();
  EXPECT_TRUE(gCacheManager.GetScript(script, kPlateId));
  EXPECT_FALSE(gCacheManager.GetScript(script, kMissingId));
  EXPECT_EQ(lookups(), 4u);

  // The library's change notice (a new file was read) empties the cache as well.
  gCacheManager.Attach();
  kyrStandardsDatabaseChanged();
  gCacheManager.Detach();
  EXPECT_TRUE(gCacheManager.GetScript(script, kPlateId));
  EXPECT_EQ(lookups(), 5u);
  // So does a new path of the library (default parameter 9).
  const int32_t path = 9;
  const KYRVariant value(L"other.db");
  gCacheManager.onDefaultParamChanged(nullptr, &path, &value);
  EXPECT_TRUE(gCacheManager.GetScript(script, kPlateId));
  EXPECT_EQ(lookups(), 6u);
}

TEST(PartScriptCache, PlatformEvents) {
  gLibraryReady = false;
  gCacheManager.onNotify(4, 0, 0);
  EXPECT_TRUE(gLibraryReady);
  const int32_t jointC = 14201;
  const KYRVariant value(3.0);
  gCacheManager.onDefaultParamChanged(nullptr, &jointC, &value);
  EXPECT_EQ(CMAnalyzer::GetGlobal(L"gSimpleJointC").m_Num, 1.5);
  EXPECT_EQ(gCacheManager.priority(), 2);
}

TEST_F(PartLibraryTest, FieldsSortIntoViewsAndDimensionViews) {
  casheHdr script;
  ASSERT_TRUE(gCacheManager.GetScript(script, kPlateId));
  ASSERT_EQ(script.m_views.GetSize(), 2);  // "Header" and the shown view; the hidden view is dropped
  EXPECT_EQ(script.m_views[0].m_strName, KyrStringW(L"Header"));
  EXPECT_EQ(script.m_views[1].m_strName, KyrStringW(L"Front"));
  EXPECT_EQ(script.m_views[1].m_nFieldFlags, 0xA0100);
  EXPECT_EQ(script.m_views[1].m_fieldId.ToString(), KyrStringW(L"{6A6B0000-0000-0000-0000-000000000002}"));
  ASSERT_EQ(script.m_dimViews.GetSize(), 1);
  EXPECT_EQ(script.m_dimViews[0].m_strValue, KyrStringW(L"dims"));

  // An item without a script is cached with an empty one.
  ASSERT_TRUE(gCacheManager.GetScript(script, kNoScriptId));
  EXPECT_TRUE(script.m_strScript.IsEmpty());
}

TEST_F(PartLibraryTest, TheHeaderRunKeepsItsCompiledCode) {
  CKYRObject part(0);
  part.m_rPartId = kPlateId;
  CMNTAnalyzer first;
  ASSERT_TRUE(first.LoadObject(&part, false));
  const int32_t compiled = first.LoadedScript().m_byteCode.GetSize();
  EXPECT_GT(compiled, 0);
  casheHdr cached;
  ASSERT_TRUE(gCacheManager.GetScript(cached, kPlateId));
  EXPECT_EQ(cached.m_byteCode.GetSize(), compiled);

  KyJournal::instance().clear();
  CMNTAnalyzer second;
  ASSERT_TRUE(second.LoadObject(&part, false));
  EXPECT_FALSE(second.ByteCodeChanged());
  EXPECT_EQ(second.LoadedScript().m_byteCode.GetSize(), compiled);
  EXPECT_EQ(KyJournal::instance().lines(L"standards").size(), 0u);
}

TEST_F(PartLibraryTest, APartWithoutScriptStillShowsItsValues) {
  CKYRObject part(0);
  part.m_rPartId = kMissingId;
  part.m_params.m_values.Add(NamedParserVal(L"k", ParserVal(4.0)));
  CMNTAnalyzer a;
  EXPECT_FALSE(a.LoadObject(&part, false));
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"k"), 4);
  EXPECT_TRUE(a.InstalledScript().IsEmpty());
}

TEST_F(PartLibraryTest, RowsAreReadOnceAndDroppedEverySixthCommand) {
  const rowParams* row = gCacheManager.FindRowParams(kPlateId, 1, 9);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_prefix, KyrStringW(L"Sizes."));
  EXPECT_EQ(row->m_params[2].m_Val.m_Str, KyrStringW(L"P36"));
  EXPECT_EQ(row->m_params[0].m_Val.m_ValType, KYRNUM);
  EXPECT_EQ(gCacheManager.FindRowParams(kPlateId, 1, 42), nullptr);
  EXPECT_EQ(gCacheManager.FindRowParams(kPlateId, 7, 0), nullptr);

  KyJournal::instance().clear();
  for (int i = 0; i < 5; ++i) gCacheManager.OnCommandStarted();
  EXPECT_NE(gCacheManager.FindRowParams(kPlateId, 1, 9), nullptr);
  EXPECT_EQ(KyJournal::instance().lines(L"standards").size(), 0u);
  gCacheManager.OnCommandStarted();
  EXPECT_NE(gCacheManager.FindRowParams(kPlateId, 1, 9), nullptr);
  EXPECT_EQ(KyJournal::instance().lines(L"standards").size(), 1u);
}

TEST_F(PartLibraryTest, CaptionsComeFromTheCommentVariables) {
  CKYRObject part(0);
  part.m_rPartId = kPlateId;
  EXPECT_EQ(gCacheManager.GetParamCaption(part, L"massa"), KyrStringW(L"mass"));
  EXPECT_EQ(gCacheManager.GetParamCaption(part, L"L"), KyrStringW(L"Length"));
  EXPECT_EQ(gCacheManager.GetParamCaption(part, L"H"), KyrStringW(L"Height"));
  EXPECT_EQ(gCacheManager.GetParamCaption(part, L"H2"), KyrStringW(L"Height2"));
  EXPECT_EQ(gCacheManager.GetParamCaption(part, L"d2"), KyrStringW(L"hidden"));
  EXPECT_EQ(gCacheManager.GetParamCaption(part, L"zz"), KyrStringW(L"zz"));
}

TEST_F(PartLibraryTest, TheLibraryBrowserIsTheStandardsDatabase) {
  IDBBrowser* library = gpKyContext->getLibraryBrowser();
  IDBBrowser* database = gpKyContext->GetDBBrowser();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library, database);
  library->Release();
  database->Release();
}
