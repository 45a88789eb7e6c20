// IQDManager: the floor-plan service hub that QDParams publishes in gpQDGlobal. Floor-plan modules
// call it by slot, so the order of the 192 operations below is the contract between modules and must
// not change. The comment before each group gives its slots.
#pragma once

#include <cstdint>

#include "kygel/KyGePoint3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/KYRVariant.h"
#include "qdparams/IKyQDProfile.h"
#include "qdparams/QDParamsRecords.h"

struct IKyDocument;
class IKyObject;
struct IMList;
struct ITemplate;
struct ITemplatesLibrary;
struct IAttributeDefs;
struct IAttributes;
struct IXMLDOMNode;
struct IXMLDOMDocument;
struct IDrawingManager;
struct IPlanStorageAcad;
struct IConjuncter;
struct IMContour;
struct IQDRoomsImportExport;
struct IKyGeometryBuilder;
class kyrPline3d;
class CWnd;
struct QD_HatchParams;
// Records of the Parts that own them; only passed by reference here.
struct QDClassifierNode;
struct QDClassifierNodeList;
struct QDWallMaterial;
struct QDWallMaterialList;
struct QDTagStyle;
struct QDTagStyleList;
struct QDTagRecord;
struct QDLineTypeRecord;

struct QD_ComponentList;
struct QD_Component;
struct QD_Figure;
struct QD_FigureList;
struct QDNameTable;

typedef int32_t PO_TYPE;
typedef KyrArray<KyGePoint3d, const KyGePoint3d&> QDPointArray;
typedef KyrArray<double, double> QDDoubleArray;

