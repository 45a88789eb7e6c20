#include "items/rfItem.h"

#include <cmath>

#include "kyrcore/kyrtrace.h"
#include "module/rfFactory.h"
#include "project/storage/rfProjectStorage.h"

using namespace Dererazavizire;

const wchar_t* RFItem::NodeType = L"Item";

namespace {
// The prefixes of the two mass records' stored names, by kind.
constexpr const wchar_t* kMassPrefix[2] = {L"", L"Metal"};

KyrStringW massName(int32_t kind, const wchar_t* name) { KyrStringW text;
  text.Format(L"%s%s", kMassPrefix[kind], name);
  return text; }

void readString(IRFDataSource& source, const wchar_t* name, KyrStringW& field) {
  KYRVariant value;
  if (SUCCEEDED(source.GetProperty(name, value)) && value.GetType() == KYRVariant::kString) field = value.GetAsString();
}
void readBool(IRFDataSource& source, const wchar_t* name, bool& field) {
  KYRVariant value;
  if (SUCCEEDED(source.GetProperty(name, value)) && value.GetType() == KYRVariant::kBool) field = value.GetAsBool();
}
void readReal(IRFDataSource& source, const wchar_t* name, double& field) {
  KYRVariant value;
  if (SUCCEEDED(source.GetProperty(name, value)) && value.GetType() == KYRVariant::kDouble) field = value.GetAsDouble();
}
}  // namespace

RFItem::RFItem() { registerInterfaces(); }

RFItem::RFItem(const RFItem& other)
    : IKyObject(other),
      RFBase(other),
      RFPropertySourceDefaults(other),
      m_type(other.m_type),
      m_msName(other.m_msName),
      m_msPosition(other.m_msPosition),
      m_msDesignation(other.m_msDesignation),
      m_msNote(other.m_msNote),
      m_msMark(other.m_msMark),
      m_msUserSubType(other.m_msUserSubType),
      m_bNameIsRedefined(other.m_bNameIsRedefined),
      m_bPositionIsRedefined(other.m_bPositionIsRedefined),
      m_idsViews(other.m_idsViews),
      m_idsContextParts(other.m_idsContextParts),
      m_idsItems(other.m_idsItems),
      m_idsLinks(other.m_idsLinks),
      m_msSubType(other.m_msSubType) {
  m_mass[0] = other.m_mass[0];
  m_mass[1] = other.m_mass[1];
  registerInterfaces();
}

void RFItem::registerInterfaces() {
  RegisterInterface(IID_IRFItem, static_cast<IRFItem*>(this));
  RegisterInterface(IID_IRFItemInternal, static_cast<IRFItemInternal*>(this));
}

HRESULT RFItem::Init() {
  const HRESULT hr = RFBase::Init();
  ERRRET2(hr);
  // The built-in classes give every kind an empty subtype, designation and note; the project's
  // item classes fill them once they are kept with the project.
  return UpdateMass();
}

HRESULT RFItem::Write(IRFDataSink* sink) {
  LOGERRIF(m_mass[kOverallMass].bRealMassNeedUpdate, E_FAIL);
  LOGERRIF(m_mass[kMetalMass].bRealMassNeedUpdate, E_FAIL);
  ERRRET2(RFBase::Write(sink));
  auto put = [&](const wchar_t* name, const KYRVariant& value) { LOGERR2(sink->SetProperty(name, value)); };
  put(L"Name", KYRVariant(m_msName.c_str()));
  put(L"IsNameRedefined", KYRVariant(m_bNameIsRedefined));
  put(L"Position", KYRVariant(m_msPosition.c_str()));
  put(L"Mark", KYRVariant(m_msMark.c_str()));
  put(L"designation", KYRVariant(m_msDesignation.c_str()));
  put(L"note", KYRVariant(m_msNote.c_str()));
  put(L"product_type", KYRVariant(m_msSubType.c_str()));
  put(L"user_type", KYRVariant(m_msUserSubType.c_str()));
  for (int32_t kind : {kOverallMass, kMetalMass}) {
    put(massName(kind, L"RealMass").c_str(), KYRVariant(m_mass[kind].rRealMass));
    put(massName(kind, L"UserMass").c_str(), KYRVariant(m_mass[kind].rUserMass));
    put(massName(kind, L"MassRedefined").c_str(), KYRVariant(m_mass[kind].bMassRedefined));
  }
  // The upgrade's request to recompute the masses is spent once the item is written.
  put(L"needupdatemass", KYRVariant());
  put(L"IsMarkRedefined", KYRVariant(m_bPositionIsRedefined));
  put(L"Type", KYRVariant(GetItemTypeName(m_type).c_str()));
  return S_OK;
}

