// The standard tables of the reinforcement module as other modules see them: bars, welded meshes,
// inserts and plates of the standards database. Each is made through gpKyObjManager by its class id,
// which is also the interface id. Positions are 0-based indexes into the current selection; a filter
// only removes rows, so successive filters combine. Reads outside the selection give 0 or "".
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"

inline constexpr IID IID_IVeskRodTable = KYR_GUID("972E1839-6A56-4D00-A1F2-4220672E032C");
inline constexpr IID IID_IVeskGridTable = KYR_GUID("ED31248E-F805-4C26-8762-B5EF6D842313");
inline constexpr IID IID_IRFInsertsTable = KYR_GUID("B959AA45-AF18-487F-8FDE-3DE2D8F8236D");
inline constexpr IID IID_IVeskPlateTable = KYR_GUID("95E3402D-9CAF-4814-93F1-C5177370E91D");
inline constexpr CLSID CLSID_VeskRodTable = IID_IVeskRodTable;
inline constexpr CLSID CLSID_VeskGridTable = IID_IVeskGridTable;
inline constexpr CLSID CLSID_RFInsertsTable = IID_IRFInsertsTable;
inline constexpr CLSID CLSID_VeskPlateTable = IID_IVeskPlateTable;

typedef KyrArray<double, double> KyrRealArray;

// Reinforcing bars: one row per recommended diameter of a standard and class. A new table holds the
// bars of the active rebar standard (all standards when "[All]" is active).
class IVeskRodTable : public virtual IKyObject {
 public:
  // A new table with the same selection; filters on either do not touch the other.
  virtual HRESULT Clone(IVeskRodTable** copy) = 0;
  virtual int32_t GetCount() = 0;
  virtual HRESULT FilterByStandard(const wchar_t* standard) = 0;
  virtual HRESULT FilterByStandards(const KyrStringArray& standards) = 0;
  virtual HRESULT FilterByClass(const wchar_t* rodClass) = 0;
  virtual HRESULT FilterByClasses(const KyrStringArray& classes) = 0;
  // Diameters in mm, compared within 1e-5.
  virtual HRESULT FilterByDiameter(double diameter) = 0;
  virtual HRESULT FilterByMinDiameter(double diameter) = 0;
  virtual HRESULT FilterByMaxDiameter(double diameter) = 0;
  // The first row with the smallest |diameter - wanted|; -1 when nothing is selected.
  virtual int32_t FindNearestDiameter(double diameter) = 0;
  virtual double GetDiameter(int32_t position) = 0;
  // kg per metre.
  virtual double GetUnitMass(int32_t position) = 0;
  // Bending radius as a multiple of the diameter; 1 when the table gives none.
  virtual double GetRadiusFactor(int32_t position) = 0;
  virtual KyrStringW GetBarDesignation(int32_t position) = 0;
  virtual KyrStringW GetClass(int32_t position) = 0;
  virtual KyrStringW GetStandard(int32_t position) = 0;
  // Distinct values of the selection in order of first occurrence.
  virtual HRESULT GetDiameters(KyrRealArray& diameters) = 0;
  virtual HRESULT GetStandards(KyrStringArray& standards) = 0;
  virtual HRESULT GetClasses(KyrStringArray& classes) = 0;
  // E_FAIL, output untouched, when nothing is selected.
  virtual HRESULT GetMinDiameter(double& diameter) = 0;
  virtual HRESULT GetMaxDiameter(double& diameter) = 0;

  // Names other parts of the system use.
  HRESULT AddStandardFilter(const wchar_t* standard) { return FilterByStandard(standard); }
  HRESULT AddClassFilter(const wchar_t* rodClass) { return FilterByClass(rodClass); }
  HRESULT AddDiameterFilter(double diameter) { return FilterByDiameter(diameter); }
  int32_t GetRowCount() { return GetCount(); }
  double GetMassPerMeter(int32_t position) { return GetUnitMass(position); }
};
typedef MComQIPtr<IVeskRodTable, &IID_IVeskRodTable> IVeskRodTablePtr;

// Welded meshes: per standard, reinforcement kind, group, type and class the allowed bar diameters.
class IVeskGridTable : public virtual IKyObject {
 public:
  virtual HRESULT Clone(IVeskGridTable** copy) = 0;
  virtual int32_t GetCount() = 0;
  virtual HRESULT FilterByStandard(const wchar_t* standard) = 0;
  // 0 "work", 1 "distrib", anything else "*" (matched literally).
  virtual HRESULT FilterByReinforcementKind(int32_t kind) = 0;
  // 0 "hard", 1 "light", anything else "*"; a "*" on either side matches.
  virtual HRESULT FilterByGroupKind(int32_t kind) = 0;
  // 0 on either side matches every type.
  virtual HRESULT FilterByType(int32_t type) = 0;
  virtual HRESULT FilterByClass(const wchar_t* rodClass) = 0;
  // Rows whose "minD" >= x; rows whose "maxD" <= x.
  virtual HRESULT FilterByMinDiameter(double diameter) = 0;
  virtual HRESULT FilterByMaxDiameter(double diameter) = 0;
  // Sorted ascending (lstrcmpW).
  virtual HRESULT GetStandards(KyrStringArray& standards) = 0;
  // In order of first occurrence.
  virtual HRESULT GetClasses(KyrStringArray& classes) = 0;
  virtual HRESULT GetGroups(KyrStringArray& groups) = 0;
  // Smallest "minD", largest "maxD"; E_FAIL, output untouched, when nothing is selected.
  virtual HRESULT GetMinDiameter(double& diameter) = 0;
  virtual HRESULT GetMaxDiameter(double& diameter) = 0;
};
typedef MComQIPtr<IVeskGridTable, &IID_IVeskGridTable> IVeskGridTablePtr;

