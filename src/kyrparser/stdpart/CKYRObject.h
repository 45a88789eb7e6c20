// CKYRObject, the standard part: the record of one library part in a drawing or in a scratch holder,
// its data exchange, flag words, table rows and the script events that read and write it.
#pragma once

#include "kyrparser/KyStdPart.h"
#include "kytyp/KYRGeometry.h"

class CMNTAnalyzer;
struct IDBDocument;
struct IDBDocumentCollection;
class IKyrStream;

struct casheHdr;
class KyGeMatrix3d;

class CKYRObject : public IKyStdPart, public IKyParametricEnt, public IKyReferenceExtension, public IKy3dHistoryItemExt {
 public:
  // Kinds of the three registered classes: 0 the standard part, -1 and 1 its two other forms.
  static CKYRObject* Create(int kind);
  HRESULT QueryInterface(REFIID iid, void** ppv) override;
  const IID& getClassID() override { return IID_IKyStdPart; }

  // request3d: > 0 shown as a 3-D model, < 0 not, 0 decided from the document.
  explicit CKYRObject(int request3d = 0);
  CKYRObject(const CKYRObject& src);
  CKYRObject& operator=(const CKYRObject& src);

  // ---- data exchange, flags, table rows ----
  void SetPartData(const StdPartData& data) override;
  void GetPartData(StdPartData& data) override;
  bool KindFlags(uint32_t value, int mode, uint32_t mask = 0) override;
  bool StateFlags(uint32_t value, int mode, uint32_t mask = 0) override;
  int32_t GetTableRow(int32_t table) override;
  void SetTableRow(int32_t table, int32_t row) override;

  // The scale goes through the entity; bit 0x4000 of the change flags is up while it is written.
  void SetScale(double scale);
  double Scale() { return getScale(); }
  // A part that no drawing holds keeps its scale itself.
  void setScale(double scale) override;
  double getScale() override;
  double ZOrder() const { return getZOrder(); }
  void SetZOrder(double z) { setZOrder(z); }
  bool IsVersion2() const { return (m_lExFlags & kStdStateVersion2) != 0; }
  // Plane values of a scaled version-2 part are unscaled when the host is the drawing host.
  bool NeedsPlaneUnscale();

  // False when a dependence this part holds drives the named value (passive copies do not count);
  // with platform constraints in use, the platform answers for them.
  bool IsParamFree(const wchar_t* name);

  // ---- script events ----
  bool TakeSnapshot();
  // mask: 0x20 name or view, 0x2 placement or a changed geometric public value, 0x1 scale or a
  // changed number or text. Empties the snapshot; false when nothing changed (or none was taken).
  bool CompareSnapshot(int& mask, KyrArray<KyrStringW>* changedNames);
  // The part's flags from the variables the script header set.
  void ApplyHeaderFlags(CMNTAnalyzer& analyzer);
  void ReadHeaderFlags(CMNTAnalyzer& analyzer) { ApplyHeaderFlags(analyzer); }
  void ReadPartName(CMNTAnalyzer& analyzer);
  // The part name from its template and the interpreter's variables.
  static KyrStringW FormatPartName(const KyrStringW& nameTemplate, CMNTAnalyzer& analyzer);
  void TakeNamesFromScript(CMNTAnalyzer& analyzer) { ReadPartName(analyzer); }
  bool NeedsScaleCompensation();
  // Writes the interpreter's results into the part (scale compensation included) and marks what the
  // run changed; "Handled" and the snapshot decide whether the change went anywhere.
  bool TakeScriptResults(CMNTAnalyzer& analyzer);
  // Loads the part into a leased interpreter, runs the event (optionally after assignments that land
  // under "new."), and takes the results.
  bool ChangeParameters(const wchar_t* eventName, const wchar_t* assignments);
  // Runs the event with the values of the part the change comes from under "obj.".
  bool RunEventFrom(const wchar_t* eventName, const kyrWorkID& source);
  // The same with the values the part's dependences computed under "new." (after its own values);
  // those flagged 1 replace the public values of their names.
  bool RunOnChangeParameters(const wchar_t* eventName, const kyrWorkID& source, const NamedParserValArray& newValues);

  // ---- parameters and recalculation ----
  HRESULT GetParameters(NamedParserValArray& out, DWORD flags) override;
  HRESULT SetParameters(const NamedParserValArray& values, DWORD flags) override;
  HRESULT SetParameter(const NamedParserVal& value) override;
  HRESULT ChangeParameters(const NamedParserValArray& values) override;
  HRESULT ChangePartId(double partId) override;
  HRESULT RunAction(const wchar_t* action, const NamedParserValArray* values) override;
  HRESULT SolveDependences() override;
  HRESULT NotifyAllLinked() override;
  HRESULT SetPartId(double partId) override;
  KyrStringW GetParameterCaption(const wchar_t* name) override;
  HRESULT getReferences(kyrWorkIDArray& ids) override;
  HRESULT SetStringProperty(const wchar_t* name, const wchar_t* text) override;
  // The platform keeps the entity from being written (state bit 0x200 of its object).
  bool IsReadOnly();