struct IQDManager {
 public:
  // 0-3: template libraries, drawing manager
  virtual IMList* GetTemplateLibraries(IKyDocument* doc) = 0;
  virtual ITemplatesLibrary* GetActiveTemplateLibrary(IKyDocument* doc) = 0;
  virtual IMList* GetAllTemplates(IKyDocument* doc) = 0;
  virtual IDrawingManager* GetDrawingManager() = 0;
  // 4
  virtual int LibraryDlg(INT_PTR a, INT_PTR b) = 0;
  // 5-6
  virtual ITemplate* FindTemplateByName(const wchar_t* name, IKyDocument* doc) = 0;
  // id: the template's identifier text.
  virtual ITemplate* FindTemplateById(const wchar_t* id, IKyDocument* doc) = 0;
  // 7-16: parameter records
  virtual HRESULT GetPlanParamDefaults(QDPlanParams& params) = 0;
  virtual HRESULT GetGeneralParamDefaults(QDGeneralParams& params) = 0;
  virtual QDPlanParams* GetDocumentPlanParams(IKyDocument* doc) = 0;
  virtual HRESULT CopyDocumentPlanParams(QDPlanParams& params, IKyDocument* doc) = 0;
  virtual HRESULT CopyGeneralParams(QDGeneralParams& params) = 0;
  virtual QDGeneralParams* GetGeneralParams() = 0;
  virtual HRESULT SetDocumentPlanParams(const QDPlanParams& params, IKyDocument* doc) = 0;
  virtual HRESULT SetGeneralParams(const QDGeneralParams& params) = 0;
  virtual HRESULT SaveParamsFile(const wchar_t* path, const QDGeneralParams& general, const QDPlanParams& plan) = 0;
  virtual HRESULT LoadParamsFile(const wchar_t* path, QDGeneralParams& general, QDPlanParams& plan) = 0;
  // 17
  virtual int ShowOptions(CWnd* parent) = 0;
  // 18-23: folders (the getters end with a backslash)
  virtual KyrStringW GetConfigFolder() = 0;
  virtual void SetConfigFolder(const wchar_t* /*path*/) {}
  virtual KyrStringW GetReportsFolder() = 0;
  virtual void SetReportsFolder(const wchar_t* /*path*/) {}
  virtual KyrStringW GetLibrariesFolder() = 0;
  virtual void SetLibrariesFolder(const wchar_t* /*path*/) {}
  // 24-27: profiles
  virtual HRESULT GetProfiles(IKyQDProfiles** profiles) = 0;
  virtual IKyQDProfile* GetCurrentProfile() = 0;
  virtual int SwitchProfileDlg(CWnd* parent) = 0;
  virtual int HasPermission(int32_t permission) = 0;
  // 28-32: attribute definitions
  virtual HRESULT GetAttributeDefs(IAttributeDefs** defs, int unused) = 0;
  virtual HRESULT SaveAttributeDefs() = 0;
  virtual IAttributes* CreateAttributes() = 0;
  virtual IAttributes* ReadTemplateAttributes(ITemplate* tmpl) = 0;
  virtual HRESULT WriteTemplateAttributes(ITemplate* tmpl, IAttributes* attributes) = 0;
  // 33-34
  virtual int SelectAttributeNames(KyrStringArray& names, CWnd* parent, PO_TYPE kind) = 0;
  virtual HRESULT GetBlockRefAttributes(IAttributes** attributes, IKyObject* blockRef) = 0;
  // 35-37
  virtual HRESULT GetIfcAttributeDefs(IAttributeDefs** defs, PO_TYPE kind) = 0;
  virtual IAttributes* ReadTemplateIfcAttributes(ITemplate* tmpl) = 0;
  virtual HRESULT WriteTemplateIfcAttributes(ITemplate* tmpl, IAttributes* attributes) = 0;
  // 38-40: system attributes
  virtual int GetSysAttributeNames(KyrStringArray& names, PO_TYPE kind) = 0;
  virtual KyrStringW GetSysAttributeCaption(const wchar_t* name) = 0;
  virtual KyrStringW GetSysAttributeName(const wchar_t* caption) = 0;
  // 41-42: kinds
  virtual PO_TYPE GetObjectKind(const kyrWorkID* id) = 0;
  virtual GUID GetKindClassId(PO_TYPE kind) = 0;
  // 43-44: value types
  virtual KyrStringW GetValueTypeName(int32_t type) = 0;
  virtual int32_t GetValueType(const wchar_t* name) = 0;
  // 45-46
  virtual KyrStringW GetKindCaption(PO_TYPE kind, bool shortForm) = 0;
  virtual PO_TYPE GetKindByCaption(const wchar_t* caption) = 0;
  // 47-54: value texts
  virtual KyrStringW BoolToText(int value, int localised) = 0;
  virtual bool TextToBool(const wchar_t* text) = 0;
  virtual uint32_t TextToPermission(const wchar_t* text) = 0;
  virtual KyrStringW FormatNumber(double value, int mode, int precision) = 0;
  virtual double ParseDistance(const wchar_t* text, int mode) = 0;
  virtual KyrStringW FormatArea(double area) = 0;
  virtual double ParseArea(const wchar_t* text) = 0;
  virtual double GetUnitFactor(int fromUnit, int toUnit) = 0;
  // 55
  virtual KyrStringW GetNodeTypeCaption(int32_t type) = 0;
  // 56-58: rounding
  virtual double RoundArea(double value) = 0;
  virtual double RoundFormula(double value) = 0;
  virtual double RoundLength(double value) = 0;
  // 59-62: space types, literation masks
  virtual uint32_t GetSpaceTypeCount() = 0;
  virtual KyrStringW GetSpaceType(int index) = 0;
  virtual void SetSpaceType(int index, const wchar_t* caption) = 0;
  virtual KyrStringW GetLiterationMask(int index) = 0;
  // 63
  virtual KyrStringW GetBuildingKindCaption(int32_t code) = 0;
  // 64-70: building types, surface types, wall materials
  virtual uint32_t GetBuildingTypeCount() = 0;
  virtual KyrStringW GetBuildingType(int index) = 0;
  virtual void SetBuildingType(int index, const wchar_t* caption) = 0;
  virtual int GetSurfaceTypeNames(KyrStringArray& names) = 0;
  virtual bool GetSurfaceType(const wchar_t* name, QD_HatchParams& hatch) = 0;
  virtual int GetWallMaterialNames(KyrStringArray& names) = 0;
  virtual bool GetWallMaterial(const wchar_t* name, QDWallMaterial& material) = 0;
  // 71: replaces the whole list
  virtual int SetWallMaterials(const QDWallMaterialList& materials) = 0;
  // 72-73
  virtual KyrStringW GetLineTypeCaption(int code) = 0;
  virtual int GetLineTypeCode(const wchar_t* caption) = 0;
  // 74-84: classifier nodes
  virtual int GetChildNodes(QDClassifierNodeList& nodes, int32_t parentId, int32_t typeFilter, int noInheritance) = 0;
  virtual int GetNodesOfType(QDClassifierNodeList& nodes, int32_t type) = 0;
  virtual int FindNodeByType(QDClassifierNode& node, int32_t parentId, int32_t type) = 0;
  virtual int FindNodeByName(QDClassifierNode& node, const wchar_t* name, int32_t type, int32_t parentId) = 0;
  virtual int FindNode(QDClassifierNode& node, int32_t id) = 0;
  virtual int UpdateNode(const QDClassifierNode& node) = 0;
  virtual int AddNode(QDClassifierNode& node) = 0;
  virtual int RemoveNode(int32_t id) = 0;
  virtual int32_t FindNodeIdByName(const QDClassifierNodeList& nodes, const wchar_t* name) = 0;
  virtual int32_t GetDefaultNodeId(int32_t parentId, int32_t type) = 0;
  virtual int SwapNodes(int32_t id1, int32_t id2) = 0;
  // 85-88: room classifier
  virtual HRESULT ReadRoomClassifier(IXMLDOMNode* node) = 0;
  virtual HRESULT LoadRoomClassifier(const wchar_t* path) = 0;
  virtual HRESULT WriteRoomClassifier(IXMLDOMDocument* doc) = 0;
  virtual HRESULT SaveRoomClassifier(const wchar_t* path) = 0;
  // 89-95: types and tags
  virtual HRESULT LoadTypes(const wchar_t* path) = 0;
  virtual HRESULT SaveTypes(const wchar_t* path) = 0;
  virtual IQDRoomsImportExport* GetRoomsImportExport() = 0;
  virtual const QDTagStyleList* GetTagStyles() = 0;
  virtual const QDTagStyle* FindTagStyle(const wchar_t* name) = 0;
  virtual HRESULT LoadTags() = 0;
  virtual HRESULT SaveTags() = 0;
  // 96-97
  virtual void SetDocumentSwitch(int32_t value) = 0;
  virtual int32_t GetDocumentSwitch() = 0;
  // 98-100: ordering
  virtual HRESULT CollectSortedObjects(kyrWorkIDArray& ids, PO_TYPE kind, const kyrWorkID& container,
                                       int32_t includeContained) = 0;
  virtual void SortObjects(kyrWorkIDArray& ids) = 0;
  virtual int CompareLetters(const wchar_t* a, const wchar_t* b) = 0;
  // 101-109: letters
  virtual bool ParseLetter(const wchar_t* letter, int literation, KyrStringW& text, int32_t& number) = 0;
  virtual KyrStringW GetNextLetter(const kyrWorkID& id) = 0;
  virtual KyrStringW StepLetter(const wchar_t* letter, int /*literation*/, int /*forward*/, const wchar_t* /*owner*/) {
    return KyrStringW(letter ? letter : L"");
  }
  virtual KyrStringW GetLetter(const kyrWorkID& /*id*/) { return KyrStringW(); }
  virtual bool SetLetter(const kyrWorkID& /*id*/, const wchar_t* /*text*/) { return false; }
  virtual int GetLiterationType(const kyrWorkID& /*id*/, int /*fromType*/) { return -1; }
  virtual KyrStringW GetFirstLetter(int /*literation*/, const wchar_t* /*owner*/) { return KyrStringW(); }
  virtual bool LiterationUsesOwnerText(int /*literation*/) { return false; }
  virtual bool IsLetterOfLiteration(const wchar_t* /*letter*/, const kyrWorkID& /*id*/) { return true; }
  // 110-111
  virtual kyrWorkID GetRelatedObjectOfKind(const kyrWorkID& /*id*/, PO_TYPE /*kind*/) { return kyrWorkID(); }
  virtual bool SelectObjectsByNumbers(kyrWorkIDArray& ids, const wchar_t* numbers, PO_TYPE kind) = 0;
  // 112-117: stored object orders
  virtual bool GetObjectOrder(kyrWorkIDArray& ids, PO_TYPE kind, IKyDocument* doc) = 0;
  virtual bool SetObjectOrder(const kyrWorkIDArray& ids, PO_TYPE kind, IKyDocument* doc) = 0;
  virtual bool IsObjectOrderEmpty(PO_TYPE /*kind*/, IKyDocument* /*doc*/) { return true; }
  virtual void ResetObjectOrder(bool /*clear*/, PO_TYPE /*kind*/, IKyDocument* /*doc*/) {}
  virtual int32_t GetObjectOrderDirection(PO_TYPE /*kind*/, IKyDocument* /*doc*/) { return 0; }
  virtual void SetObjectOrderDirection(int32_t /*value*/, PO_TYPE /*kind*/, IKyDocument* /*doc*/) {}
  // 118
  virtual int RenumberDlg(INT_PTR a, INT_PTR b) = 0;
  // 119-122: area figures
  virtual bool GetFigureFormula(KyrStringW& out, const QD_Figure& figure, bool applyMultiplier, bool roundAreas) = 0;
  virtual double GetFigureArea(const QD_Figure& figure, bool applyMultiplier, bool roundToFormula) = 0;
  virtual KyrStringW GetFigureCaption(const QD_Figure& figure) = 0;
  virtual double EvaluateAreaFormula(const wchar_t* formula) = 0;
  // 123-124: components
  virtual int CollectComponents(const kyrWorkID& id, QD_ComponentList& components, int32_t* isAreaObject,
                                KyGePoint3d* insertion, int32_t* isInserted, bool complexOnly) = 0;
  virtual int ApplyComponents(const kyrWorkID& id, const QD_ComponentList& components) = 0;
  // 125-126
  virtual int ReadComponents(QD_ComponentList& components, ITemplate* tmpl) = 0;
  virtual int WriteComponents(const QD_ComponentList& components, ITemplate* tmpl) = 0;
  // 127-129
  virtual void BuildFigureList(QD_FigureList& out, const QD_ComponentList& components, const QD_FigureList& figures) = 0;
  virtual KyrStringW GetComponentsFormula(KyrStringW& /*out*/, const QD_ComponentList& /*components*/,
                                          const QD_FigureList& /*figures*/, bool /*applyMultiplier*/) {
    return KyrStringW();
  }
  virtual double GetComponentsArea(const QD_ComponentList& components, const QD_FigureList& figures,
                                   bool applyMultiplier) = 0;
  // 130-131: figure recognition
  virtual int RecognizeObjectFigures(const kyrWorkID& id, int32_t replace, int32_t* sharedAnswer) = 0;
  virtual int RecognizeContourFigures(QD_ComponentList& out, const QD_Component& component, IKyDocument* doc) = 0;
  // 132-133
  virtual int CheckConsistency(int value, IKyDocument* doc) = 0;
  virtual IPlanStorageAcad* GetPlanStorageAcad(IKyDocument* doc) = 0;
  // 134-136: layers
  virtual KyrStringW GetObjectLayer(PO_TYPE kind, const wchar_t* templateName, bool create) = 0;
  virtual bool PrepareLayer(const wchar_t* name) = 0;
  virtual bool TestLayerName(const wchar_t* name) = 0;
  // 137-140: conjuncter
  virtual IConjuncter* CreateConjuncter() = 0;
  virtual void ConjugateAll(INT_PTR value) = 0;
  virtual void ConjugateEntities(INT_PTR value) = 0;
  virtual void ConjugateRect(const KyGePoint3d& lower, const KyGePoint3d& upper, INT_PTR target) = 0;
  // 141-142
  virtual void ConjugateAroundObject(const kyrWorkID& id, INT_PTR target) = 0;
  virtual void ConjugateAroundObjects(const kyrWorkIDArray& ids, INT_PTR target) = 0;
  // 143-157: commands and dialogs of the sibling modules
  virtual int CutEntities(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, int e, int f) = 0;
  virtual int PlotObjects(INT_PTR value) = 0;
  virtual void AddObject(PO_TYPE kind, INT_PTR context, const kyrWorkID& id) = 0;
  virtual int CreateObjects(INT_PTR a, INT_PTR b) = 0;
  virtual int GetApplication(INT_PTR value) = 0;
  virtual int EditObjectsDlg(const kyrWorkIDArray& ids, INT_PTR value, bool flag1, bool flag2, CWnd* parent) = 0;
  virtual int EditObjectDlg(const kyrWorkID& id, bool flag1, bool flag2, CWnd* parent) = 0;
  virtual int MultiTraceDlg(INT_PTR a, int b, int c, INT_PTR d) = 0;
  virtual int TagsDlg(INT_PTR a, bool b, bool c, INT_PTR d) = 0;
  virtual int TagDlg(QDTagRecord& tag, CWnd* parent) = 0;
  virtual int InputBoxDlg(wchar_t* text, int capacity, const wchar_t* prompt, int a, int b, CWnd* parent) = 0;
  virtual int DynDimDistanceDlg(INT_PTR a, INT_PTR b, INT_PTR c) = 0;
  virtual int DynDimXYDlg(INT_PTR a, INT_PTR b, int c, INT_PTR d, INT_PTR e) = 0;
  virtual int ArrangementDlg(INT_PTR a, INT_PTR b, INT_PTR c) = 0;
  virtual int PlotDlg(INT_PTR a, INT_PTR b) = 0;
  // 158
  virtual int EditObjectsHatch(const kyrWorkIDArray& ids, INT_PTR value) = 0;
  // 159-169
  virtual int HatchDlg(QDHatchFlagged& hatch, INT_PTR value) = 0;
  virtual int LinetypeDlg(QDLineTypeRecord& lineType, CWnd* parent) = 0;
  virtual int RoomListDlg(int a, INT_PTR b) = 0;
  virtual int CheckConsistencyDlg(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) = 0;
  virtual int PlotFlatDlg(INT_PTR a, INT_PTR b) = 0;
  virtual bool CreateMContour(IMContour** contour) {
    if (contour) *contour = nullptr;
    return false;
  }
  virtual bool GetAcComplex(QD_ComponentList& /*components*/, const kyrWorkID& /*id*/) { return false; }
  virtual bool DrawComplex(INT_PTR /*data*/, IKyGeometryBuilder* /*builder*/, INT_PTR /*context*/) { return false; }
  virtual bool DrawAcComplex(const kyrWorkIDArray& /*ids*/, int /*value*/) { return false; }
  virtual int MainsDlg(INT_PTR value) = 0;
  virtual int PlanWizardDlg(INT_PTR a, int b, int c, INT_PTR d) = 0;
  // 170-174: numbers
  virtual int32_t GetNextFreeNumberOfObject(PO_TYPE kind, const kyrWorkID& container, const kyrWorkID& id,
                                            bool nonFlatRooms) {
    kyrWorkIDArray skip;
    skip.Add(id);
    return GetNextFreeNumber(kind, container, skip, nonFlatRooms);
  }
  virtual int32_t GetNextFreeNumber(PO_TYPE kind, const kyrWorkID& container, const kyrWorkIDArray& skip,
                                    bool nonFlatRooms) = 0;
  virtual HRESULT GetTrailingNumber(int32_t* value, const wchar_t* text) = 0;
  virtual HRESULT SetTrailingNumber(KyrStringW& text, int32_t number) = 0;
  virtual HRESULT StepTrailingNumber(KyrStringW& text, int32_t step, int32_t low, int32_t high) = 0;
  // 175-177: template properties
  virtual int CompareTemplateProperty(const wchar_t* /*name*/, ITemplate* /*a*/, ITemplate* /*b*/) { return 0; }
  virtual int WriteTemplateHatch(ITemplate* tmpl, const QD_HatchParams& hatch) = 0;
  virtual int ReadTemplateHatch(ITemplate* tmpl, QD_HatchParams& hatch) = 0;
  // 178-182: editing helpers
  virtual bool AddToCollection(INT_PTR /*collection*/, IKyObject* /*object*/) { return false; }
  virtual kyrWorkID GetIdByHandle(int64_t /*handle*/) { return kyrWorkID(); }
  virtual int64_t GetHandleById(const kyrWorkID& /*id*/) { return -1; }
  virtual int MessageBox(CWnd* /*owner*/, const wchar_t* /*text*/, UINT /*type*/) { return 2; }
  virtual bool SplitPolyline(QDPointArray& /*points*/, QDDoubleArray& /*bulges*/, const kyrPline3d& /*polyline*/) {
    return false;
  }
  // 183
  virtual KyrStringW GetDefaultElementName(KyrStringW& out, PO_TYPE kind, bool resolve, int32_t* mode) = 0;
  // 184
  virtual bool GetConvexHull(QDPointArray& /*out*/, const QDPointArray& /*in*/) { return false; }
  // 185
  virtual int IFCImportDlg(INT_PTR a, INT_PTR b) = 0;
  // 186
  virtual PO_TYPE GetObjectKindByClass(const kyrWorkID& id) = 0;
  // 187-188
  virtual HRESULT GetSystemNameTable(const QDNameTable** valueToName, const QDNameTable** nameToValue,
                                     const wchar_t* systemName, bool reload) = 0;
  virtual HRESULT GetKindNameTable(const QDNameTable** valueToName, const QDNameTable** nameToValue, PO_TYPE kind,
                                   bool reload) = 0;
  // 189
  virtual HRESULT CreateObjectSymbol(IKyObject* object, IXMLDOMNode** node) = 0;
  // 190-191
  virtual HRESULT GetFlatCodeByShortening(const wchar_t* shortening, KyrStringW& code) = 0;
  virtual HRESULT GetFlatShorteningByCode(const wchar_t* code, KyrStringW& shortening) = 0;

