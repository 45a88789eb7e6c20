// The drawing calls that make larger pieces: symbols of other modules, referenced views of the same
// part and the offset outlines of a shaft.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "CDrawBuilder.h"
#include "kytyp/ICutter.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKySymbolData.h"
#include "kytyp/kyrDBBrowser.h"
#include "kytyp/KYRGeometry.h"

void CDrawBuilder::DoSymbol() {
  if (m_extentsPending && m_main) {
    double w = 0, h = 0;
    bool any = false;
    KyGePoint3d lo, hi;
    for (const KyrEntityGeometry& g : *m_main) {
      KyGePoint3d a, b;
      if (!g.getBoundBlock().getMinMaxPoints(a, b)) continue;
      if (!any) lo = a, hi = b;
      lo.x = std::min(lo.x, a.x), lo.y = std::min(lo.y, a.y), hi.x = std::max(hi.x, b.x), hi.y = std::max(hi.y, b.y);
      any = true;
    }
    if (any) w = std::fabs(hi.x - lo.x), h = std::fabs(hi.y - lo.y);
    SetDouble(L"kyr_extw", w);
    SetDouble(L"kyr_exth", h);
    m_extentsPending = false;
  }
  NextArg();
  const int16_t kind = int16_t(int32_t(Num(L"USymbol", 1)));
  NextArg();
  const KyrStringW classText = ReadTextArg(L"USymbol", 2);
  NextArg();
  const double scale = Num(L"USymbol", 3);
  NextArg();
  Num(L"USymbol", 4);
  enum { kText, kValues, kPoints } mode = kText;
  KyrStringW text;
  KyrArray<KyrStringW> values;
  KyrArray<KyGePoint3d> points;
  int n = 5;
  while (MoreArgs()) {
    NextArg();
    if (CurrentToken() == tkName) {
      const std::wstring word(NameBuffer());
      if (word == L"STRDATA" || word == L"VALUES" || word == L"POINTS") {
        mode = word == L"STRDATA" ? kText : word == L"VALUES" ? kValues : kPoints;
        NextArg();
        ++n;
        continue;
      }
    }
    if (mode == kText) {
      text = ReadTextArg(L"USymbol", n);
    } else if (mode == kValues) {
      ParserVal v;
      Condition(v);
      if (v.m_ValType == KYRSTR) values.Add(v.m_Str);
      else if (v.m_ValType == KYRNUM) {
        wchar_t buf[64];
        swprintf(buf, 64, L"%.15g", v.m_Num);
        values.Add(KyrStringW(buf));
      }
      else values.Add(KyrStringW(L"Value"));
    } else {
      points.Add(Pnt(L"USymbol", n));
    }
    ++n;
  }
  Close();
  GUID classId{};
  if (!classText.IsEmpty() && FAILED(CLSIDFromString(classText.c_str(), &classId))) classId = GUID{};
  IKyObject* object = gpKyObjManager ? gpKyObjManager->createObject(classId, 0) : nullptr;
  if (!object) return;
  IKyEntity* entity = nullptr;
  if (object->QueryInterface(IID_IKyEntity, reinterpret_cast<void**>(&entity)) == S_OK && entity) {
    entity->setScale(scale);
    IKySymbolData* data = nullptr;
    if (object->QueryInterface(IID_IKySymbolData, reinterpret_cast<void**>(&data)) == S_OK && data) {
      if (data->setKind(kind) == S_OK) {
        data->setStringData(text.c_str());
        data->setValues(values);
        data->setPoints(points);
        object->AddRef();
        m_objects.Add(object);
      }
      data->Release();
    }
    entity->Release();
  }
  object->Release();
}

