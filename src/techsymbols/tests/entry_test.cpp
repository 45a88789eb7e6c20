// The module's start and end: what KYRInit registers, in which order, and what is left after the end.
#include <gtest/gtest.h>

#include "axis/KyAxis.h"
#include "frame/TsModule.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyParamButtonEvent.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyJournal.h"
#include "kytyp/KyManagerSwap.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class EntryTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    KyJournal::instance().clear();
  }
  void TearDown() override {
    TechsymbolsUnInit();
    kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
    KyDocumentTest::TearDown();
  }
  static std::vector<std::wstring> captionLines() {
    std::vector<std::wstring> out;
    for (const std::wstring& line : KyJournal::instance().lines(L"objects"))
      if (line.rfind(L"registerPropertyCaption ", 0) == 0) out.push_back(line.substr(24));
    return out;
  }
};

TEST_F(EntryTest, RegistersCommandClassParameterSinkAndCaptionsInOrder) {
  const int sinks = gpKyContext->getSinkCount();
  TechsymbolsInit();
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"axis"));
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(IID_IKyAxis), KyrStringW(L"Axis"));
  const KyParamInfo* invert = gpKyDefParamManager->findParam(6244);
  ASSERT_TRUE(invert);
  EXPECT_EQ(invert->groupKey, L"6000");
  EXPECT_EQ(invert->caption, L"Invert oblique arrow");
  EXPECT_EQ(invert->kind, kyParamBool);
  EXPECT_EQ(invert->standardsMask, 2u);
  // The module's sink and the gradient's parameter sink.
  EXPECT_EQ(gpKyContext->getSinkCount(), sinks + 2);

  const std::vector<std::wstring> captions = captionLines();
  ASSERT_EQ(captions.size(), 68u);
  EXPECT_EQ(captions.front(), L"String1 = First string");
  EXPECT_EQ(captions[31], L"Width = Width");
  EXPECT_EQ(captions[41], L"SurfPar2 = First parameter");
  EXPECT_EQ(captions[42], L"SurfPar1 = Second parameter");
  EXPECT_EQ(captions[55], L"Width = Width");
  EXPECT_EQ(captions.back(), L"AlongClosedContour = Joint along closed contour");
  EXPECT_EQ(gpKyObjManager->getPropertyCaption(L"TRXScale"), KyrStringW(L"Coeff. of compression of TR item text"));
}

TEST_F(EntryTest, RefusedAxisCommandLeavesNoClassAndTheRestGoesOn) {
  // Another module took the name first.
  ASSERT_EQ(gpKyContext->registerCommand(kyrCmd([](void*) {}, L"axis", L"", 0)), 0);
  TechsymbolsInit();
  EXPECT_TRUE(gpKyObjManager->getClassDisplayName(IID_IKyAxis).IsEmpty());
  EXPECT_EQ(gpKyObjManager->createObject(IID_IKyAxis, 0), nullptr);
  EXPECT_EQ(captionLines().size(), 68u);
  gpKyContext->unregisterCommand(L"axis");
}

TEST_F(EntryTest, UnInitDetachesTheSinkAndTheUnloadLeavesNothingRegistered) {
  const int sinks = gpKyContext->getSinkCount();
  TechsymbolsInit();
  EXPECT_EQ(TechsymbolsUnInit(), S_OK);
  EXPECT_EQ(gpKyContext->getSinkCount(), sinks);
  // A second end finds no sink to detach and says so.
  EXPECT_EQ(TechsymbolsUnInit(), S_FALSE);
  // Commands, captions, the parameter and the class stay until the platform unloads the module.
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"axis"));
  kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
  EXPECT_FALSE(gpKyContext->isCommandRegistered(L"axis"));
  EXPECT_EQ(gpKyObjManager->createObject(IID_IKyAxis, 0), nullptr);
  EXPECT_TRUE(gpKyObjManager->getPropertyCaption(L"Width").IsEmpty());
  EXPECT_EQ(gpKyDefParamManager->findParam(6244), nullptr);
}

TEST_F(EntryTest, TheAttachedSinkKeepsTheCompressionOfRequirementItemsInBounds) {
  TechsymbolsInit();
  gpKyDefParamManager->AddParam(6245, L"6011", L"Coeff. of compression of TR item text", kyParamReal, KYRVariant(0.6), 0xFFF, 0);
  for (const auto& [set, stored] : {std::pair<double, double>{1.7, 1.0}, {0.05, 0.1}, {0.6, 0.6}}) {
    ASSERT_EQ(gpKyDefParamManager->setValue(KyParamRef(6245), KYRVariant(set), KYR_STD_CUSTOM), S_OK);
    KYRVariant value;
    gpKyDefParamManager->getValue(KyParamRef(6245), KYR_STD_CUSTOM, value);
    EXPECT_DOUBLE_EQ(value.GetAsDouble(), stored) << set;
  }
  gpKyDefParamManager->resetValue(KyParamRef(6245), KYR_STD_CUSTOM);
}

TEST_F(EntryTest, TheTableTemplateButtonsReachTheSink) {
  TechsymbolsInit();
  KYRVariant value(L"before");
  // Without the coordinate-system family's browser the button fails and the value stays.
  EXPECT_EQ(kyrPressParamButton(6290, value), E_FAIL);
  EXPECT_EQ(KyrStringW(value.GetAsStringPtr()), KyrStringW(L"before"));
  EXPECT_EQ(kyrPressParamButton(6245, value), S_OK);
}

TEST_F(EntryTest, ProductKindTwoSetsTheModuleFlag) {
  for (const auto& [kind, flag] : {std::pair<DWORD, bool>{2, true}, {1, false}, {0x2000, false}}) {
    kyrContextSetProduct(kind, kind == 0x2000 ? 0x2000 : 0);
    TechsymbolsInit();
    EXPECT_EQ(g_bTsProductKind2, flag) << kind;
    TechsymbolsUnInit();
    kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
  }
  kyrContextSetProduct(kyProductThisSystem, 0);
}

TEST(TsFactory, AnswersOutOfMemoryWithoutAnObject) {
  IKyObject* object = reinterpret_cast<IKyObject*>(1);
  struct Throws : IKyObject {
    Throws() { throw std::bad_alloc(); }
  };
  EXPECT_EQ(KyTsCreate<Throws>(&object), E_OUTOFMEMORY);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(KyTsCreate<CKyAxis>(nullptr), E_POINTER);
}
}  // namespace
