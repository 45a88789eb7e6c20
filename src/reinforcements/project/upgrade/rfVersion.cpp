#include "project/upgrade/rfVersion.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_resources.h"
#include "module/rfResources.h"
#include "project/storage/rfProjectStorage.h"

namespace Dererazavizire {
namespace Version {

namespace {
bool s_bInUpgrade = false;

HRESULT answerFalse(IKyPrjNode*) { return S_FALSE; }
// Trees of major version 1 or 2 cannot be upgraded.
HRESULT refuseOldTree(IKyPrjNode*) { return E_FAIL; }

// Steps whose conversions are not part of this build answer S_FALSE: they find nothing of theirs.
UpgradeFunc s_steps[kUpgradeSteps] = {
    answerFalse, answerFalse, refuseOldTree, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse,
    answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse,
    answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse,
    answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse,
    answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse, answerFalse,
    answerFalse, answerFalse,
};

void registerStrings() {
  static bool done = false;
  if (done) return;
  done = true;
  kyUiRegisterStrings(
      kRFModule,
      {{IDS_RF_NEWER_PROJECT, KyUiText(L"Project for this document has been saved in a newer version of the product.",
                                       L"Проект, связанный с данным документом, был сохранен в более новой версии программы.")},
       {IDS_RF_UPGRADE_FAILED,
        KyUiText(L"Error while loading project version %s.", L"Ошибка при загрузке проекта версии %s.")}});
}

void showMessage(const KyrStringW& text) {
  if (gpKyContext) gpKyContext->ShowMessage(text.c_str(), 0);
}

int32_t readVersion(IKyPrjProject* project, const wchar_t* name, bool warn) {
  if (!project) return 0;
  MObjPtr<IKyPrjNode> root;
  project->getRootNode(&root.p, kRFRootNodeType, false);
  if (!root) return 0;
  KYRVariant value;
  const HRESULT hr = root->getProperty(name, kyPropsObject, value);
  if (FAILED(hr)) {
    if (warn) KYR_TRACE_W(hr, L"The project has no readable cm_version");
    return 0;
  }
  return value.GetType() == KYRVariant::kInt ? value.GetAsInt() : 0;
}

// The driver's flag and the manager's busy count, undone on every way out.
struct UpgradeScope {
  UpgradeScope() { s_bInUpgrade = true; }
  ~UpgradeScope() { s_bInUpgrade = false; }
};
}  // namespace

int32_t ReadProjectVersionMajor(IKyPrjProject* project) { return readVersion(project, PROP_VERSION_MAJOR, true); }
int32_t ReadProjectVersionMinor(IKyPrjProject* project) { return readVersion(project, PROP_VERSION_MINOR, false); }

void WriteProjectVersion(IKyPrjProject* project) {
  MObjPtr<IKyPrjNode> root;
  if (project) project->getRootNode(&root.p, kRFRootNodeType, true);
  if (!root) {
    KYR_TRACE_E(E_FAIL, L"No root to stamp the version on");
    return;
  }
  LOGERR2(root->setProperty(PROP_VERSION_MAJOR, kyPropsObject, KYRVariant(CM_VERSION_MAJOR)));
  LOGERR2(root->setProperty(PROP_VERSION_MINOR, kyPropsObject, KYRVariant(CM_VERSION_MINOR)));
}

HRESULT _copy_property_if_any(IKyPrjNode* source, IKyPrjNode* target, const wchar_t* name, const wchar_t* newName) {
  RETERRIF(!source || !target || !name, E_INVALIDARG);
  KYRVariant value;
  if (FAILED(source->getProperty(name, kyPropsObject, value))) return S_FALSE;
  return target->setProperty(newName ? newName : name, kyPropsObject, value);
}

UpgradeFunc GetUpgradeStep(int32_t index) {
  return index >= 0 && index < kUpgradeSteps ? s_steps[index] : nullptr;
}

UpgradeFunc SetUpgradeStep(int32_t index, UpgradeFunc step) {
  if (index < 0 || index >= kUpgradeSteps) return nullptr;
  UpgradeFunc old = s_steps[index];
  s_steps[index] = step ? step : answerFalse;
  return old;
}

bool IsInUpgrade() { return s_bInUpgrade; }

HRESULT UpgradeProject(IKyPrjProject* project) {
  if (s_bInUpgrade) {
    KYR_TRACE_W(S_FALSE, L"An upgrade is already running");
    return S_FALSE;
  }
  UpgradeScope scope;
  RETERRIF(!project, E_INVALIDARG);
  registerStrings();
  // The upgrade is one transaction of the project database: what was pending before is committed
  // first, so that a failing step can roll back exactly the upgrade's own changes.
  LOGERR2(project->commit());
  MObjPtr<IKyPrjNode> root;
  const bool hadRoot = project->findRootNode(&root.p, kRFRootNodeType) == S_OK && root;
  if (!hadRoot) project->getRootNode(&root.p, kRFRootNodeType, true);
  RETERRIF(!root, E_FAIL);
  const int32_t major = ReadProjectVersionMajor(project);
  if (major == 0) {
    // Only an empty tree may be stamped without conversion: a tree that holds nodes but lost its
    // version cannot be told apart from a very old one.
    KyPrjNodeArray children;
    root->getChilds(children, nullptr);
    if (!children.IsEmpty()) {
      KyrStringW text;
      text.Format(RFLoadString(IDS_RF_UPGRADE_FAILED).c_str(), L"0.0");
      showMessage(text);
      return E_FAIL;
    }
    WriteProjectVersion(project);
    LOGERR2(project->commit());
    return S_OK;
  }
  if (major > CM_VERSION_MAJOR) {
    showMessage(RFLoadString(IDS_RF_NEWER_PROJECT));
    return E_FAIL;
  }
  const int32_t minor = ReadProjectVersionMinor(project);
  HRESULT hr = S_OK;
  for (int32_t i = std::max(major, 0); i <= CM_VERSION_MAJOR; ++i) {
    hr = s_steps[i](root.p);
    if (FAILED(hr)) {
      LOGERR2(hr);
      break;
    }
  }
  if (FAILED(hr)) {
    // The stored tree goes back to exactly what it was before the first step.
    LOGERR2(project->reloadNodes());
    KyrStringW version, text;
    version.Format(L"%d.%d", int(major), int(minor));
    text.Format(RFLoadString(IDS_RF_UPGRADE_FAILED).c_str(), version.c_str());
    showMessage(text);
    return hr;
  }
  WriteProjectVersion(project);
  const HRESULT committed = project->commit();
  RETERRIF(FAILED(committed), committed);
  return hr;
}

}  // namespace Version
}  // namespace Dererazavizire
