// QDManager: the one plan manager of the process, created when QDParams is mapped and published in
// gpQDGlobal. Slots whose services belong to later parts of the module answer "nothing found" until
// they are built (PendingServices.cpp).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kyrcore/KyrSafePtr.h"
#include "kyxml/KyXmlDom.h"
#include "params/ParamsManager.h"
#include "qdparams/IAttributeDefs.h"
#include "qdparams/IQDManager.h"
#include "qdparams/QDClassifier.h"

class CProfiles;

class QDManager : public IQDManager {
 public:
  QDManager();
  virtual ~QDManager();
  QDManager(const QDManager&) = delete;
  QDManager& operator=(const QDManager&) = delete;

  // Fills the caption tables (on) and starts or stops the parameters manager.
  HRESULT Activate(bool on);
  QDParamsManager& ParamsManager() { return m_paramsManager; }
  // One flat dictionary by identifier (46 to 49); negative on failure.
  HRESULT LoadDictionary(int identifier);
  // The colour of a template's layer: "LayerColorRGB", else "LayerColor" as a host colour index.
  static HRESULT GetTemplateLayerColor(ITemplate* tmpl, uint32_t& colour);
  const std::vector<KyrStringW>& LetterSequence() const { return m_letterSequence; }
  // The flat-shortening maps the dictionary reader fills.
  std::map<std::wstring, std::wstring>& FlatCodeByShortening() { return m_flatCodeByShortening; }
  std::map<std::wstring, std::wstring>& FlatShorteningByCode() { return m_flatShorteningByCode; }
  // The plan parameters of the working drawing.
  const QDPlanParams& ActivePlanParams();
  // Adds the classifier's missing roots, each named with its type's caption.
  int EnsureSystemNodes();
  int EnsureRootNodes() { return EnsureSystemNodes(); }
  // The types dictionary's surface types and literation types.
  int AddSurfaceType(const wchar_t* name, const QD_HatchParams& hatch);
  void ClearSurfaceTypes();
  void SetLiterationTypes(std::vector<QDLiterationType> types);
  // The classifier readers: one element of the current version (1 when an element was given), the
  // rooms block of an owner, the land of versions 3 to 5 and the unprefixed version 0.
  int ReadNode(IXMLDOMNode* element, QDClassifierNode& record);
  int ReadRooms(IXMLDOMNode* owner, QDClassifierNode& record);
  HRESULT ConvertOldLand(IXMLDOMNode* child);
  HRESULT ReadOldRoomClassifier(IXMLDOMNode* root);
  // The element of one node with its subtree, and the rooms block of a stock, area type or apartment.
  int WriteNode(IXMLDOMElement* parent, const QDClassifierNode& record);
  int WriteRooms(IXMLDOMElement* element, const QDClassifierNode& record);
  // Product kinds 8 and 32 keep the types dictionary; the others only a wall-material library.
  static bool IsFloorPlanProduct();
  HRESULT LoadWallMaterialLibrary(const wchar_t* path);
  HRESULT SaveWallMaterialLibrary(const wchar_t* path);

