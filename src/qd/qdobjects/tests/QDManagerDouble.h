// A plan manager for the module's tests: every operation answers nothing (E_NOTIMPL, null, 0, false,
// empty); a test derives from it and overrides what it needs.
#pragma once

#include "qdparams/IQDManager.h"

class QDManagerDouble : public IQDManager {
 public:
  virtual ~QDManagerDouble() = default;
  IMList* GetTemplateLibraries(IKyDocument*) override { return nullptr; }
  ITemplatesLibrary* GetActiveTemplateLibrary(IKyDocument*) override { return nullptr; }
  IMList* GetAllTemplates(IKyDocument*) override { return nullptr; }
  IDrawingManager* GetDrawingManager() override { return nullptr; }
  int LibraryDlg(INT_PTR, INT_PTR) override { return 0; }
  ITemplate* FindTemplateByName(const wchar_t*, IKyDocument*) override { return nullptr; }
  ITemplate* FindTemplateById(const wchar_t*, IKyDocument*) override { return nullptr; }
  HRESULT GetPlanParamDefaults(QDPlanParams&) override { return E_NOTIMPL; }
  HRESULT GetGeneralParamDefaults(QDGeneralParams&) override { return E_NOTIMPL; }
  QDPlanParams* GetDocumentPlanParams(IKyDocument*) override { return nullptr; }
  HRESULT CopyDocumentPlanParams(QDPlanParams&, IKyDocument*) override { return E_NOTIMPL; }
  HRESULT CopyGeneralParams(QDGeneralParams&) override { return E_NOTIMPL; }
  QDGeneralParams* GetGeneralParams() override { return nullptr; }
  HRESULT SetDocumentPlanParams(const QDPlanParams&, IKyDocument*) override { return E_NOTIMPL; }
  HRESULT SetGeneralParams(const QDGeneralParams&) override { return E_NOTIMPL; }
  HRESULT SaveParamsFile(const wchar_t*, const QDGeneralParams&, const QDPlanParams&) override { return E_NOTIMPL; }
  HRESULT LoadParamsFile(const wchar_t*, QDGeneralParams&, QDPlanParams&) override { return E_NOTIMPL; }
  int ShowOptions(CWnd*) override { return 0; }
  KyrStringW GetConfigFolder() override { return {}; }
  KyrStringW GetReportsFolder() override { return {}; }
  KyrStringW GetLibrariesFolder() override { return {}; }
  HRESULT GetProfiles(IKyQDProfiles**) override { return E_NOTIMPL; }
  IKyQDProfile* GetCurrentProfile() override { return nullptr; }
  int SwitchProfileDlg(CWnd*) override { return 0; }
  int HasPermission(int32_t) override { return 0; }
  HRESULT GetAttributeDefs(IAttributeDefs**, int) override { return E_NOTIMPL; }
  HRESULT SaveAttributeDefs() override { return E_NOTIMPL; }
  IAttributes* CreateAttributes() override { return nullptr; }
  IAttributes* ReadTemplateAttributes(ITemplate*) override { return nullptr; }
  HRESULT WriteTemplateAttributes(ITemplate*, IAttributes*) override { return E_NOTIMPL; }
  int SelectAttributeNames(KyrStringArray&, CWnd*, PO_TYPE) override { return 0; }
  HRESULT GetBlockRefAttributes(IAttributes**, IKyObject*) override { return E_NOTIMPL; }
  HRESULT GetIfcAttributeDefs(IAttributeDefs**, PO_TYPE) override { return E_NOTIMPL; }
  IAttributes* ReadTemplateIfcAttributes(ITemplate*) override { return nullptr; }
  HRESULT WriteTemplateIfcAttributes(ITemplate*, IAttributes*) override { return E_NOTIMPL; }
  int GetSysAttributeNames(KyrStringArray&, PO_TYPE) override { return 0; }
  KyrStringW GetSysAttributeCaption(const wchar_t*) override { return {}; }
  KyrStringW GetSysAttributeName(const wchar_t*) override { return {}; }
  PO_TYPE GetObjectKind(const kyrWorkID*) override { return 0; }
  GUID GetKindClassId(PO_TYPE) override { return {}; }
  KyrStringW GetValueTypeName(int32_t) override { return {}; }
  int32_t GetValueType(const wchar_t*) override { return 0; }
  KyrStringW GetKindCaption(PO_TYPE, bool) override { return {}; }
  PO_TYPE GetKindByCaption(const wchar_t*) override { return 0; }
  KyrStringW BoolToText(int, int) override { return {}; }
  bool TextToBool(const wchar_t*) override { return false; }
  uint32_t TextToPermission(const wchar_t*) override { return 0; }
  KyrStringW FormatNumber(double, int, int) override { return {}; }
  double ParseDistance(const wchar_t*, int) override { return 0; }
  KyrStringW FormatArea(double) override { return {}; }
  double ParseArea(const wchar_t*) override { return 0; }
  double GetUnitFactor(int, int) override { return 0; }
  KyrStringW GetNodeTypeCaption(int32_t) override { return {}; }
  double RoundArea(double) override { return 0; }
  double RoundFormula(double) override { return 0; }
  double RoundLength(double) override { return 0; }
  uint32_t GetSpaceTypeCount() override { return 0; }
  KyrStringW GetSpaceType(int) override { return {}; }
  void SetSpaceType(int, const wchar_t*) override {}
  KyrStringW GetLiterationMask(int) override { return {}; }
  KyrStringW GetBuildingKindCaption(int32_t) override { return {}; }
  uint32_t GetBuildingTypeCount() override { return 0; }
  KyrStringW GetBuildingType(int) override { return {}; }
  void SetBuildingType(int, const wchar_t*) override {}
  int GetSurfaceTypeNames(KyrStringArray&) override { return 0; }
  bool GetSurfaceType(const wchar_t*, QD_HatchParams&) override { return false; }
  int GetWallMaterialNames(KyrStringArray&) override { return 0; }
  bool GetWallMaterial(const wchar_t*, QDWallMaterial&) override { return false; }
  int SetWallMaterials(const QDWallMaterialList&) override { return 0; }
  KyrStringW GetLineTypeCaption(int) override { return {}; }
  int GetLineTypeCode(const wchar_t*) override { return 0; }
  int GetChildNodes(QDClassifierNodeList&, int32_t, int32_t, int) override { return 0; }
  int GetNodesOfType(QDClassifierNodeList&, int32_t) override { return 0; }
  int FindNodeByType(QDClassifierNode&, int32_t, int32_t) override { return 0; }
  int FindNodeByName(QDClassifierNode&, const wchar_t*, int32_t, int32_t) override { return 0; }
  int FindNode(QDClassifierNode&, int32_t) override { return 0; }
  int UpdateNode(const QDClassifierNode&) override { return 0; }
  int AddNode(QDClassifierNode&) override { return 0; }
  int RemoveNode(int32_t) override { return 0; }
  int32_t FindNodeIdByName(const QDClassifierNodeList&, const wchar_t*) override { return 0; }
  int32_t GetDefaultNodeId(int32_t, int32_t) override { return 0; }
  int SwapNodes(int32_t, int32_t) override { return 0; }
  HRESULT ReadRoomClassifier(IXMLDOMNode*) override { return E_NOTIMPL; }
  HRESULT LoadRoomClassifier(const wchar_t*) override { return E_NOTIMPL; }
  HRESULT WriteRoomClassifier(IXMLDOMDocument*) override { return E_NOTIMPL; }
  HRESULT SaveRoomClassifier(const wchar_t*) override { return E_NOTIMPL; }
  HRESULT LoadTypes(const wchar_t*) override { return E_NOTIMPL; }
  HRESULT SaveTypes(const wchar_t*) override { return E_NOTIMPL; }
  IQDRoomsImportExport* GetRoomsImportExport() override { return nullptr; }
  const QDTagStyleList* GetTagStyles() override { return nullptr; }
  const QDTagStyle* FindTagStyle(const wchar_t*) override { return nullptr; }
  HRESULT LoadTags() override { return E_NOTIMPL; }
  HRESULT SaveTags() override { return E_NOTIMPL; }
  void SetDocumentSwitch(int32_t) override {}
  int32_t GetDocumentSwitch() override { return 0; }
  HRESULT CollectSortedObjects(kyrWorkIDArray&, PO_TYPE, const kyrWorkID&, int32_t) override { return E_NOTIMPL; }
  void SortObjects(kyrWorkIDArray&) override {}
  int CompareLetters(const wchar_t*, const wchar_t*) override { return 0; }
  bool ParseLetter(const wchar_t*, int, KyrStringW&, int32_t&) override { return false; }
  KyrStringW GetNextLetter(const kyrWorkID&) override { return {}; }
  bool SelectObjectsByNumbers(kyrWorkIDArray&, const wchar_t*, PO_TYPE) override { return false; }
  bool GetObjectOrder(kyrWorkIDArray&, PO_TYPE, IKyDocument*) override { return false; }
  bool SetObjectOrder(const kyrWorkIDArray&, PO_TYPE, IKyDocument*) override { return false; }
  int RenumberDlg(INT_PTR, INT_PTR) override { return 0; }
  bool GetFigureFormula(KyrStringW&, const QD_Figure&, bool, bool) override { return false; }
  double GetFigureArea(const QD_Figure&, bool, bool) override { return 0; }
  KyrStringW GetFigureCaption(const QD_Figure&) override { return {}; }
  double EvaluateAreaFormula(const wchar_t*) override { return 0; }
  int CollectComponents(const kyrWorkID&, QD_ComponentList&, int32_t*, KyGePoint3d*, int32_t*, bool) override { return 0; }
  int ApplyComponents(const kyrWorkID&, const QD_ComponentList&) override { return 0; }
  int ReadComponents(QD_ComponentList&, ITemplate*) override { return 0; }
  int WriteComponents(const QD_ComponentList&, ITemplate*) override { return 0; }
  void BuildFigureList(QD_FigureList&, const QD_ComponentList&, const QD_FigureList&) override {}
  double GetComponentsArea(const QD_ComponentList&, const QD_FigureList&, bool) override { return 0; }
  int RecognizeObjectFigures(const kyrWorkID&, int32_t, int32_t*) override { return 0; }
  int RecognizeContourFigures(QD_ComponentList&, const QD_Component&, IKyDocument*) override { return 0; }
  int CheckConsistency(int, IKyDocument*) override { return 0; }
  IPlanStorageAcad* GetPlanStorageAcad(IKyDocument*) override { return nullptr; }
  KyrStringW GetObjectLayer(PO_TYPE, const wchar_t*, bool) override { return {}; }
  bool PrepareLayer(const wchar_t*) override { return false; }
  bool TestLayerName(const wchar_t*) override { return false; }
  IConjuncter* CreateConjuncter() override { return nullptr; }
  void ConjugateAll(INT_PTR) override {}
  void ConjugateEntities(INT_PTR) override {}
  void ConjugateRect(const KyGePoint3d&, const KyGePoint3d&, INT_PTR) override {}
  void ConjugateAroundObject(const kyrWorkID&, INT_PTR) override {}
  void ConjugateAroundObjects(const kyrWorkIDArray&, INT_PTR) override {}
  int CutEntities(INT_PTR, INT_PTR, INT_PTR, INT_PTR, int, int) override { return 0; }
  int PlotObjects(INT_PTR) override { return 0; }
  void AddObject(PO_TYPE, INT_PTR, const kyrWorkID&) override {}
  int CreateObjects(INT_PTR, INT_PTR) override { return 0; }
  int GetApplication(INT_PTR) override { return 0; }
  int EditObjectsDlg(const kyrWorkIDArray&, INT_PTR, bool, bool, CWnd*) override { return 0; }
  int EditObjectDlg(const kyrWorkID&, bool, bool, CWnd*) override { return 0; }
  int MultiTraceDlg(INT_PTR, int, int, INT_PTR) override { return 0; }
  int TagsDlg(INT_PTR, bool, bool, INT_PTR) override { return 0; }
  int TagDlg(QDTagRecord&, CWnd*) override { return 0; }
  int InputBoxDlg(wchar_t*, int, const wchar_t*, int, int, CWnd*) override { return 0; }
  int DynDimDistanceDlg(INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  int DynDimXYDlg(INT_PTR, INT_PTR, int, INT_PTR, INT_PTR) override { return 0; }
  int ArrangementDlg(INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  int PlotDlg(INT_PTR, INT_PTR) override { return 0; }
  int EditObjectsHatch(const kyrWorkIDArray&, INT_PTR) override { return 0; }
  int HatchDlg(QDHatchFlagged&, INT_PTR) override { return 0; }
  int LinetypeDlg(QDLineTypeRecord&, CWnd*) override { return 0; }
  int RoomListDlg(int, INT_PTR) override { return 0; }
  int CheckConsistencyDlg(INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  int PlotFlatDlg(INT_PTR, INT_PTR) override { return 0; }
  int MainsDlg(INT_PTR) override { return 0; }
  int PlanWizardDlg(INT_PTR, int, int, INT_PTR) override { return 0; }
  int32_t GetNextFreeNumber(PO_TYPE, const kyrWorkID&, const kyrWorkIDArray&, bool) override { return 0; }
  HRESULT GetTrailingNumber(int32_t*, const wchar_t*) override { return E_NOTIMPL; }
  HRESULT SetTrailingNumber(KyrStringW&, int32_t) override { return E_NOTIMPL; }
  HRESULT StepTrailingNumber(KyrStringW&, int32_t, int32_t, int32_t) override { return E_NOTIMPL; }
  int WriteTemplateHatch(ITemplate*, const QD_HatchParams&) override { return 0; }
  int ReadTemplateHatch(ITemplate*, QD_HatchParams&) override { return 0; }
  KyrStringW GetDefaultElementName(KyrStringW&, PO_TYPE, bool, int32_t*) override { return {}; }
  int IFCImportDlg(INT_PTR, INT_PTR) override { return 0; }
  PO_TYPE GetObjectKindByClass(const kyrWorkID&) override { return 0; }
  HRESULT GetSystemNameTable(const QDNameTable**, const QDNameTable**, const wchar_t*, bool) override { return E_NOTIMPL; }
  HRESULT GetKindNameTable(const QDNameTable**, const QDNameTable**, PO_TYPE, bool) override { return E_NOTIMPL; }
  HRESULT CreateObjectSymbol(IKyObject*, IXMLDOMNode**) override { return E_NOTIMPL; }
  HRESULT GetFlatCodeByShortening(const wchar_t*, KyrStringW&) override { return E_NOTIMPL; }
  HRESULT GetFlatShorteningByCode(const wchar_t*, KyrStringW&) override { return E_NOTIMPL; }
};
