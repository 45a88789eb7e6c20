// Class names shared by several ids: the first registered answers, however many others join later.
#include "test_thing.h"

namespace {

TEST_F(DocumentsTest, ASharedClassNameAnswersTheFirstRegisteredId) {
  // Ids that sort, and hash, on either side of the first one.
  const IID later[] = {KYR_GUID("00000001-0000-4000-8000-00000000AAAA"), KYR_GUID("FFFFFFFF-0000-4000-8000-00000000BBBB"),
                       KYR_GUID("7A3C0F7A-0000-4000-8000-0000000000CC")};
  for (int i = 0; i < 40; ++i) {
    IID filler = KYR_GUID("5A000000-0000-4000-8000-000000000000");
    filler.Data1 += uint32_t(i);
    gpKyObjManager->registerClass(filler, CreateAnything<TestOther>, L"Filler", -1, L"Filler", 0, &m_module);
  }
  for (const IID& id : later) gpKyObjManager->registerClass(id, CreateAnything<TestOther>, L"Test thing", -1, L"TestThing", 0, &m_module);
  IID found{};
  ASSERT_EQ(gpKyObjManager->getClassIdByName(L"testthing", found), S_OK);
  EXPECT_TRUE(IsEqualIID(found, IID_TestThing));
  ASSERT_EQ(gpKyObjManager->getClassIdByName(L"Test thing", found), S_OK);
  EXPECT_TRUE(IsEqualIID(found, IID_TestThing));
  EXPECT_EQ(gpKyObjManager->getClassIdByName(L"NoSuchClass", found), E_INVALIDARG);
}

}  // namespace