void CDrawBuilder::DoReference(ParserVal& out) {
  ++m_itemCounter;
  NextArg();
  ParserVal nameValue;
  Condition(nameValue);
  const KyrStringW name = nameValue.m_ValType == KYRSTR ? nameValue.m_Str : KyrStringW();
  NextArg();
  const uint32_t flags = uint32_t(int32_t(Num(L"DrawReference", 1)));
  NextArg();
  const KyGePoint3d origin = Pnt(L"DrawReference", 2);
  NextArg();
  KyGeVector3d x = ReadVectorArg(L"DrawReference", 3);
  NextArg();
  KyGeVector3d y = ReadVectorArg(L"DrawReference", 4);
  NextArg();
  const double scale = Num(L"DrawReference", 5);
  int lineType = -1, trim = 0;
  if (MoreArgs()) {
    NextArg();
    Num(L"DrawReference", 6);
    if (MoreArgs()) {
      NextArg();
      lineType = int(Num(L"DrawReference", 7));
      if (MoreArgs()) {
        NextArg();
        trim = int(Num(L"DrawReference", 8));
      }
    }
  }
  Close();
  out.SetNumber(0);
  if (x.isZeroLength()) return;
  if (m_depth + 1 >= kMaxReferenceDepth) {
    ReportError(L"\nDrawReference: views refer to each other too deeply", -2);
    return;
  }
  x.normalize();
  if (!y.isZeroLength()) y.normalize();
  if (!m_nested) m_nested = std::make_unique<CDrawBuilder>();
  CDrawBuilder& nested = *m_nested;
  nested.m_depth = m_depth + 1;
  if (nested.m_documents) nested.m_documents->Release();
  nested.m_documents = m_documents;
  if (m_documents) m_documents->AddRef();
  nested.m_documentsHeld = m_documents != nullptr;
  nested.m_part = m_part;
  CopyVariablesTo(nested);
  kyrGeomEntArray viewMain, viewSecond;
  if (nested.DrawView(&viewMain, &viewSecond, name.c_str(), flags) != S_OK) return;
  out.SetNumber(nested.m_itemCounter);
  if (x == y) y = x.perpVector();
  KyGeMatrix3d place;
  place.setCoordSystem(origin, x, y, x.crossProduct(y));
  place = place * KyGeMatrix3d::scaling(scale);
  for (KyrEntityGeometry& g : viewSecond) g.transformBy(place);
  if (trim != 0 && m_main->GetSize() > 0) TrimByContours(viewSecond);
  for (KyrEntityGeometry& g : viewMain) {
    g.transformBy(place);
    ++m_itemCounter;
    g.extendedProps().setIProperty(256, m_itemCounter);
    if (lineType != -1 && g.lineType() == 1) g.setLineType(lineType);
    m_main->Add(g);
  }
  if (m_second) m_second->Append(viewSecond);
}

// What the run drew so far keeps only its pieces outside the view's suppression contours, numbered
// afresh from 1.
void CDrawBuilder::TrimByContours(const kyrGeomEntArray& contours) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyCutter, 0) : nullptr, false);
  void* face = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_ICutter, &face)) || !face) return;
  object->Release();  // the face belongs to the object
  ICutter* cutter = static_cast<ICutter*>(face);
  KyTrimOptions options;
  options.m_bInside = false;
  options.m_bFlag5 = true;
  cutter->SetOptions(&options);
  if (cutter->CutGeometryByContours(*m_main, contours) != 0) return;
  m_main->RemoveAll();
  m_itemCounter = 1;
  cutter->GetResult(*m_main);
  for (KyrEntityGeometry& g : *m_main) g.extendedProps().setIProperty(256, m_itemCounter++);
}

void CDrawBuilder::DoShaft(ParserVal& out) {
  const auto readName = [&]() {
    NextArg();
    if (CurrentToken() == tkName) {
      std::wstring name(NameBuffer());
      // A bare name is taken as written; an expression gives its text.
      NextArg();
      if (CurrentToken() == L',' || CurrentToken() == L')') return name;
      ParserVal ignored;
      Condition(ignored);
      return ignored.m_ValType == KYRSTR ? std::wstring(ignored.m_Str.c_str()) : std::wstring();
    }
    ParserVal v;
    Condition(v);
    return v.m_ValType == KYRSTR ? std::wstring(v.m_Str.c_str()) : std::wstring();
  };
  const std::wstring n1 = readName(), n2 = readName();
  NextArg();
  const int from = int(Num(L"DrawShaft", 1));
  NextArg();
  const int to = int(Num(L"DrawShaft", 2));
  NextArg();
  const double off1 = Num(L"DrawShaft", 3);
  NextArg();
  const double off2 = Num(L"DrawShaft", 4);
  NextArg();
  Num(L"DrawShaft", 5);
  NextArg();
  const int type = int(Num(L"DrawShaft", 6));
  Close();
  out.SetNumber(1);
  kyrPline3d shaft;
  for (int i = from; i < to && i - from < 100000; ++i) {
    const std::wstring index = std::to_wstring(i);
    const double bulge = n2.empty() ? 0 : GetDouble((n2 + index).c_str());
    shaft.addVertexAt(shaft.numVerts(), GetPoint((n1 + index).c_str()), std::isfinite(bulge) ? bulge : 0);
  }
  if (shaft.numVerts() < 2) return;
  for (const double off : {off1, off2}) {
    if (off == 0) continue;
    kyrPline3dList pieces;
    shaft.getTrimmedOffset(off, pieces, KyGe::kExtend);
    m_builder->setLineType(type);
    for (const kyrPline3d& piece : pieces) m_builder->addPolyline(piece, -1);
  }
}
