// The upgrade driver on stored trees: refusals, a failing step rolled back whole, re-entry and the
// minor upgrade within the current version.
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyManagerSwap.h"
#include "project/upgrade/rfVersion.h"
#include "project_fixture.h"

using namespace Dererazavizire::Version;

namespace {
struct Messages : KyContextForwarder {
  Messages() : KyContextForwarder(kyrDefaultContext()) {}
  void ShowMessage(const wchar_t* text, int) override { said.push_back(text); }
  std::vector<std::wstring> said;
};

int g_step41 = 0;
HRESULT countStep41(IKyPrjNode*) {
  ++g_step41;
  return S_OK;
}
// Changes the tree, then fails.
HRESULT breakingStep(IKyPrjNode* root) {
  KyPrjNodeArray children;
  root->getChilds(children, nullptr);
  for (const MObjPtr<IKyPrjNode>& child : children) child->setProperty(L"Converted", kyPropsObject, KYRVariant(int32_t(1)));
  MObjPtr<IKyPrjNode> added;
  root->createChild(&added.p, L"Half");
  return E_FAIL;
}
HRESULT g_inner = E_UNEXPECTED;
HRESULT reenteringStep(IKyPrjNode* root) {
  MObjPtr<IKyPrjProject> project;
  root->getProject(&project.p);
  g_inner = UpgradeProject(project.p);
  return S_OK;
}

// Restores a replaced step when the test ends.
struct StepSwap {
  StepSwap(int32_t index, UpgradeFunc step) : i(index), old(SetUpgradeStep(index, step)) {}
  ~StepSwap() { SetUpgradeStep(i, old); }
  int32_t i;
  UpgradeFunc old;
};
}  // namespace

class UpgradeFixture : public ProjectFixture {
 protected:
  // A stored tree of the version with one node.
  MObjPtr<IKyPrjProject> stored(int32_t major, int32_t minor, bool withVersion = true) {
    MObjPtr<IKyPrjProject> host = openHost("u.kyprj");
    MObjPtr<IKyPrjNode> root, node;
    host->getRootNode(&root.p, L"CM", true);
    if (withVersion) {
      root->setProperty(PROP_VERSION_MAJOR, kyPropsObject, KYRVariant(major));
      root->setProperty(PROP_VERSION_MINOR, kyPropsObject, KYRVariant(minor));
    }
    root->createChild(&node.p, L"Item");
    node->setProperty(L"Name", kyPropsObject, KYRVariant(L"first"));
    EXPECT_EQ(S_OK, host->commit());
    return host;
  }
  Messages messages;
};

TEST_F(UpgradeFixture, ANewerTreeIsRefusedAndLeftAsItWas) {
  MObjPtr<IKyPrjProject> host = stored(42, 0);
  const std::string before = xml(host.p);
  KyManagerSwap<IKyContext> c(gpKyContext, &messages);
  EXPECT_EQ(E_FAIL, UpgradeProject(host.p));
  ASSERT_EQ(messages.said.size(), 1u);
  EXPECT_EQ(messages.said[0], L"Project for this document has been saved in a newer version of the product.");
  EXPECT_EQ(xml(host.p), before);
  EXPECT_EQ(ReadProjectVersionMajor(host.p), 42);
}

TEST_F(UpgradeFixture, AFailingStepRollsTheWholeUpgradeBack) {
  MObjPtr<IKyPrjProject> host = stored(39, 0);
  const std::string before = xml(host.p);
  StepSwap swap(40, breakingStep);
  KyManagerSwap<IKyContext> c(gpKyContext, &messages);
  EXPECT_EQ(E_FAIL, UpgradeProject(host.p));
  ASSERT_EQ(messages.said.size(), 1u);
  EXPECT_EQ(messages.said[0], L"Error while loading project version 39.0.");
  EXPECT_EQ(xml(host.p), before);
  // Nor does the file hold any of it.
  host = nullptr;
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> again = openHost("u.kyprj", kyPrjOpenExisting);
  EXPECT_EQ(xml(again.p), before);
  EXPECT_FALSE(IsInUpgrade());
}

TEST_F(UpgradeFixture, TheCurrentMajorRunsItsStepAgain) {
  MObjPtr<IKyPrjProject> host = stored(41, 1);
  StepSwap swap(41, countStep41);
  g_step41 = 0;
  EXPECT_EQ(S_OK, UpgradeProject(host.p));
  EXPECT_EQ(g_step41, 1);
  EXPECT_EQ(ReadProjectVersionMajor(host.p), 41);
  EXPECT_EQ(ReadProjectVersionMinor(host.p), 1);
}

TEST_F(UpgradeFixture, ASecondCallDuringAnUpgradeAnswersFalse) {
  MObjPtr<IKyPrjProject> host = stored(41, 0);
  StepSwap swap(41, reenteringStep);
  EXPECT_EQ(S_OK, UpgradeProject(host.p));
  EXPECT_EQ(g_inner, S_FALSE);
  EXPECT_EQ(ReadProjectVersionMinor(host.p), 1);
}

TEST_F(UpgradeFixture, OnlyAnEmptyRootIsStampedWithoutConversion) {
  {
    MObjPtr<IKyPrjProject> host = stored(0, 0, false);
    const std::string before = xml(host.p);
    KyManagerSwap<IKyContext> c(gpKyContext, &messages);
    EXPECT_EQ(E_FAIL, UpgradeProject(host.p));
    EXPECT_EQ(xml(host.p), before);
    EXPECT_EQ(messages.said.size(), 1u);
  }
  gpKyPrjManager->closeAll();
  MObjPtr<IKyPrjProject> empty = openHost("empty.kyprj");
  EXPECT_EQ(S_OK, UpgradeProject(empty.p));
  EXPECT_EQ(ReadProjectVersionMajor(empty.p), 41);
  EXPECT_EQ(ReadProjectVersionMinor(empty.p), 1);
  EXPECT_EQ(E_INVALIDARG, UpgradeProject(nullptr));
}

TEST_F(UpgradeFixture, TreesOfVersionOneOrTwoCannotBeUpgraded) {
  MObjPtr<IKyPrjProject> host = stored(1, 0);
  KyManagerSwap<IKyContext> c(gpKyContext, &messages);
  EXPECT_EQ(E_FAIL, UpgradeProject(host.p));
  ASSERT_EQ(messages.said.size(), 1u);
  EXPECT_EQ(messages.said[0], L"Error while loading project version 1.0.");
  EXPECT_EQ(ReadProjectVersionMajor(host.p), 1);
}

TEST_F(UpgradeFixture, CopyPropertyIfAny) {
  MObjPtr<IKyPrjProject> host = stored(41, 1);
  MObjPtr<IKyPrjNode> root, a, b;
  host->getRootNode(&root.p, L"CM", false);
  root->createChild(&a.p, L"A");
  root->createChild(&b.p, L"B");
  a->setProperty(L"massa", kyPropsObject, KYRVariant(1.5));
  EXPECT_EQ(S_FALSE, _copy_property_if_any(a.p, b.p, L"none"));
  EXPECT_EQ(S_OK, _copy_property_if_any(a.p, b.p, L"massa", L"Mass"));
  KYRVariant v;
  EXPECT_EQ(S_OK, b->getProperty(L"Mass", kyPropsObject, v));
}