  // ---- design, view and placement ----
  KyrStringW GetViewName() override;
  KyGeVector3d NormalVector() override { return m_vecDirection.crossProduct(m_vecPlane); }
  HRESULT ChooseDesignAndView(const casheHdr* entry) override;
  HRESULT SetViewDirection(uint32_t orientation) override;
  uint32_t GetViewFromVectors() override;
  HRESULT ApplyViewParams(const casheHdr* entry);
  KyGeMatrix3d getCoordSystem();
  HRESULT transformBy(const KyGeMatrix3d& m);
  HRESULT getPlacementMatrix(KyGeMatrix3d& matrix) override;
  HRESULT onTransform(const KyGeMatrix3d& matrix) override { return transformBy(matrix); }
  // A 3-D representation stands for the part (none in a host without a 3-D site).
  bool Has3dRepresentation() { return m_n3dMode < 0 && CMNTAnalyzerParentApplication() == 2; }
  static int CMNTAnalyzerParentApplication();

  // ---- bodies ----
  bool IsStandardBody() override { return !(m_lFlags & 0x40000000) && !(m_lExFlags & kStdStateIsAHole); }
  int32_t IsPlainBody() { return (m_lFlags & 0x40000004) || (m_lExFlags & kStdStateIsAHole) ? 0 : 1; }
  HRESULT CollectLinkedParts(kyrWorkIDArray& ids) override;

  // ---- properties ----
  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD kindMask) override;
  HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) override;
  HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) override;
  HRESULT getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD kind) override;
  // ---- drawing and grips ----
  // 0 drawn, 1 nothing drawn.
  HRESULT onDraw(IKyGeometryBuilder* builder) override;
  HRESULT getGripPoints(KyrArray<KyGePoint3d>& points) override;
  HRESULT moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) override;
  // The drawing document of the chosen view among the part's documents (one reference), or null.
  IDBDocument* FindViewDocument(IDBDocumentCollection* documents);
  double SymbolScale();
  // The dimensioned drawing (view bits 0x900 stay set): 0 with the drawing builder's objects in holder.
  HRESULT DrawDimensionView(KyrArray<IKyObject*>& holder, kyrGeomEntArray& drawn, kyrGeomEntArray& second);
  // The origin for node and insertion snaps (4, 7); always 1.
  HRESULT getOsnapPoints(int32_t mode, const KyGePoint3d& pick, const KyGePoint3d& last, KyrArray<KyGePoint3d>& points) override;
  // Shafts only: the block of the cached geometry.
  HRESULT getBoundBlock(_kyrBoundBlock& box) override;
  // Shafts only: appends the geometry kind of their outline (3).
  HRESULT getShaftGeometryKinds(kyrIntArray& kinds);
  // The grips the script gives (part coordinates): "SetGripPoint" or "ActCalcGripPnt".
  void CalcGripPoints();
  void AddContourOnLine();
  // The part's own drawing (part coordinates) and its second geometry (suppression contours, outline).
  kyrGeomEntArray m_drawnGeometry;
  kyrGeomEntArray m_cachedGeometry;
  KyrArray<KyGePoint3d> m_gripPoints;

  GUID m_recordGuid{};
  uint32_t m_displayFlags = 0;
  double m_rElevation = 0;

  // Results of the last TakeScriptResults for the code that passes changes on.
  int m_lastHandled = 0;
  int m_lastChangeMask = 0;
  bool m_lastChanged = false;

  // ---- relations and propagation ----
  bool PropagateChange();
  bool PropagateToLinks(int kind, const wchar_t* action, const KyrArray<KyrStringW>* changed);
  bool ReceiveChange(int code, kyrWorkID source, const wchar_t* action);
  bool NotifyLinked(int filter);
  uint32_t SolveConstraints();
  bool CollectLinkedIds(KyrArray<kyrWorkID>& ids, int filter);
  bool CollectActiveLinks(KyrArray<kyrWorkID>& ids, bool all, bool referenceIds);
  kyrWorkID GetParentId();
  kyrWorkID SetParentId(const kyrWorkID& id);
  kyrWorkID GetChildId();
  kyrWorkID SetChildId(const kyrWorkID& id);
  // Stores the reversed copy of a dependence this part holds in its other part.
  bool AddMirrorConstraint(const StdConstraint& record);
  // The part's values as another part's dependences see them: its public values and its design name.
  void GetValueList(NamedParserValArray& out);
  // What a run asked to hand on: changed values along the dependences, send actions and notices.
  void HandOnScriptResults(CMNTAnalyzer& analyzer);
  KyrArray<KyrStringW> m_lastChangedNames;

  // ---- notifications ----
  HRESULT onErase(bool erasing) override;
  // 0 done, 1 nothing to do (two assembly or calculator parts), E_FAIL for a source of another kind.
  HRESULT copyFrom(IKyEntity* other, DWORD flags) override;
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override;
  // Every related part learns that this one goes; chains and shaft assemblies close the gap.
  void OnErase();
  void OnLinkedObjectDeleted(const kyrWorkID& id);
  void DetachFromNeighbours(bool reconnect);

  NamedParserValArray m_snapshot;
  uint8_t m_bNoPropagation = 0;
  int32_t m_n3dMode = 0;
  uint8_t m_bNo3dModel = 0;
  wchar_t m_szName[30] = {};

 public:
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;

 private:
  // Steps 2 and 3 shared by the two events from another part.
  void RunFromSource(CMNTAnalyzer& analyzer, const wchar_t* eventName, const kyrWorkID& source);
  bool TestWord(uint32_t& word, uint32_t value, int mode, uint32_t mask);
  void TransformOwnValues(const KyGeMatrix3d& m);
  HRESULT SetPrmCodes(const KyrStringW& text);
  // Loads the part into the interpreter, sets the values of a change and runs the action.
  bool PrepareRun(CMNTAnalyzer& a, const wchar_t* action, const NamedParserValArray* values, bool withValues);
  void WriteBack(CMNTAnalyzer& a);
  void SendRequest(CMNTAnalyzer& a);
  void Init();
  double m_rScratchScale = 1;
};

