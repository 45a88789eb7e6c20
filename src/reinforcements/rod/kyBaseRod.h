// The common base of the bar and dot entities: the specification data of a bar (position, type,
// use in specification), its mark type and position note, its link to the distribution that lays
// it, property change notices, and IRod forwarded to the rebar data the derived entity owns.
#pragma once

#include "kyCommonRod.h"
#include "kyrcore/kyrtempl.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/IKyPropertySource.h"

inline constexpr IID IID_IVeskBaseRod = KYR_GUID("14864E96-9446-4137-982D-B70BEB7C26FA");
inline constexpr IID IID_IKyDistributedObject = KYR_GUID("A419BC63-2489-4648-AB97-982B30E1B2F3");
inline constexpr IID IID_IKyPropertyObservable = KYR_GUID("53514083-77E0-475C-9A1B-CD3863CA913D");
inline constexpr IID IID_IVeskDistribution = KYR_GUID("531E236E-E9C3-49DA-ACD4-4AEA1190E389");

// What the position note of a bar shows.
enum RodMarkType : int32_t {
  kRodMarkNone = 0,
  kRodMarkNotePosition = 1,
  kRodMarkNoteDiameterClass = 2,
  kRodMarkNoteDiameterClassLength = 3,
};

// Told after a property of the object changed.
class IKyPropertyObserver {
 public:
  virtual void OnPropertyChanged(const wchar_t* name, DWORD kind) = 0;

 protected:
  ~IKyPropertyObserver() = default;
};

class IKyPropertyObservable : public virtual IKyObject {
 public:
  IKyPropertyObservable() { RegisterInterface(IID_IKyPropertyObservable, this); }
  ~IKyPropertyObservable() override { RemoveIID(IID_IKyPropertyObservable); }
  // S_FALSE when the observer is there already.
  virtual HRESULT addObserver(IKyPropertyObserver* observer) = 0;
  // S_FALSE when it was not there.
  virtual HRESULT removeObserver(IKyPropertyObserver* observer) = 0;
};

// What a distribution asks of each of its sources. The defaults: any distribution may take it, and
// it keeps no link.
class IKyDistributedObject : public virtual IKyObject {
 public:
  IKyDistributedObject() { RegisterInterface(IID_IKyDistributedObject, this); }
  ~IKyDistributedObject() override { RemoveIID(IID_IKyDistributedObject); }
  virtual bool CanBeDistributed(IKyObject* /*distribution*/) { return true; }
  virtual void AttachToDistribution(IKyObject* /*distribution*/) {}
  virtual void DetachFromDistribution(IKyObject* /*distribution*/) {}
  virtual MObjPtr<IKyPropertySource> CreateDistributionProperties(IKyObject* /*distribution*/) {
    return MObjPtr<IKyPropertySource>();
  }
  virtual double GetDistributedLength() { return 0.0; }
};

class IVeskBaseRod : public virtual IRod, public virtual IKyCdEntity {
 public:
  IVeskBaseRod() { RegisterInterface(IID_IVeskBaseRod, this); }
  ~IVeskBaseRod() override { RemoveIID(IID_IVeskBaseRod); }

  virtual HRESULT setMarkType(int32_t markType) = 0;
  virtual int32_t getMarkType() = 0;
  virtual KyrStringW GetPosition() = 0;
  virtual HRESULT SetPosition(const KyrStringW& position) = 0;
  // Where a position note's leader meets the bar.
  virtual HRESULT GetBestPoint(KyGeometryParam& param) = 0;
  // An empty section is "Dererazavizire\Rod".
  virtual HRESULT LoadSettings(const wchar_t* section) = 0;
  virtual HRESULT SaveSettings(const wchar_t* section) = 0;
  virtual bool IsUseInSpecification() = 0;
  virtual HRESULT SetUseInSpecification(bool use) = 0;
  virtual KyrStringW GetType() = 0;
  virtual HRESULT SetType(const KyrStringW& type) = 0;
  virtual HRESULT SetNoteEnabled(bool enabled) = 0;
  // The distribution that lays the bar, as IVeskDistribution; null without one.
  virtual MObjPtr<IKyObject> GetDistribution() = 0;
  virtual KyrStringW GetDesignation() = 0;
  virtual double GetMass() = 0;
};
typedef MComQIPtr<IVeskBaseRod, &IID_IVeskBaseRod> IVeskBaseRodPtr;

