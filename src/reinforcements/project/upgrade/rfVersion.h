// The data version of a stored reinforcement project (on its root "CM") and the upgrade driver that
// brings a stored tree from its version to the current one.
#pragma once

#include "kyrnctl/IKyPrjProject.h"

#define PROP_VERSION_MAJOR L"cm_version"
#define PROP_VERSION_MINOR L"cm_minor_version"
inline constexpr int32_t CM_VERSION_MAJOR = 41;
inline constexpr int32_t CM_VERSION_MINOR = 1;

inline constexpr UINT IDS_RF_NEWER_PROJECT = 2136;
inline constexpr UINT IDS_RF_UPGRADE_FAILED = 2175;

namespace Dererazavizire {
namespace Version {

typedef HRESULT (*UpgradeFunc)(IKyPrjNode* root);
inline constexpr int32_t kUpgradeSteps = CM_VERSION_MAJOR + 1;

HRESULT UpgradeProject(IKyPrjProject* project);
int32_t ReadProjectVersionMajor(IKyPrjProject* project);
int32_t ReadProjectVersionMinor(IKyPrjProject* project);
void WriteProjectVersion(IKyPrjProject* project);
// S_FALSE, and nothing written, when the source lacks the property.
HRESULT _copy_property_if_any(IKyPrjNode* source, IKyPrjNode* target, const wchar_t* name, const wchar_t* newName = nullptr);

// The step of a stored major version; replacing one answers the previous step (tests, later steps).
UpgradeFunc GetUpgradeStep(int32_t index);
UpgradeFunc SetUpgradeStep(int32_t index, UpgradeFunc step);
// Whether an upgrade is running.
bool IsInUpgrade();

}  // namespace Version
}  // namespace Dererazavizire