// Inserts of standard parts, one table per product subtype; empty until Init.
class IRFInsertsTable : public virtual IKyObject {
 public:
  virtual int32_t GetCount() = 0;
  // The id's bits carried in a double, compared with the "UID" text (upper-case hexadecimal).
  virtual HRESULT FilterByUID(double uid) = 0;
  virtual HRESULT FilterByMark(const wchar_t* mark) = 0;
  virtual HRESULT FilterByTypes(const KyrStringArray& types) = 0;
  // Selects every row of the subtype's table ("Embedded", "Channel", "Tray", …); E_FAIL when the
  // table cannot be opened (the table then stays as it was).
  virtual HRESULT Init(const wchar_t* subtype) = 0;
  virtual double GetAmount(int32_t position) = 0;
  virtual KyrStringW GetStandard(int32_t position) = 0;
  virtual KyrStringW GetDesignation(int32_t position) = 0;
  virtual KyrStringW GetCategory(int32_t position) = 0;
  // "d" and "l" read as numbers; 0 when they are none.
  virtual double GetDNumber(int32_t position) = 0;
  virtual double GetLNumber(int32_t position) = 0;
  // The two numbers of a "d" such as 40x4 or 40-4; 0 with an error trace otherwise.
  virtual double GetDFirst(int32_t position) = 0;
  virtual double GetDSecond(int32_t position) = 0;
  virtual KyrStringW GetMaterial(int32_t position) = 0;
  virtual double GetItemMass(int32_t position) = 0;
  virtual KyrStringW GetDText(int32_t position) = 0;
  virtual KyrStringW GetType(int32_t position) = 0;
  // The id's bits in a double; the bits of -0.12345 when the text does not read.
  virtual double GetUID(int32_t position) = 0;
  virtual KyrStringW GetMark(int32_t position) = 0;

  // Names other parts of the system use.
  HRESULT SelectByUID(double uid) { return FilterByUID(uid); }
  HRESULT SelectByMark(const wchar_t* mark) { return FilterByMark(mark); }
  HRESULT SelectByTypes(const KyrStringArray& types) { return FilterByTypes(types); }
  int32_t GetRowCount() { return GetCount(); }
  KyrStringW GetSize(int32_t position) { return GetDText(position); }
  double GetDiameter(int32_t position) { return GetDNumber(position); }
  double GetLength(int32_t position) { return GetLNumber(position); }
  double GetWidth(int32_t position) { return GetDFirst(position); }
  double GetThickness(int32_t position) { return GetDSecond(position); }
};
typedef MComQIPtr<IRFInsertsTable, &IID_IRFInsertsTable> IRFInsertsTablePtr;

// Rolled plates and strips: material, standard, designation, width B, thickness t, density.
class IVeskPlateTable : public virtual IKyObject {
 public:
  virtual int32_t GetCount() = 0;
  virtual HRESULT FilterByStandard(const wchar_t* standard) = 0;
  virtual HRESULT FilterByMaterial(const wchar_t* material) = 0;
  virtual HRESULT FilterByDesignation(const wchar_t* designation) = 0;
  virtual HRESULT FilterByWidth(double width) = 0;
  virtual HRESULT FilterByThickness(double thickness) = 0;
  // The first row with the smallest |B - width| + |t - thickness|; a negative value is left out.
  // -1 when nothing is selected or both are left out.
  virtual int32_t FindNearest(double width, double thickness) = 0;
  virtual double GetDensity(int32_t position) = 0;
  virtual double GetWidth(int32_t position) = 0;
  virtual double GetThickness(int32_t position) = 0;
  virtual KyrStringW GetDesignation(int32_t position) = 0;
  virtual KyrStringW GetMaterial(int32_t position) = 0;
  virtual KyrStringW GetStandard(int32_t position) = 0;
  virtual HRESULT GetWidths(KyrRealArray& widths) = 0;
  virtual HRESULT GetThicknesses(KyrRealArray& thicknesses) = 0;
  virtual HRESULT GetStandards(KyrStringArray& standards) = 0;
  virtual HRESULT GetMaterials(KyrStringArray& materials) = 0;
  virtual HRESULT GetDesignations(KyrStringArray& designations) = 0;

  // Names other parts of the system use.
  HRESULT SelectStandard(const wchar_t* standard) { return FilterByStandard(standard); }
  HRESULT SelectStdSize(const wchar_t* designation) { return FilterByDesignation(designation); }
  KyrStringW GetRowStandard(int32_t position) { return GetStandard(position); }
  KyrStringW GetRowStdSize(int32_t position) { return GetDesignation(position); }
  double GetRowWidth(int32_t position) { return GetWidth(position); }
  double GetRowThickness(int32_t position) { return GetThickness(position); }
  HRESULT GetStdSizes(KyrStringArray& designations) { return GetDesignations(designations); }
  int32_t FindNearestRow(double width, double thickness) { return FindNearest(width, thickness); }
};
typedef MComQIPtr<IVeskPlateTable, &IID_IVeskPlateTable> IVeskPlateTablePtr;