  // ---- IQDManager, in slot order ----
  IMList* GetTemplateLibraries(IKyDocument* doc) override;  // 0
  ITemplatesLibrary* GetActiveTemplateLibrary(IKyDocument* doc) override;  // 1
  IMList* GetAllTemplates(IKyDocument* doc) override;  // 2
  IDrawingManager* GetDrawingManager() override;  // 3
  int LibraryDlg(INT_PTR a, INT_PTR b) override;  // 4
  ITemplate* FindTemplateByName(const wchar_t* name, IKyDocument* doc) override;  // 5
  ITemplate* FindTemplateById(const wchar_t* id, IKyDocument* doc) override;  // 6
  HRESULT GetPlanParamDefaults(QDPlanParams& params) override;  // 7
  HRESULT GetGeneralParamDefaults(QDGeneralParams& params) override;  // 8
  QDPlanParams* GetDocumentPlanParams(IKyDocument* doc) override;  // 9
  HRESULT CopyDocumentPlanParams(QDPlanParams& params, IKyDocument* doc) override;  // 10
  HRESULT CopyGeneralParams(QDGeneralParams& params) override;  // 11
  QDGeneralParams* GetGeneralParams() override;  // 12
  HRESULT SetDocumentPlanParams(const QDPlanParams& params, IKyDocument* doc) override;  // 13
  HRESULT SetGeneralParams(const QDGeneralParams& params) override;  // 14
  HRESULT SaveParamsFile(const wchar_t* path, const QDGeneralParams& general, const QDPlanParams& plan) override;  // 15
  HRESULT LoadParamsFile(const wchar_t* path, QDGeneralParams& general, QDPlanParams& plan) override;  // 16
  int ShowOptions(CWnd* parent) override;  // 17
  KyrStringW GetConfigFolder() override;  // 18
  void SetConfigFolder(const wchar_t* path) override;  // 19
  KyrStringW GetReportsFolder() override;  // 20
  void SetReportsFolder(const wchar_t* path) override;  // 21
  KyrStringW GetLibrariesFolder() override;  // 22
  void SetLibrariesFolder(const wchar_t* path) override;  // 23
  HRESULT GetProfiles(IKyQDProfiles** profiles) override;  // 24
  IKyQDProfile* GetCurrentProfile() override;  // 25
  int SwitchProfileDlg(CWnd* parent) override;  // 26
  int HasPermission(int32_t permission) override;  // 27
  HRESULT GetAttributeDefs(IAttributeDefs** defs, int unused) override;  // 28
  HRESULT SaveAttributeDefs() override;  // 29
  IAttributes* CreateAttributes() override;  // 30
  IAttributes* ReadTemplateAttributes(ITemplate* tmpl) override;  // 31
  HRESULT WriteTemplateAttributes(ITemplate* tmpl, IAttributes* attributes) override;  // 32
  int SelectAttributeNames(KyrStringArray& names, CWnd* parent, PO_TYPE kind) override;  // 33
  HRESULT GetBlockRefAttributes(IAttributes** attributes, IKyObject* blockRef) override;  // 34
  HRESULT GetIfcAttributeDefs(IAttributeDefs** defs, PO_TYPE kind) override;  // 35
  IAttributes* ReadTemplateIfcAttributes(ITemplate* tmpl) override;  // 36
  HRESULT WriteTemplateIfcAttributes(ITemplate* tmpl, IAttributes* attributes) override;  // 37
  int GetSysAttributeNames(KyrStringArray& names, PO_TYPE kind) override;  // 38
  KyrStringW GetSysAttributeCaption(const wchar_t* name) override;  // 39
  KyrStringW GetSysAttributeName(const wchar_t* caption) override;  // 40
  PO_TYPE GetObjectKind(const kyrWorkID* id) override;  // 41
  GUID GetKindClassId(PO_TYPE kind) override;  // 42
  KyrStringW GetValueTypeName(int32_t type) override;  // 43
  int32_t GetValueType(const wchar_t* name) override;  // 44
  KyrStringW GetKindCaption(PO_TYPE kind, bool shortForm) override;  // 45
  PO_TYPE GetKindByCaption(const wchar_t* caption) override;  // 46
  KyrStringW BoolToText(int value, int localised) override;  // 47
  bool TextToBool(const wchar_t* text) override;  // 48
  uint32_t TextToPermission(const wchar_t* text) override;  // 49
  KyrStringW FormatNumber(double value, int mode, int precision) override;  // 50
  double ParseDistance(const wchar_t* text, int mode) override;  // 51
  KyrStringW FormatArea(double area) override;  // 52
  double ParseArea(const wchar_t* text) override;  // 53
  double GetUnitFactor(int fromUnit, int toUnit) override;  // 54
  KyrStringW GetNodeTypeCaption(int32_t type) override;  // 55
  double RoundArea(double value) override;  // 56
  double RoundFormula(double value) override;  // 57
  double RoundLength(double value) override;  // 58
  uint32_t GetSpaceTypeCount() override;  // 59
  KyrStringW GetSpaceType(int index) override;  // 60
  void SetSpaceType(int index, const wchar_t* caption) override;  // 61
  KyrStringW GetLiterationMask(int index) override;  // 62
  KyrStringW GetBuildingKindCaption(int32_t code) override;  // 63
  uint32_t GetBuildingTypeCount() override;  // 64
  KyrStringW GetBuildingType(int index) override;  // 65
  void SetBuildingType(int index, const wchar_t* caption) override;  // 66
  int GetSurfaceTypeNames(KyrStringArray& names) override;  // 67
  bool GetSurfaceType(const wchar_t* name, QD_HatchParams& hatch) override;  // 68
  int GetWallMaterialNames(KyrStringArray& names) override;  // 69
  bool GetWallMaterial(const wchar_t* name, QDWallMaterial& material) override;  // 70
  int SetWallMaterials(const QDWallMaterialList& materials) override;  // 71
  KyrStringW GetLineTypeCaption(int code) override;  // 72
  int GetLineTypeCode(const wchar_t* caption) override;  // 73
  int GetChildNodes(QDClassifierNodeList& nodes, int32_t parentId, int32_t typeFilter, int noInheritance) override;  // 74
  int GetNodesOfType(QDClassifierNodeList& nodes, int32_t type) override;  // 75
  int FindNodeByType(QDClassifierNode& node, int32_t parentId, int32_t type) override;  // 76
  int FindNodeByName(QDClassifierNode& node, const wchar_t* name, int32_t type, int32_t parentId) override;  // 77
  int FindNode(QDClassifierNode& node, int32_t id) override;  // 78
  int UpdateNode(const QDClassifierNode& node) override;  // 79
  int AddNode(QDClassifierNode& node) override;  // 80
  int RemoveNode(int32_t id) override;  // 81
  int32_t FindNodeIdByName(const QDClassifierNodeList& nodes, const wchar_t* name) override;  // 82
  int32_t GetDefaultNodeId(int32_t parentId, int32_t type) override;  // 83
  int SwapNodes(int32_t id1, int32_t id2) override;  // 84
  HRESULT ReadRoomClassifier(IXMLDOMNode* node) override;  // 85
  HRESULT LoadRoomClassifier(const wchar_t* path) override;  // 86
  HRESULT WriteRoomClassifier(IXMLDOMDocument* doc) override;  // 87
  HRESULT SaveRoomClassifier(const wchar_t* path) override;  // 88
  HRESULT LoadTypes(const wchar_t* path) override;  // 89
  HRESULT SaveTypes(const wchar_t* path) override;  // 90
  IQDRoomsImportExport* GetRoomsImportExport() override;  // 91
  const QDTagStyleList* GetTagStyles() override;  // 92
  const QDTagStyle* FindTagStyle(const wchar_t* name) override;  // 93
  HRESULT LoadTags() override;  // 94
  HRESULT SaveTags() override;  // 95
  void SetDocumentSwitch(int32_t value) override;  // 96
  int32_t GetDocumentSwitch() override;  // 97
  HRESULT CollectSortedObjects(kyrWorkIDArray& ids, PO_TYPE kind, const kyrWorkID& container, int32_t includeContained) override;  // 98
  void SortObjects(kyrWorkIDArray& ids) override;  // 99
  int CompareLetters(const wchar_t* a, const wchar_t* b) override;  // 100
  bool ParseLetter(const wchar_t* letter, int literation, KyrStringW& text, int32_t& number) override;  // 101
  KyrStringW GetNextLetter(const kyrWorkID& id) override;  // 102
  KyrStringW StepLetter(const wchar_t* letter, int literation, int forward, const wchar_t* owner) override;  // 103
  KyrStringW GetLetter(const kyrWorkID& id) override;  // 104
  bool SetLetter(const kyrWorkID& id, const wchar_t* text) override;  // 105
  int GetLiterationType(const kyrWorkID& id, int fromType) override;  // 106
  KyrStringW GetFirstLetter(int literation, const wchar_t* owner) override;  // 107
  bool LiterationUsesOwnerText(int literation) override;  // 108
  bool IsLetterOfLiteration(const wchar_t* letter, const kyrWorkID& id) override;  // 109
  kyrWorkID GetRelatedObjectOfKind(const kyrWorkID& id, PO_TYPE kind) override;  // 110
  bool SelectObjectsByNumbers(kyrWorkIDArray& ids, const wchar_t* numbers, PO_TYPE kind) override;  // 111
  bool GetObjectOrder(kyrWorkIDArray& ids, PO_TYPE kind, IKyDocument* doc) override;  // 112
  bool SetObjectOrder(const kyrWorkIDArray& ids, PO_TYPE kind, IKyDocument* doc) override;  // 113
  bool IsObjectOrderEmpty(PO_TYPE kind, IKyDocument* doc) override;  // 114
  void ResetObjectOrder(bool clear, PO_TYPE kind, IKyDocument* doc) override;  // 115
  int32_t GetObjectOrderDirection(PO_TYPE kind, IKyDocument* doc) override;  // 116
  void SetObjectOrderDirection(int32_t value, PO_TYPE kind, IKyDocument* doc) override;  // 117
  int RenumberDlg(INT_PTR a, INT_PTR b) override;  // 118
  bool GetFigureFormula(KyrStringW& out, const QD_Figure& figure, bool applyMultiplier, bool roundAreas) override;  // 119
  double GetFigureArea(const QD_Figure& figure, bool applyMultiplier, bool roundToFormula) override;  // 120
  KyrStringW GetFigureCaption(const QD_Figure& figure) override;  // 121
  double EvaluateAreaFormula(const wchar_t* formula) override;  // 122
  int CollectComponents(const kyrWorkID& id, QD_ComponentList& components, int32_t* isAreaObject, KyGePoint3d* insertion, int32_t* isInserted, bool complexOnly) override;  // 123
  int ApplyComponents(const kyrWorkID& id, const QD_ComponentList& components) override;  // 124
  int ReadComponents(QD_ComponentList& components, ITemplate* tmpl) override;  // 125
  int WriteComponents(const QD_ComponentList& components, ITemplate* tmpl) override;  // 126
  void BuildFigureList(QD_FigureList& out, const QD_ComponentList& components, const QD_FigureList& figures) override;  // 127
  KyrStringW GetComponentsFormula(KyrStringW& out, const QD_ComponentList& components, const QD_FigureList& figures, bool applyMultiplier) override;  // 128
  double GetComponentsArea(const QD_ComponentList& components, const QD_FigureList& figures, bool applyMultiplier) override;  // 129
  int RecognizeObjectFigures(const kyrWorkID& id, int32_t replace, int32_t* sharedAnswer) override;  // 130
  int RecognizeContourFigures(QD_ComponentList& out, const QD_Component& component, IKyDocument* doc) override;  // 131
  int CheckConsistency(int value, IKyDocument* doc) override;  // 132
  IPlanStorageAcad* GetPlanStorageAcad(IKyDocument* doc) override;  // 133
  KyrStringW GetObjectLayer(PO_TYPE kind, const wchar_t* templateName, bool create) override;  // 134
  bool PrepareLayer(const wchar_t* name) override;  // 135
  bool TestLayerName(const wchar_t* name) override;  // 136
  IConjuncter* CreateConjuncter() override;  // 137
  void ConjugateAll(INT_PTR value) override;  // 138
  void ConjugateEntities(INT_PTR value) override;  // 139
  void ConjugateRect(const KyGePoint3d& lower, const KyGePoint3d& upper, INT_PTR target) override;  // 140
  void ConjugateAroundObject(const kyrWorkID& id, INT_PTR target) override;  // 141
  void ConjugateAroundObjects(const kyrWorkIDArray& ids, INT_PTR target) override;  // 142
  int CutEntities(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, int e, int f) override;  // 143
  int PlotObjects(INT_PTR value) override;  // 144
  void AddObject(PO_TYPE kind, INT_PTR context, const kyrWorkID& id) override;  // 145
  int CreateObjects(INT_PTR a, INT_PTR b) override;  // 146
  int GetApplication(INT_PTR value) override;  // 147
  int EditObjectsDlg(const kyrWorkIDArray& ids, INT_PTR value, bool flag1, bool flag2, CWnd* parent) override;  // 148
  int EditObjectDlg(const kyrWorkID& id, bool flag1, bool flag2, CWnd* parent) override;  // 149
  int MultiTraceDlg(INT_PTR a, int b, int c, INT_PTR d) override;  // 150
  int TagsDlg(INT_PTR a, bool b, bool c, INT_PTR d) override;  // 151
  int TagDlg(QDTagRecord& tag, CWnd* parent) override;  // 152
  int InputBoxDlg(wchar_t* text, int capacity, const wchar_t* prompt, int a, int b, CWnd* parent) override;  // 153
  int DynDimDistanceDlg(INT_PTR a, INT_PTR b, INT_PTR c) override;  // 154
  int DynDimXYDlg(INT_PTR a, INT_PTR b, int c, INT_PTR d, INT_PTR e) override;  // 155
  int ArrangementDlg(INT_PTR a, INT_PTR b, INT_PTR c) override;  // 156
  int PlotDlg(INT_PTR a, INT_PTR b) override;  // 157
  int EditObjectsHatch(const kyrWorkIDArray& ids, INT_PTR value) override;  // 158
  int HatchDlg(QDHatchFlagged& hatch, INT_PTR value) override;  // 159
  int LinetypeDlg(QDLineTypeRecord& lineType, CWnd* parent) override;  // 160
  int RoomListDlg(int a, INT_PTR b) override;  // 161
  int CheckConsistencyDlg(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d) override;  // 162
  int PlotFlatDlg(INT_PTR a, INT_PTR b) override;  // 163
  bool CreateMContour(IMContour** contour) override;  // 164
  bool GetAcComplex(QD_ComponentList& components, const kyrWorkID& id) override;  // 165
  bool DrawComplex(INT_PTR data, IKyGeometryBuilder* builder, INT_PTR context) override;  // 166
  bool DrawAcComplex(const kyrWorkIDArray& ids, int value) override;  // 167
  int MainsDlg(INT_PTR value) override;  // 168
  int PlanWizardDlg(INT_PTR a, int b, int c, INT_PTR d) override;  // 169
  int32_t GetNextFreeNumber(PO_TYPE kind, const kyrWorkID& container, const kyrWorkIDArray& skip, bool nonFlatRooms) override;  // 171
  HRESULT GetTrailingNumber(int32_t* value, const wchar_t* text) override;  // 172
  HRESULT SetTrailingNumber(KyrStringW& text, int32_t number) override;  // 173
  HRESULT StepTrailingNumber(KyrStringW& text, int32_t step, int32_t low, int32_t high) override;  // 174
  int CompareTemplateProperty(const wchar_t* name, ITemplate* a, ITemplate* b) override;  // 175
  int WriteTemplateHatch(ITemplate* tmpl, const QD_HatchParams& hatch) override;  // 176
  int ReadTemplateHatch(ITemplate* tmpl, QD_HatchParams& hatch) override;  // 177
  bool AddToCollection(INT_PTR collection, IKyObject* object) override;  // 178
  kyrWorkID GetIdByHandle(int64_t handle) override;  // 179
  int64_t GetHandleById(const kyrWorkID& id) override;  // 180
  int MessageBox(CWnd* owner, const wchar_t* text, UINT type) override;  // 181
  bool SplitPolyline(QDPointArray& points, QDDoubleArray& bulges, const kyrPline3d& polyline) override;  // 182
  KyrStringW GetDefaultElementName(KyrStringW& out, PO_TYPE kind, bool resolve, int32_t* mode) override;  // 183
  bool GetConvexHull(QDPointArray& out, const QDPointArray& in) override;  // 184
  int IFCImportDlg(INT_PTR a, INT_PTR b) override;  // 185
  PO_TYPE GetObjectKindByClass(const kyrWorkID& id) override;  // 186
  HRESULT GetSystemNameTable(const QDNameTable** valueToName, const QDNameTable** nameToValue, const wchar_t* systemName, bool reload) override;  // 187
  HRESULT GetKindNameTable(const QDNameTable** valueToName, const QDNameTable** nameToValue, PO_TYPE kind, bool reload) override;  // 188
  HRESULT CreateObjectSymbol(IKyObject* object, IXMLDOMNode** node) override;  // 189
  HRESULT GetFlatCodeByShortening(const wchar_t* shortening, KyrStringW& code) override;  // 190
  HRESULT GetFlatShorteningByCode(const wchar_t* code, KyrStringW& shortening) override;  // 191

 private:
  MObjPtr<IKyQDProfiles> m_profiles;
  std::vector<KyrStringW> m_spaceTypes;
  std::map<std::wstring, int> m_linetypeIndex;
  std::map<int, KyrStringW> m_linetypeCaptions;
  QDParamsManager m_paramsManager;
  std::vector<KyrStringW> m_buildingTypes;
  std::vector<KyrStringW> m_letterSequence;
  std::map<std::wstring, std::wstring> m_flatCodeByShortening;
  std::map<std::wstring, std::wstring> m_flatShorteningByCode;
  int32_t m_nextNodeId = 1;
  QDClassifierNodeList m_nodes;
  std::vector<KyrStringW> m_surfaceTypeNames;
  std::vector<QD_HatchParams> m_surfaceTypeHatches;
  QDWallMaterialList m_wallMaterials;
  std::vector<QDLiterationType> m_literationTypes;
  MObjPtr<IAttributeDefs> m_attributeDefs;
  std::map<PO_TYPE, MObjPtr<IAttributeDefs>> m_ifcAttributeDefs;

  const QDClassifierNode* nodeById(int32_t id) const;
};
