// CDrawBuilder, the interpreter that draws a standard part's 2-D picture from the drawing document of
// its library record: pen, pieces, circles, ellipses, texts, hatches, suppression contours, symbols,
// referenced views and shaft outlines, plus the "as..." construction points.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "CMAnalyzer.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/kyrPline3d.h"

class CKYRObject;
struct IDBDocumentCollection;
struct IDBDocument;

// One collected piece of an open contour.
struct ContourSegment {
  KyGePoint3d start, end;
  double bulge = 0;
  int16_t loopEnd = 0;
  int32_t kind = kKyrLine;
};

class CDrawBuilder : public CMAnalyzer {
 public:
  // Referenced views nest at most this deep; a deeper reference is reported and draws nothing.
  static constexpr int kMaxReferenceDepth = 8;

  CDrawBuilder();
  ~CDrawBuilder() override;

  // The caller's builder for the next runs (its view code picks the view; its target, when set,
  // receives the drawing). Null detaches.
  void AttachGeometryBuilder(IKyGeometryBuilder* builder);
  // True when a drawing was produced; the arrays stay the caller's.
  bool Draw(CKYRObject* part, kyrGeomEntArray* main, kyrGeomEntArray* second);
  // One named document of the held part: S_OK when found and its run did not fail.
  HRESULT DrawView(kyrGeomEntArray* main, kyrGeomEntArray* second, const wchar_t* name, uint32_t required);
  void ReleaseDocuments();
  // A drawing script run without a part (trial runs of the script editor): the variables it leaves
  // stay readable until the next run.
  bool RunDrawing(const wchar_t* text, kyrGeomEntArray* main, kyrGeomEntArray* second);
  // Platform objects the last run made (symbols, objects of referenced views), one reference each.
  const KyrArray<IKyObject*>& Objects() const { return m_objects; }
  int32_t ItemCount() const { return m_itemCounter; }
  int32_t ScriptVersion() const { return m_version; }
  // Database lookups of document collections since construction (the held collection saves them).
  int32_t CollectionLookups() const { return m_lookups; }
  static int32_t GetScriptVersion(const wchar_t* text);
  // The old bracket syntax made current: "[" "(", ";" ",", "]" ");", "Version = 1;" in front.
  static KyrStringW ConvertOldSyntax(const KyrStringW& text);
  // The drawing names, index 0..20.
  static const wchar_t* const* DrawingNames(int& count);

  void UnknownName(ParserVal& out, const wchar_t* name) override;
  // The sixteen "as..." functions: assigns their outputs; unknown value for any other name.
  void CallConstructionFunction(ParserVal& out, const wchar_t* name);

 private:
  int SelectDocument(CKYRObject* part);
  void PrepareRun();
  bool RunScript(kyrGeomEntArray* main, kyrGeomEntArray* second, bool useAttachedTarget);
  bool RunModel(CKYRObject* part, kyrGeomEntArray* main, kyrGeomEntArray* second);
  void CallDrawing(ParserVal& out, int index);

  // ---- argument readers of the drawing calls ----
  void NextArg() { NextToken(); }
  bool MoreArgs() const { return CurrentToken() == L','; }
  KyGePoint3d ReadTarget(const wchar_t* message);
  double Num(const wchar_t* f, int n) { return ReadNumberArg(f, n); }
  KyGePoint3d Pnt(const wchar_t* f, int n) { return ReadPointArg(f, n); }
  double OptionalVisibility(const wchar_t* f, int n);
  void Close() { SkipToCloseParen(); }

  // ---- primitives and contours ----
  void DoGetBulge(ParserVal& out);
  void DoCircle();
  void DoLineTo();
  void DoLine();
  void DoMoveTo();
  void DoParam(ParserVal& out, bool unlimited);
  void DoArcTo();
  void DoArc();
  void DoEllipse();
  void DoSpline();
  void DoArcRTo();
  void DoHatch();
  void DoText(ParserVal& out);
  void DoSuppression();
  void DoLoopEnd();
  void DoEnd();
  void DoLocal(ParserVal& out);
  void Piece(const KyGePoint3d& a, const KyGePoint3d& b, double bulge, int type, double visibility, bool arc);
  // ---- symbols, references, shafts ----
  void DoSymbol();
  void DoReference(ParserVal& out);
  void DoShaft(ParserVal& out);
  void TrimByContours(const kyrGeomEntArray& contours);

  IKyGeometryBuilder* m_builder = nullptr;
  bool m_builderAttached = false;
  KyrArray<IKyObject*> m_objects;
  bool m_collecting = false;
  int32_t m_contourKind = 0;
  KyrArray<ContourSegment> m_segments;
  KyrStringW m_script;
  bool m_hatchFlag = false;
  double m_hatchValue = 0, m_hatchAngle = 0;
  int32_t m_hatchLineType = 2;
  bool m_extentsPending = true;
  int32_t m_version = 0;
  int32_t m_itemCounter = 0;
  int32_t m_suppression = 1;
  KyGePoint3d m_previous, m_pen;
  kyrGeomEntArray* m_main = nullptr;
  kyrGeomEntArray* m_second = nullptr;
  CKYRObject* m_part = nullptr;
  std::unique_ptr<CDrawBuilder> m_nested;
  int m_depth = 0;
  IDBDocumentCollection* m_documents = nullptr;
  double m_documentsPartId = 0;
  bool m_documentsHeld = false;
  int32_t m_lookups = 0;
  std::unordered_map<std::wstring, int> m_names;
  // The drawing-model evaluator, made on first use and kept.
  IKyObject* m_evaluatorObject = nullptr;
  struct IKyDrawingModel* m_evaluator = nullptr;
};

// The module's drawing builder (made at module start, deleted at unload); null outside.
extern CDrawBuilder* gpDrawBuilder;
// The builder to use: the module's, or one made on first use when the module did not start.
CDrawBuilder& DrawBuilder();
