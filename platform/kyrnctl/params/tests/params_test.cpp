// The default-parameter tree: registration, the pre-seeded ids, user values through the settings
// store, unknown ids, the change notice and the withdrawal of a module's parameters.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "kytyp/IKyContext.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "KyDefParamManagerImpl.h"
#include "kytyp/KyJournal.h"
#include "kyrnctl/KyNotifyWindows.h"
#include "kyrnctl/KyrContextExport.h"
#include "kytyp/KyManagerSwap.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/KyrRuntime.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {

class ParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from settings without user values.
    IKyrSettingsStore* store = kyrGetSettingsStore();
    ASSERT_NE(store, nullptr);
    store->SelectSection(L"DefaultParams");
    for (const wchar_t* name : {L"30009", L"18300", L"9", L"1038", L"30006", L"9105"}) store->DeleteValue(name);
    store->Release();
  }

  KyDefParamManagerImpl m_manager;
  KyManagerSwap<IKyDefParamManager> m_swap{gpKyDefParamManager, &m_manager};
};

TEST_F(ParamsTest, PreseededIdsAnswerTheirValues) {
  struct Case {
    int32_t id;
    KYRVariant expected;
  } cases[] = {
      {1079, KYRVariant(int32_t(1))},      {9046, KYRVariant(0.0)},  {9047, KYRVariant(true)},
      {19588, KYRVariant(L"kyr_Axes")},    {20631, KYRVariant(L"")},  {23001, KYRVariant(int32_t(0))},
      {28080, KYRVariant(8.0)},            {4, KYRVariant(uint32_t(0xFE000000))},
  };
  for (const Case& c : cases) {
    KYRVariant value;
    ASSERT_EQ(KyGetParam(value, c.id), S_OK) << c.id;
    EXPECT_EQ(value, c.expected) << c.id;
  }
  // Template ids keep the eight bytes of a real, bit for bit.
  for (int32_t id : {30003, 30004, 30006, 30019}) {
    KYRVariant value;
    ASSERT_EQ(KyGetParam(value, id, KYR_STD_CUSTOM), S_OK);
    EXPECT_EQ(value.GetType(), KYRVariant::kInt64);
    EXPECT_EQ(std::bit_cast<double>(value.GetAsInt64()), double(id));
  }
  EXPECT_EQ(KyGetIntParam(12), 0xFFF);
  EXPECT_TRUE(KyGetBoolParam(1049));
  EXPECT_DOUBLE_EQ(KyGetRealParam(8000), 30.0);
  EXPECT_EQ(std::wstring(KyGetStringParam(28010).c_str()), L"Standard");
  EXPECT_DOUBLE_EQ(KyGetDefaultLeaderArrowSize(2.0), 6.0);
  ASSERT_NE(m_manager.findGroup(L"GNB_TRACE"), nullptr);
  EXPECT_EQ(m_manager.findGroup(L"GNB_TRACE")->parentKey, L"GNBALL");
}

TEST_F(ParamsTest, UnknownIdsFailOrAnswerEmptyWithAWarning) {
  const int32_t warnings = kyrWarningCounter;
  KYRVariant value(int32_t(77));
  EXPECT_LT(KyGetParam(value, 999999), 0);
  EXPECT_EQ(value, KYRVariant(int32_t(77)));  // left as given
  EXPECT_EQ(KyGetIntParam(999999), 0);
  EXPECT_EQ(KyGetRealParam(999999), 0.0);
  EXPECT_FALSE(KyGetBoolParam(999999));
  EXPECT_EQ(std::wstring(KyGetStringParam(999999).c_str()), L"");
  EXPECT_GE(kyrWarningCounter - warnings, 5);
  EXPECT_EQ(KySetParam(999999, KYRVariant(1.0)), E_INVALIDARG);
}

TEST_F(ParamsTest, ModulesRegisterGroupsParametersAndLists) {
  ASSERT_EQ(gpKyDefParamManager->AddGroup(L"17003", L"Slopes", 1, -1, -1, 0), S_OK);
  ASSERT_EQ(gpKyDefParamManager->AddSubGroup(L"17003", L"17004", L"Signs", 1, -1, 0), S_OK);
  ASSERT_EQ(gpKyDefParamManager->AddParam(18118, L"17004", L"Sign type", kyParamChoice, KYRVariant(int32_t(2)), 4095, 1),
            S_OK);
  ASSERT_EQ(gpKyDefParamManager->AddParam(18300, L"17003", L"Show dialog before insert", kyParamBool, KYRVariant(true), 4095, 0),
            S_OK);
  KYRVariant choices;
  for (const wchar_t* text : {L"a", L"b", L"c", L"d"}) choices.Add(KYRVariant(text));
  EXPECT_EQ(m_manager.SetParamList(KyParamRef(18118), choices), S_OK);
  EXPECT_EQ(m_manager.SetParamList(KyParamRef(18119), choices), E_INVALIDARG);

  const KyParamInfo* info = m_manager.findParam(18118);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->choices.GetSize(), 4);
  EXPECT_EQ(info->kind, kyParamChoice);
  EXPECT_EQ(m_manager.findGroup(L"17004")->parentKey, L"17003");
  EXPECT_EQ(m_manager.getGroupParams(L"17003"), std::vector<int32_t>{18300});
  EXPECT_EQ(KyGetIntParam(18118), 2);
  EXPECT_TRUE(KyGetBoolParam(18300));

  // An unknown group is made on the way rather than losing the parameter.
  EXPECT_EQ(gpKyDefParamManager->AddParam(18400, L"nowhere", L"x", kyParamReal, KYRVariant(1.5), 4095, 1), S_OK);
  EXPECT_NE(m_manager.findGroup(L"nowhere"), nullptr);
}