class VeskBaseRod : public virtual IVeskBaseRod,
                    public virtual IKyDistributedObject,
                    public virtual IKyPropertyObservable,
                    public IKyCommonRodObserver {
 public:
  VeskBaseRod();
  VeskBaseRod(const VeskBaseRod& src);
  VeskBaseRod& operator=(const VeskBaseRod&) = delete;
  ~VeskBaseRod() override = default;

  // ---- overridables ----
  // Before a value of the rebar data changes: the entity gets ready for the change.
  void OnCommonRodChanged() override;
  virtual bool IsStraightBar() = 0;
  virtual KyCommonRod& GetCommonRod() = 0;
  virtual const KyCommonRod& GetCommonRodConst() = 0;
  // Tells the observers; a change of "Length", "Class" or "Diameter" also tells "Designation".
  virtual void NotifyPropertyChanged(const wchar_t* name);

  // ---- IVeskBaseRod ----
  HRESULT setMarkType(int32_t markType) override;
  int32_t getMarkType() override { return m_markType; }
  KyrStringW GetPosition() override { return m_position; }
  HRESULT SetPosition(const KyrStringW& position) override;
  HRESULT LoadSettings(const wchar_t* section) override;
  HRESULT SaveSettings(const wchar_t* section) override;
  bool IsUseInSpecification() override { return m_useInSpecification; }
  HRESULT SetUseInSpecification(bool use) override;
  KyrStringW GetType() override { return m_type; }
  HRESULT SetType(const KyrStringW& type) override;
  HRESULT SetNoteEnabled(bool enabled) override;
  MObjPtr<IKyObject> GetDistribution() override;
  KyrStringW GetDesignation() override;
  double GetMass() override;

  // ---- IRod ----
  double GetLength() override;
  HRESULT SetLength(double length) override;
  double GetDiameter() override;
  HRESULT SetDiameter(double diameter) override;
  KyrStringW GetStdName() override;
  HRESULT SetStdName(const KyrStringW& standard) override;
  KyrStringW GetClass() override;
  HRESULT SetClass(const KyrStringW& rodClass) override;
  HRESULT SetStdClassDiameterAtOnce(const KyrStringW& standard, const KyrStringW& rodClass, double diameter) override;
  int32_t GetCalculationMode() override;
  HRESULT SetCalculationMode(int32_t mode) override;

  // ---- IKyDistributedObject ----
  bool CanBeDistributed(IKyObject* distribution) override;
  void AttachToDistribution(IKyObject* distribution) override;
  void DetachFromDistribution(IKyObject* distribution) override;
  double GetDistributedLength() override;
  // The bar's properties as the distribution that lays it shows them.
  MObjPtr<IKyPropertySource> CreateDistributionProperties(IKyObject* distribution) override;

  // ---- IKyPropertyObservable ----
  HRESULT addObserver(IKyPropertyObserver* observer) override;
  HRESULT removeObserver(IKyPropertyObserver* observer) override;

  // ---- the entity callbacks ----
  // The base rod's block (version 1.0).
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;
  // The base rod's values out of the older whole-entity records of major versions 1 and 2.
  HRESULT onRead1(IKyrStream* stream, WORD minor, WORD revision);
  HRESULT onRead2(IKyrStream* stream, WORD minor, WORD revision);
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  // The update pass: brings the position note up to date.
  HRESULT onUpdate() override;
  HRESULT onErase(bool erasing) override;
  // The user erasing the note switches the mark off.
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  // 256 (the entity is new in its document) and 2 (its scale changed).
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;

  // The position note's work id; null when there is none.
  const kyrWorkID& GetNoteId() const { return m_noteId; }
  bool IsNotePending() const { return m_bNotePending; }
  bool IsNoteEnabled() const { return m_bNoteEnabled; }
  const kyrWorkID& GetDistributionId() const { return m_idDistrib; }
  // The type texts the project offers, sorted, the current one included.
  void ListRodTypes(KyrStringArray& types);

 protected:
  HRESULT UpdateNote();
  HRESULT EraseNote();
  // The note text template of a mark type; empty for any other value.
  static KyrStringW NoteTemplate(int32_t markType);

 private:
  int32_t m_markType = kRodMarkNone;
  bool m_useInSpecification = true;
  KyrStringW m_position;
  KyrStringW m_type;
  kyrWorkID m_idDistrib;
  KyrArray<IKyPropertyObserver*, IKyPropertyObserver*> m_observers;
  bool m_bNotePending = false;
  bool m_bNoteEnabled = true;
  kyrWorkID m_noteId;
};

// The mark type row of an index 0 to 3 of the property's option list.
int32_t RodMarkTypeAt(int index);
