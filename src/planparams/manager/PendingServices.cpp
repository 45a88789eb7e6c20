// Slots whose services belong to later parts of the module. Until they are built each answers what
// its operation answers when it finds nothing: an empty text, 0, -1, false, a null pointer or E_NOTIMPL.
#include "manager/QDManager.h"

// 33
int QDManager::SelectAttributeNames(KyrStringArray& /*names*/, CWnd* /*parent*/, PO_TYPE /*kind*/) { return 0; }
// 34
HRESULT QDManager::GetBlockRefAttributes(IAttributes** /*attributes*/, IKyObject* /*blockRef*/) { return E_NOTIMPL; }
// 92
const QDTagStyleList* QDManager::GetTagStyles() { return nullptr; }
// 93
const QDTagStyle* QDManager::FindTagStyle(const wchar_t* /*name*/) { return nullptr; }
// 94
HRESULT QDManager::LoadTags() { return E_NOTIMPL; }
// 95
HRESULT QDManager::SaveTags() { return E_NOTIMPL; }
// 96
void QDManager::SetDocumentSwitch(int32_t /*value*/) { }
// 97
int32_t QDManager::GetDocumentSwitch() { return 0; }
// 98
HRESULT QDManager::CollectSortedObjects(kyrWorkIDArray& /*ids*/, PO_TYPE /*kind*/, const kyrWorkID& /*container*/, int32_t /*includeContained*/) { return E_NOTIMPL; }
// 99
void QDManager::SortObjects(kyrWorkIDArray& /*ids*/) { }
// 100
int QDManager::CompareLetters(const wchar_t* /*a*/, const wchar_t* /*b*/) { return 0; }
// 101
bool QDManager::ParseLetter(const wchar_t* /*letter*/, int /*literation*/, KyrStringW& /*text*/, int32_t& /*number*/) { return false; }
// 102
KyrStringW QDManager::GetNextLetter(const kyrWorkID& /*id*/) { return KyrStringW(); }
// 103
KyrStringW QDManager::StepLetter(const wchar_t* letter, int /*literation*/, int /*forward*/, const wchar_t* /*owner*/) { return KyrStringW(letter ? letter : L""); }
// 104
KyrStringW QDManager::GetLetter(const kyrWorkID& /*id*/) { return KyrStringW(); }
// 105
bool QDManager::SetLetter(const kyrWorkID& /*id*/, const wchar_t* /*text*/) { return false; }
// 106
int QDManager::GetLiterationType(const kyrWorkID& /*id*/, int /*fromType*/) { return -1; }
// 107
KyrStringW QDManager::GetFirstLetter(int /*literation*/, const wchar_t* /*owner*/) { return KyrStringW(); }
// 108
bool QDManager::LiterationUsesOwnerText(int /*literation*/) { return false; }
// 109
bool QDManager::IsLetterOfLiteration(const wchar_t* /*letter*/, const kyrWorkID& /*id*/) { return true; }
// 110
kyrWorkID QDManager::GetRelatedObjectOfKind(const kyrWorkID& /*id*/, PO_TYPE /*kind*/) { return kyrWorkID(); }
// 111
bool QDManager::SelectObjectsByNumbers(kyrWorkIDArray& /*ids*/, const wchar_t* /*numbers*/, PO_TYPE /*kind*/) { return false; }
// 112
bool QDManager::GetObjectOrder(kyrWorkIDArray& /*ids*/, PO_TYPE /*kind*/, IKyDocument* /*doc*/) { return false; }
// 113
bool QDManager::SetObjectOrder(const kyrWorkIDArray& /*ids*/, PO_TYPE /*kind*/, IKyDocument* /*doc*/) { return false; }
// 114
bool QDManager::IsObjectOrderEmpty(PO_TYPE /*kind*/, IKyDocument* /*doc*/) { return true; }
// 115
void QDManager::ResetObjectOrder(bool /*clear*/, PO_TYPE /*kind*/, IKyDocument* /*doc*/) { }
// 116
int32_t QDManager::GetObjectOrderDirection(PO_TYPE /*kind*/, IKyDocument* /*doc*/) { return 0; }
// 117
void QDManager::SetObjectOrderDirection(int32_t /*value*/, PO_TYPE /*kind*/, IKyDocument* /*doc*/) { }
// 119
bool QDManager::GetFigureFormula(KyrStringW& /*out*/, const QD_Figure& /*figure*/, bool /*applyMultiplier*/, bool /*roundAreas*/) { return false; }
// 120
double QDManager::GetFigureArea(const QD_Figure& /*figure*/, bool /*applyMultiplier*/, bool /*roundToFormula*/) { return 0.0; }
// 121
KyrStringW QDManager::GetFigureCaption(const QD_Figure& /*figure*/) { return KyrStringW(); }
// 122
double QDManager::EvaluateAreaFormula(const wchar_t* /*formula*/) { return 0.0; }
// 123
int QDManager::CollectComponents(const kyrWorkID& /*id*/, QD_ComponentList& /*components*/, int32_t* /*isAreaObject*/, KyGePoint3d* /*insertion*/, int32_t* /*isInserted*/, bool /*complexOnly*/) { return 0; }
// 124
int QDManager::ApplyComponents(const kyrWorkID& /*id*/, const QD_ComponentList& /*components*/) { return 0; }
// 125
int QDManager::ReadComponents(QD_ComponentList& /*components*/, ITemplate* /*tmpl*/) { return 0; }
// 126
int QDManager::WriteComponents(const QD_ComponentList& /*components*/, ITemplate* /*tmpl*/) { return 0; }
// 127
void QDManager::BuildFigureList(QD_FigureList& /*out*/, const QD_ComponentList& /*components*/, const QD_FigureList& /*figures*/) { }
// 128
KyrStringW QDManager::GetComponentsFormula(KyrStringW& /*out*/, const QD_ComponentList& /*components*/, const QD_FigureList& /*figures*/, bool /*applyMultiplier*/) { return KyrStringW(); }
// 129
double QDManager::GetComponentsArea(const QD_ComponentList& /*components*/, const QD_FigureList& /*figures*/, bool /*applyMultiplier*/) { return 0.0; }
// 130
int QDManager::RecognizeObjectFigures(const kyrWorkID& /*id*/, int32_t /*replace*/, int32_t* /*sharedAnswer*/) { return 0; }
// 131
int QDManager::RecognizeContourFigures(QD_ComponentList& /*out*/, const QD_Component& /*component*/, IKyDocument* /*doc*/) { return 0; }
// 134
KyrStringW QDManager::GetObjectLayer(PO_TYPE /*kind*/, const wchar_t* /*templateName*/, bool /*create*/) { return KyrStringW(); }
// 135
bool QDManager::PrepareLayer(const wchar_t* /*name*/) { return false; }
// 136
bool QDManager::TestLayerName(const wchar_t* /*name*/) { return false; }
// 171
int32_t QDManager::GetNextFreeNumber(PO_TYPE /*kind*/, const kyrWorkID& /*container*/, const kyrWorkIDArray& /*skip*/, bool /*nonFlatRooms*/) { return 0; }
// 172
HRESULT QDManager::GetTrailingNumber(int32_t* /*value*/, const wchar_t* /*text*/) { return E_NOTIMPL; }
// 173
HRESULT QDManager::SetTrailingNumber(KyrStringW& /*text*/, int32_t /*number*/) { return E_NOTIMPL; }
// 174
HRESULT QDManager::StepTrailingNumber(KyrStringW& /*text*/, int32_t /*step*/, int32_t /*low*/, int32_t /*high*/) { return E_NOTIMPL; }
// 178
bool QDManager::AddToCollection(INT_PTR /*collection*/, IKyObject* /*object*/) { return false; }
// 183
KyrStringW QDManager::GetDefaultElementName(KyrStringW& /*out*/, PO_TYPE /*kind*/, bool /*resolve*/, int32_t* /*mode*/) { return KyrStringW(); }
// 184
bool QDManager::GetConvexHull(QDPointArray& /*out*/, const QDPointArray& /*in*/) { return false; }
// 186
PO_TYPE QDManager::GetObjectKindByClass(const kyrWorkID& /*id*/) { return 0; }
// 187
HRESULT QDManager::GetSystemNameTable(const QDNameTable** /*valueToName*/, const QDNameTable** /*nameToValue*/, const wchar_t* /*systemName*/, bool /*reload*/) { return E_NOTIMPL; }
// 188
HRESULT QDManager::GetKindNameTable(const QDNameTable** /*valueToName*/, const QDNameTable** /*nameToValue*/, PO_TYPE /*kind*/, bool /*reload*/) { return E_NOTIMPL; }
// 189
HRESULT QDManager::CreateObjectSymbol(IKyObject* /*object*/, IXMLDOMNode** /*node*/) { return E_NOTIMPL; }