TEST_F(ParamsTest, UserValuesGoThroughTheSettingsStore) {
  ASSERT_EQ(KySetParam(30009, KYRVariant(5.25)), S_OK);
  ASSERT_EQ(KySetParam(9, KYRVariant(L"/data/lib.db")), S_OK);
  ASSERT_EQ(KySetParam(1038, KYRVariant(int32_t(1))), S_OK);  // converted to the parameter's kind
  ASSERT_EQ(KySetParam(30006, KYRVariant(std::bit_cast<int64_t>(123.5))), S_OK);
  EXPECT_EQ(KySetParam(30009, KYRVariant(L"not a number")), E_INVALIDARG);
  EXPECT_EQ(KySetParam(30009, KYRVariant(std::nan(""))), E_INVALIDARG);

  // A fresh manager reads them back from the file.
  kyrResetSettingsStore();
  KyDefParamManagerImpl fresh;
  KyManagerSwap<IKyDefParamManager> swap(gpKyDefParamManager, &fresh);
  EXPECT_DOUBLE_EQ(KyGetRealParam(30009), 5.25);
  EXPECT_EQ(std::wstring(KyGetStringParam(9).c_str()), L"/data/lib.db");
  KYRVariant value;
  ASSERT_EQ(KyGetParam(value, 1038), S_OK);
  EXPECT_EQ(value, KYRVariant(true));
  ASSERT_EQ(KyGetParam(value, 30006), S_OK);
  EXPECT_EQ(std::bit_cast<double>(value.GetAsInt64()), 123.5);

  EXPECT_EQ(fresh.resetValue(KyParamRef(30009), KYR_STD_CUSTOM), S_OK);
  EXPECT_DOUBLE_EQ(KyGetRealParam(30009), 3.5);
}

class ParamSink : public IKyEventsSink {
 public:
  int id = 0;
  KYRVariant value;
  HRESULT onDefaultParamChanged(void*, const void* key, const KYRVariant* v) override {
    id = static_cast<const KyParamRef*>(key)->id;
    value = *v;
    return S_OK;
  }
};

TEST_F(ParamsTest, ChangesReachTheSinks) {
  ParamSink sink;
  ASSERT_EQ(gpKyContext->AttachEventsSink(&sink, 0, nullptr), S_OK);
  EXPECT_EQ(KySetParam(30009, KYRVariant(int32_t(4))), S_OK);
  gpKyContext->DetachEventsSink(&sink, 0);
  EXPECT_EQ(sink.id, 30009);
  EXPECT_EQ(sink.value, KYRVariant(4.0));
}

TEST_F(ParamsTest, WithdrawingAModuleRestoresThePreseededDefault) {
  // The rectangle registers its own default over the platform's pre-seeded one.
  ASSERT_EQ(gpKyDefParamManager->AddGroup(L"19048", L"Rectangle", 0, -1, -1, 0), S_FALSE);
  ASSERT_EQ(gpKyDefParamManager->AddParam(20631, L"19048", L"Layer", kyParamLayer, KYRVariant(L"Rect"), 4095, 1), S_OK);
  ASSERT_EQ(gpKyDefParamManager->AddParam(20700, L"19048", L"Own", kyParamReal, KYRVariant(2.0), 4095, 1), S_OK);
  EXPECT_EQ(std::wstring(KyGetStringParam(20631).c_str()), L"Rect");
  // The module's unload withdraws its parameters with its other registrations.
  kyrContextWithdrawModule(kyrModuleToken(0));
  EXPECT_EQ(std::wstring(KyGetStringParam(20631).c_str()), L"");
  EXPECT_EQ(m_manager.findParam(20700), nullptr);
  EXPECT_NE(m_manager.findGroup(L"19048"), nullptr);  // the platform's group stays
}

TEST_F(ParamsTest, NotificationWindows) {
  MObjPtr<IKyWindow> link(NW_SysLink(L"See <A>the plates</A> again"), false);
  EXPECT_EQ(std::wstring(link->getText().c_str()), L"See the plates again");
  const kyrWorkID id(KYR_GUID("00000001-0000-0000-0000-000000000009"));
  MObjPtr<IKyWindow> button(NW_EditObjectButton(id), false);
  EXPECT_EQ(button->getObjectId(), id);
}

TEST_F(ParamsTest, DialogIsRecordedAndTheContextIsExported) {
  EXPECT_EQ(KyOpenParamDialog(nullptr, L"no such group"), S_OK);
  EXPECT_TRUE(KyJournal::instance().contains(L"params", L"OpenParamDialog no such group"));
  ASSERT_EQ(KYR_GetContext(), gpKyContext);
  EXPECT_EQ(KYR_GetContext()->getProductKind(), 2u);
}

}  // namespace
