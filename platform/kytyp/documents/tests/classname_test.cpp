// Classes looked up by name: several classes may share one; the first registered answers.
#include "test_thing.h"

namespace {
HRESULT makeNothing(IKyObject** object) {
  if (object) *object = nullptr;
  return E_FAIL;
}

TEST_F(DocumentsTest, SharedClassNameAnswersTheFirstRegistered) {
  const IID first = KYR_GUID("7A3C0F7A-0000-4000-8000-0000000000A1");
  const IID later[] = {KYR_GUID("7A3C0F7A-0000-4000-8000-0000000000A2"), KYR_GUID("0A3C0F7A-0000-4000-8000-0000000000A3"),
                       KYR_GUID("FA3C0F7A-0000-4000-8000-0000000000A4")};
  ASSERT_EQ(gpKyObjManager->registerClass(first, makeNothing, L"Shared", -1, L"SharedName", 0, nullptr), S_OK);
  for (const IID& id : later) {
    ASSERT_EQ(gpKyObjManager->registerClass(id, makeNothing, nullptr, -1, L"SharedName", 0, nullptr), S_OK);
    IID found{};
    ASSERT_EQ(gpKyObjManager->getClassIdByName(L"sharedname", found), S_OK);
    EXPECT_TRUE(IsEqualIID(found, first));
  }
  IID byDisplay{};
  ASSERT_EQ(gpKyObjManager->getClassIdByName(L"Shared", byDisplay), S_OK);
  EXPECT_TRUE(IsEqualIID(byDisplay, first));
  for (const IID& id : later) gpKyObjManager->unregisterClass(id);
  gpKyObjManager->unregisterClass(first);
}
}  // namespace