// The module's dialog interpreter when it is free, else a new one for this use; events nest through
// propagation, each level on its own interpreter.
class KyrAnalyzerLease {
 public:
  KyrAnalyzerLease();
  ~KyrAnalyzerLease();
  KyrAnalyzerLease(const KyrAnalyzerLease&) = delete;
  KyrAnalyzerLease& operator=(const KyrAnalyzerLease&) = delete;
  CMNTAnalyzer& operator*() const { return *m_pAnalyzer; }
  CMNTAnalyzer* operator->() const { return m_pAnalyzer; }

 private:
  CMNTAnalyzer* m_pAnalyzer;
  bool m_bOwned;
};
// The parts engine's interpreter for dialogs and events, set while the module runs; the lease marks it
// busy.
extern CMNTAnalyzer* gpDialogAnalyzer;
extern bool gbDialogAnalyzerBusy;

// Dependences are platform constraint objects (setting "NewConstraint" of the section "Parser", read
// when the module starts).
extern bool gbNewConstraint;
// Set while parts are being assembled: an assembly that loses its last part stays.
extern bool gbAssembling;
void ReadConstraintSetting();

// Expands a name template with an interpreter's variables; the name templates' owner wires it in
// (without it a template stands as it is).
extern KyrStringW (*gpfnFormatByTemplate)(const KyrStringW& nameTemplate, CMNTAnalyzer& analyzer);

// The two predicates on the descriptive parameter names.
bool IsDescriptiveParamName(const wchar_t* name);
bool HasDescriptiveParamName(const wchar_t* text);
// Direction and plane vector made an orthonormal pair: a direction of length 0.9 or less becomes the X
// axis; a plane vector of length 1e-4 or less, or not perpendicular, becomes the perpendicular.
void NormalizeBasis(KyGeVector3d& direction, KyGeVector3d& plane);

// The view table: index 0 to 5 (front, top, left, bottom, right, back) and the caption of a view.
int ViewBitToIndex(uint32_t viewFlags);
uint32_t ViewIndexToBit(int index);
KyrStringW ViewBitToCaption(uint32_t viewFlags);
// The basis turned from the front view to the view of the orientation bits.
void AdjustBasisToView(KyGeVector3d& direction, KyGeVector3d& plane, uint32_t orientation);
// A text of the module's string table.
KyrStringW KyParserString(unsigned id);
// Dependence records in the part's stream.
class IKyrStream;
HRESULT WriteConstraints(IKyrStream* s, const StdConstraintArray& list);
HRESULT ReadConstraints(IKyrStream* s, StdConstraintArray& list, const kyrWorkID& own);
bool SameConstraint(const StdConstraint& a, const StdConstraint& b);
// Module switch "StdPartInternalProps" of the section "Parser".
extern bool gStdPartInternalProps;