HRESULT RFItem::Read(IRFDataSource* source) {
  ERRRET2(RFBase::Read(source));
  readString(*source, L"Name", m_msName);
  readBool(*source, L"IsNameRedefined", m_bNameIsRedefined);
  readString(*source, L"Position", m_msPosition);
  readString(*source, L"Mark", m_msMark);
  readString(*source, L"designation", m_msDesignation);
  readString(*source, L"note", m_msNote);
  readString(*source, L"product_type", m_msSubType);
  readString(*source, L"user_type", m_msUserSubType);
  for (int32_t kind : {kOverallMass, kMetalMass}) {
    readReal(*source, massName(kind, L"RealMass").c_str(), m_mass[kind].rRealMass);
    readReal(*source, massName(kind, L"UserMass").c_str(), m_mass[kind].rUserMass);
    readBool(*source, massName(kind, L"MassRedefined").c_str(), m_mass[kind].bMassRedefined);
  }
  KYRVariant value;
  if (SUCCEEDED(source->GetProperty(L"needupdatemass", value)) && value.GetAsBool())
    m_mass[kOverallMass].bRealMassNeedUpdate = m_mass[kMetalMass].bRealMassNeedUpdate = true;
  readBool(*source, L"IsMarkRedefined", m_bPositionIsRedefined);
  if (SUCCEEDED(source->GetProperty(L"Type", value))) {
    int32_t type = m_type;
    if (ItemTypeFromName(value.GetAsString().c_str(), type)) m_type = type;
  }
  return S_OK;
}

HRESULT RFItem::ReadForeignData(IRFDataSource* source) {
  ERRRET2(RFBase::ReadForeignData(source));
  RFProject* project = GetRFProject();
  if (!project || !project->GetHostProject()) return S_OK;
  const kyrWorkID hostId = project->GetNodeID(m_id);
  if (hostId.IsNull()) return S_OK;
  RFProjectStorageForeignSource foreign(project->GetHostProject(), hostId, project);
  return ReadForeignData(foreign);
}

HRESULT RFItem::ReadForeignData(IRFForeignDataSource& source) {
  RFTypeSet links;
  links.Add(KyrStringW(L"Link"));
  LOGERR2(source.GetChildren(m_idsItems, links));
  LOGERR2(source.GetLinks(m_idsLinks, NodeTypes().GetNodeTypesForInterface(IID_IRFLink)));
  LOGERR2(source.GetChildren(m_idsViews, NodeTypes().GetNodeTypesForInterface(IID_IRFView)));
  LOGERR2(source.GetChildren(m_idsContextParts, NodeTypes().GetNodeTypesForInterface(IID_IRFContextPart)));
  return S_OK;
}

MObjPtr<IRFBaseInternal> RFItem::Clone() {
  return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(new RFItem(*this)), false);
}

HRESULT RFItem::ReplaceIDs(const RFIdMap& map) {
  ERRRET2(RFBase::ReplaceIDs(map));
  for (RFIdSet* set : {&m_idsViews, &m_idsContextParts, &m_idsItems, &m_idsLinks}) {
    RFIdSet mapped;
    set->forEachInOrder([&](const kyrWorkID& id, const BYTE*) {
      kyrWorkID to;
      if (map.Lookup(id, to)) mapped.Add(to);
    });
    *set = mapped;
  }
  return S_OK;
}

HRESULT RFItem::setText(KyrStringW& field, const KyrStringW& value) {
  if (field == value) return S_FALSE;
  SetModified();
  field = value;
  return S_OK;
}

KyrStringW RFItem::GetName(bool /*raw*/) { return m_bNameIsRedefined ? m_msName : GetDefaultName(); }

HRESULT RFItem::SetName(const KyrStringW& name) {
  if (name == GetName(false)) return S_FALSE;
  SetModified();
  m_bNameIsRedefined = true;
  m_msName = name;
  return S_OK;
}

HRESULT RFItem::clearFlag(bool& flag) {
  if (!flag) return S_FALSE;
  SetModified();
  flag = false;
  return S_OK;
}

HRESULT RFItem::ResetName() { return clearFlag(m_bNameIsRedefined); }

HRESULT RFItem::SetPosition(const KyrStringW& position) {
  if (m_bPositionIsRedefined && m_msPosition == position) return S_FALSE;
  SetModified();
  m_bPositionIsRedefined = true;
  m_msPosition = position;
  return S_OK;
}

HRESULT RFItem::ResetPosition() { return clearFlag(m_bPositionIsRedefined); }

double RFItem::GetRealMass(int32_t kind) {
  if (!validKind(kind)) return 0;
  if (m_mass[kind].bRealMassNeedUpdate) CalcRealMass(kind);
  return m_mass[kind].rRealMass;
}

double RFItem::GetMass(int32_t kind) { return IsMassRedefined(kind) ? GetUserMass(kind) : GetRealMass(kind); }

HRESULT RFItem::SetMass(int32_t kind, double mass) {
  RETERRIF(!validKind(kind), E_INVALIDARG);
  if (std::fabs(mass - GetMass(kind)) < 1e-5) return S_FALSE;
  SetModified();
  m_mass[kind].bMassRedefined = true;
  m_mass[kind].rUserMass = mass;
  return S_OK;
}

HRESULT RFItem::ResetMass(int32_t kind) {
  RETERRIF(!validKind(kind), E_INVALIDARG);
  return clearFlag(m_mass[kind].bMassRedefined);
}

HRESULT RFItem::UpdateMass() {
  m_mass[kOverallMass].bRealMassNeedUpdate = m_mass[kMetalMass].bRealMassNeedUpdate = true;
  return S_OK;
}
