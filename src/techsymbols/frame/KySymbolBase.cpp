// What the symbols share on top of the platform's entity base.
#include "frame/KySymbolBase.h"

#include <climits>

#include "kytyp/IKyPropertySource.h"

int32_t GetPropertyEnumIndex(IKyEntity* entity, const wchar_t* key, const KYRVariant& value) {
  if (value.GetType() == KYRVariant::kInt || value.GetType() == KYRVariant::kDouble) return value.GetAsInt();
  if (value.GetType() != KYRVariant::kString || !entity) return -1;
  KyPropertyInfo info;
  if (entity->getPropertyInfo(key, info, 0) < 0) return -1;
  if (info.m_vChoices.GetType() != KYRVariant::kStringArray) return -1;
  const KyrStringArray& choices = info.m_vChoices.GetStringArray();
  const wchar_t* text = value.GetAsStringPtr();
  for (int32_t i = 0; i < choices.GetSize(); ++i)
    if (lstrcmpW(choices[i].c_str(), text ? text : L"") == 0) return i;
  return -1;
}

bool IsListedObjectId(const GUID& id) {
  static const GUID kListed[] = {
      KYR_GUID("00000025-0001-AAAA-AAAA-050B00000000"), KYR_GUID("3930C846-7826-42C8-BB55-B8486AAC3575"),
      KYR_GUID("DE31BBD8-AE6D-4AAD-9192-5D27D0DA4B1C"), KYR_GUID("F1333420-904E-4A2F-BD73-22FF2A15859A"),
      KYR_GUID("E02CECA0-2E91-4B7D-9A69-E3E9EBD027C6"), KYR_GUID("9C927E8F-5AC2-478D-B399-FF274FE01DE2"),
      KYR_GUID("8248DF60-B56D-4C29-8C36-453F68C2C177"), KYR_GUID("08EB225B-FA46-4FED-8F7D-429B7282A4AC"),
      KYR_GUID("367557C8-A9E5-4255-B71C-57CD6988347A"), KYR_GUID("6307E289-2CFE-481A-8B91-CFAE97AC2E54"),
      KYR_GUID("9AAA9904-4C4D-4381-9D81-D89B9190F271"), KYR_GUID("B787E54C-6CB5-47B5-9CDD-0F47689D9AE3"),
      KYR_GUID("F0E8B9E9-D660-4F0B-BD1D-90C0BA151D54"), KYR_GUID("F095511F-FB76-4DEC-A5E6-37957124C55A"),
      KYR_GUID("E3F735B6-2BDA-4EA5-B9AF-2A48BD66F940"), KYR_GUID("00000004-FEFE-AAAA-AAAA-050B00000000"),
      KYR_GUID("00000005-FEFE-AAAA-AAAA-050B00000000"), KYR_GUID("AA2BC701-3E1A-4DA8-B5FF-A4AC6E04E2C3"),
      KYR_GUID("00000003-FEFE-AAAA-AAAA-050B00000000"), KYR_GUID("A3126AF9-F1C7-4DC6-8B49-E10616251A8C"),
      KYR_GUID("AF762C19-98EB-4347-B038-FCEC3DEBFE00"), KYR_GUID("00000002-FEFE-AAAA-AAAA-050B00000000"),
      KYR_GUID("3B5F4969-F4B5-4DDD-A45B-583D7CC6AB6D"), KYR_GUID("98C0470A-2CCB-49CE-8D14-89A7B27577B7"),
      KYR_GUID("7EF301D4-FF0E-445F-B4C4-41FD26ABBA72"), KYR_GUID("1B450530-75C5-4C54-BB69-C244746DDA70"),
      KYR_GUID("B0839725-30AA-4B02-91C5-E41E563C48DC"), KYR_GUID("00000014-0001-AAAA-AAAA-050B00000000"),
  };
  for (const GUID& listed : kListed)
    if (IsEqualGUID(listed, id)) return true;
  return false;
}

void MidPoint(KyGePoint3d& out, const KyGePoint3d& a, const KyGePoint3d& b) {
  out = KyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

const KyGeEllipArc3d* GetEllipArcOfEntry(const KyrEntityGeometry& entry) {
  return entry.geometryType() == kKyrEllipticArc ? entry.ellipArc() : nullptr;
}

bool FindGripById(const KyGripDataArray& grips, INT_PTR id, int64_t start) {
  if (start < 0 || start > INT32_MAX) return false;
  for (int64_t i = start; i < grips.GetSize(); ++i)
    if (grips[i] && grips[i]->m_id == id) return true;
  return false;
}