  // ---- names other parts of the system use ----
  HRESULT CopyGlobalParams(QDGeneralParams& params) { return CopyGeneralParams(params); }
  QDPlanParams* GetDocumentParams(IKyDocument* doc) { return GetDocumentPlanParams(doc); }
  double RoundFormulaArea(double value) { return RoundFormula(value); }
  double CalcAreaFormula(const wchar_t* formula) { return EvaluateAreaFormula(formula); }
  // Replaces the whole list: callers that add one material read slot 70's list, append and write it back.
  int AddWallMaterial(const QDWallMaterialList& materials) { return SetWallMaterials(materials); }
  int GetSystemAttributeNames(KyrStringArray& names, PO_TYPE kind) { return GetSysAttributeNames(names, kind); }
  KyrStringW FormatBool(int value, int localised) { return BoolToText(value, localised); }
  bool ParseBool(const wchar_t* text) { return TextToBool(text); }
  KyrStringW GetNodeKindName(int32_t type) { return GetNodeTypeCaption(type); }
  int GetNodes(QDClassifierNodeList& nodes, int32_t type) { return GetNodesOfType(nodes, type); }
  int FindChildNode(QDClassifierNode& node, int32_t parentId, int32_t type) { return FindNodeByType(node, parentId, type); }
  int SetNode(const QDClassifierNode& node) { return UpdateNode(node); }
  int32_t GetDefaultChildId(int32_t parentId, int32_t type) { return GetDefaultNodeId(parentId, type); }
  KyrStringW GetTypeName(int32_t type) { return GetValueTypeName(type); }
  int32_t GetTypeCode(const wchar_t* name) { return GetValueType(name); }
  KyrStringW GetObjectKindTitle(PO_TYPE kind, bool shortForm) { return GetKindCaption(kind, shortForm); }

 protected:
  ~IQDManager() = default;
};

// Number of operations of the slot table.
inline constexpr int kQDManagerSlotCount = 192;
