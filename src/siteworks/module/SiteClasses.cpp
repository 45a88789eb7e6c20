// The class table and its registration.
#include "module/SiteClasses.h"

#include "module/SiteUtils.h"

namespace {
constexpr GUID siteId(uint32_t n) {
  GUID id = KYR_GUID("00000000-0021-AAAA-AAAA-050B00000000");
  id.Data1 = n;
  return id;
}

const SiteRetiredClass kAreaIds[] = {{siteId(0x01), L"PPRBuildingArea"}, {siteId(0x02), L"PPRLivingArea"},
                                     {siteId(0x03), L"PPRStorageArea"},  {siteId(0x04), L"PPRRepairingArea"},
                                     {siteId(0x05), L"PPRParkingArea"},  {siteId(0x15), L"PPRWheelWashing"}};
const SiteRetiredClass kBuildingIds[] = {{siteId(0x10), L"PPRTempBuilding"},
                                         {siteId(0x11), L"PPRUnderConstructionBuilding"},
                                         {siteId(0x12), L"PPRExistingBuilding"},
                                         {siteId(0x13), L"PPRBreakingBuilding"}};
const SiteRetiredClass kStorageIds[] = {{siteId(0x14), L"PPRStorageItem"}};
const SiteRetiredClass kZoneIds[] = {{siteId(0x06), L"PPRWorkingZone"}, {siteId(0x07), L"PPRDangerZone"}};
}  // namespace

SiteClassRow gSiteClasses[kSiteClassCount] = {
    {L"Slope", siteId(0x16), 5084, 542, nullptr},
    {L"Road", siteId(0x17), 5172, 525, nullptr},
    {L"RoadSection", siteId(0x18), 5225, 544, nullptr},
    {L"CrossRoad", siteId(0x1C), 5327, 543, nullptr},
    {L"RoadWidening", KYR_GUID("2F1D9002-E954-4D3F-9E42-6BD74FD2B082"), 33132, 596, nullptr},
    {L"PPRLinearObject", siteId(0x19), 5234, 545, nullptr},
    {L"PPRPointObject", siteId(0x1A), 5235, 546, nullptr},
    {L"PPRSign", siteId(0x1D), 5398, 509, nullptr},
    {L"PPRUniLayoutArea", KYR_GUID("0CF7F756-1048-4D0A-A224-DF88975D81A7"), 32940, 291, nullptr},
    {L"PPRUniBuilding", KYR_GUID("5E16D868-AB83-42B6-8E07-84F71F202B38"), 32941, 291, nullptr},
    {L"PPRStorageObject", KYR_GUID("35719649-3539-4F8A-A024-549CC03DCD13"), 33050, 523, nullptr},
    {L"PPRBaseZone", KYR_GUID("BC0DF069-D948-40B7-BE3A-93F0AF5373CA"), 33004, 291, nullptr},
    {L"PPRWindRose", KYR_GUID("886AB208-690B-45A2-8362-CBA626421BF7"), 33085, 578, nullptr},
    {L"PPRNorthDir", KYR_GUID("74723C5A-BFA1-46A9-995C-06DAF63C0B74"), 33125, 579, nullptr},
};

const SiteRetiredGroup kSiteRetiredGroups[4] = {
    {9, kAreaIds, 6}, {10, kBuildingIds, 4}, {11, kStorageIds, 1}, {12, kZoneIds, 2}};

KyObjCreator gSiteAdapterFactory = nullptr;

HRESULT SiteClassNotAvailable(IKyObject** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}

namespace {
KyObjCreator factoryOf(KyObjCreator factory) { return factory ? factory : SiteClassNotAvailable; }

void registerClass(const SiteClassRow& row) {
  const KyrStringW caption = LoadResString(row.caption);
  gpKyObjManager->registerClass(row.classId, factoryOf(row.factory), caption.c_str(), row.icon, row.className, 0, nullptr);
}

// An earlier id: the current factory, no caption or icon; the platform hands its objects the old
// class name before they read themselves.
void registerRetired(const SiteRetiredClass& id, KyObjCreator factory) {
  gpKyObjManager->registerClass(id.classId, factoryOf(factory), nullptr, -1, id.oldClassName, kKyClassRetired, nullptr);
}
}  // namespace

void RegisterSiteClasses() {
  if (!gpKyObjManager) return;
  for (int row = 1; row <= kSiteClassCount; ++row) {
    if (row == 13) gpKyObjManager->registerClass(kSiteAdapterClassId, factoryOf(gSiteAdapterFactory), nullptr, -1, nullptr, 0, nullptr);
    registerClass(gSiteClasses[row - 1]);
    for (const SiteRetiredGroup& group : kSiteRetiredGroups)
      if (group.afterClass == row)
        for (int k = 0; k < group.count; ++k) registerRetired(group.ids[k], gSiteClasses[row - 1].factory);
  }
}
