// The chainage mark: owns a position mark and a linear mark of the platform and shows the one its
// mark type chooses, with the title above and the chainage text below.
#pragma once

#include "kyrnctl/IKyMarks.h"
#include "kyrnctl/IKyNotes.h"
#include "kytyp/IKyObjectsManager.h"
#include "vesksymbols/IKyStationing.h"

// The answer of a reader given a block newer than it knows.
inline constexpr HRESULT kStationingNewerBlock = HRESULT(0x8004BA10);

class KyStationing : public IKyStationing {
 public:
  KyStationing();
  ~KyStationing() override;
  KyStationing(const KyStationing&) = delete;
  KyStationing& operator=(const KyStationing&) = delete;

  // ---- IKyStationing ----
  HRESULT SetName(const wchar_t* text) override;
  KyrStringW GetName() override { return m_strName; }
  HRESULT SetType(int32_t type) override;
  int32_t GetType() override { return m_type; }
  HRESULT SetUserType(const wchar_t* text) override;
  KyrStringW GetUserType() override { return m_strType; }
  KyrStringW GetTypeText() override;
  HRESULT SetMark(int32_t mark) override;
  int32_t GetMark() override { return m_mark; }
  HRESULT SetDirectionType(int32_t value) override;
  int32_t GetDirectionType() override { return m_directionType; }
  HRESULT SetNumber(int32_t number) override;
  int32_t GetNumber() override { return m_iNumber; }
  HRESULT SetOffset(double offset) override;
  double GetOffset() override { return m_rOffset; }
  KyrStringW GetTitle() override { return m_strName; }
  KyrStringW GetStationingText() override;
  HRESULT SetTextPoint(const KyGePoint3d& point) override;
  KyGePoint3d GetTextPoint() override;
  HRESULT GetBasePoint(KyGePoint3d& point) override;
  HRESULT SetLeaderParam(const KyGeometryParam& param) override;
  KyGeometryParam GetLeaderParam() override;
  HRESULT SetLeaderPoint(const KyGePoint3d& point) override;
  KyGePoint3d GetLeaderPoint() override;
  HRESULT SetTextRotation(double angle) override;
  double GetTextRotation() override;
  HRESULT SetLineParams(const KyGeometryParam& a, const KyGeometryParam& b) override;
  HRESULT GetLineParams(KyGeometryParam& a, KyGeometryParam& b) override;
  HRESULT SetLinePoints(const KyGePoint3d& a, const KyGePoint3d& b) override;
  HRESULT GetLinePoints(KyGePoint3d& a, KyGePoint3d& b) override;
  kyrWorkID GetCurveId() override;
  bool CanBeMasterOf(IKyStationing* other) override;
  HRESULT SetDistance(double distance) override;
  double GetDistance() override { return m_rDistance; }
  int32_t GetAssociativity() override { return m_associativity; }
  kyrWorkID GetOwner() override { return m_owner; }
  HRESULT SetOwner(const kyrWorkID& id) override;

  // ---- IKyObject / IKyEntity ----
  const IID& getClassID() override { return IID_IKyStationing; }
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override;
  // Grips: 0 the text point, 1 the leader point (the first line point), 2 the second line point.
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  // The point grips, then the associate grip (not on a slave) and the type grip.
  HRESULT getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d& viewDir,
                   DWORD flags) override;
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD flags) override;
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  HRESULT onErase(bool erasing) override;
  // Opens the dialog on the stationing: S_OK after OK, E_ABORT after Cancel.
  HRESULT onEdit(const KyGePoint3d& point, DWORD flags) override;
  // The shown mark's parts.
  HRESULT onExplode(kyrGeomEntArray& parts) override;
  // The bound curve changed: the mark goes back onto it.
  HRESULT onReactor(IKyObject* sender, int32_t reason) override;

  // ---- own operations (no write-enable, no slave check) ----
  virtual HRESULT setType(int32_t type);
  virtual HRESULT setNumber(int32_t number);
  virtual HRESULT setOffset(double offset);
  virtual HRESULT setDistance(double distance);
  virtual HRESULT setLeaderPoint(const KyGePoint3d& point);
  virtual HRESULT setLinePoints(const KyGePoint3d& a, const KyGePoint3d& b);
  virtual HRESULT setParams(const KyGeometryParam& a, const KyGeometryParam& b);
  virtual HRESULT UpdateFromCurve();
  virtual HRESULT DetachParams();
  // A slave takes the master's type, distance and chainage, moved by its distance from the master.
  virtual HRESULT UpdateFromMaster();

  // The chainage text of the values with the separator (the number -1 shows the prefix alone).
  static KyrStringW formatChainage(const KyrStringW& prefix, int32_t type, int32_t number, double offset,
                                   wchar_t separator);
  // Number and offset of a chainage lying distance after (number, offset) with the picket interval.
  static void shiftChainage(int32_t type, double interval, double along, int32_t& number, double& offset);

  // The slaves of this master measure themselves again and redraw.
  void updateSlaves();
  // The setter's result, the slaves updated after a success.
  HRESULT withSlavesUpdated(HRESULT hr);
  void setAssociativity(int32_t value) { m_associativity = value; }
  wchar_t decimalSeparator() const { return m_chDecimalSeparator; }
  IKyLeaderNote* positionMark();
  IKyLinearNote* linearMark();
  IKyEntity* markEntity(int32_t mark);

 private:
  HRESULT readCommonInfo(IKyrStream* stream);
  HRESULT readMarkFromStream(IKyrStream* stream, int32_t mark);
  HRESULT writeMarkToStream(IKyrStream* stream, int32_t mark);
  HRESULT skipToCommonInfo(IKyrStream* stream);
  bool isSlave() const { return m_associativity == kyrsa_Slave; }

  IKyObject* m_pLinearMark = nullptr;
  IKyObject* m_pPositionMark = nullptr;
  int32_t m_mark = kyrmt_Position;
  KyrStringW m_strName;
  int32_t m_directionType = 0;
  int32_t m_type = kyrst_Picket;
  KyrStringW m_strType;
  int32_t m_iNumber = 0;
  double m_rOffset = 0.0;
  double m_rDistance = 100.0;
  KyGeometryParam m_params[2];
  int32_t m_associativity = kyrsa_None;
  kyrWorkID m_owner;
  bool m_bUpdateSlaves = false;
  bool m_bRecalcValues = false;
  wchar_t m_chDecimalSeparator = L',';
};

// The stationing with this id (one reference for the caller), or null.
MObjPtr<KyStationing> KyStationingOf(const kyrWorkID& id);

HRESULT RegisterStationing();
HRESULT UnregisterStationing();
void RegisterStationingStrings();
