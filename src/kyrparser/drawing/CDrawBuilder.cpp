// The drawing builder: document choice, runs, the name hook.
#include "CDrawBuilder.h"

#include <cwchar>
#include <cwctype>

#include "cache/CacheManager.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDrawingModel.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/kyrDBBrowser.h"
#include "stdpart/CKYRObject.h"

CDrawBuilder* gpDrawBuilder = nullptr;

CDrawBuilder& DrawBuilder() {
  if (gpDrawBuilder) return *gpDrawBuilder;
  static CDrawBuilder own;
  return own;
}

namespace {
const wchar_t* const kNames[] = {L"getBulge", L"Circle", L"LineToA", L"Line",     L"MoveToA",    L"Param", L"ArcToA",
                                 L"Arc",      L"Ellipse", L"Spline", L"ArcRToA",  L"Hatch",      L"UText", L"Supression",
                                 L"ParamStr", L"LoopEnd", L"End",    L"Local",    L"USymbol",    L"DrawReference", L"DrawShaft"};

std::wstring lower(const wchar_t* name, size_t limit) {
  std::wstring s(name ? name : L"");
  if (s.size() > limit) s.resize(limit);
  for (wchar_t& c : s) c = wchar_t(std::towlower(c));
  return s;
}
}  // namespace

const wchar_t* const* CDrawBuilder::DrawingNames(int& count) {
  count = int(std::size(kNames));
  return kNames;
}

CDrawBuilder::CDrawBuilder() {
  for (int i = 0; i < int(std::size(kNames)); ++i) m_names[lower(kNames[i], 49)] = i;
}

CDrawBuilder::~CDrawBuilder() {
  ReleaseDocuments();
  if (m_evaluatorObject) m_evaluatorObject->Release();
  m_nested.reset();
  AttachGeometryBuilder(nullptr);
  for (IKyObject* o : m_objects) o->Release();
}

void CDrawBuilder::AttachGeometryBuilder(IKyGeometryBuilder* builder) {
  if (builder) builder->AddRef();
  if (m_builder) m_builder->Release();
  m_builder = builder;
  m_builderAttached = builder != nullptr;
}

void CDrawBuilder::ReleaseDocuments() {
  if (m_documents) m_documents->Release();
  m_documents = nullptr;
  m_documentsHeld = false;
  if (m_nested) m_nested->m_documentsPartId = 0;
}

int32_t CDrawBuilder::GetScriptVersion(const wchar_t* text) {
  if (!text) return 0;
  const std::wstring head = lower(text, 11);
  if (head == L"version = 1") return 1;
  if (head == L"version = 2") return 2;
  return 0;
}

KyrStringW CDrawBuilder::ConvertOldSyntax(const KyrStringW& text) {
  std::wstring out = L"Version = 1;";
  for (const wchar_t* c = text.c_str(); *c; ++c) {
    if (*c == L'[') out += L'(';
    else if (*c == L';') out += L',';
    else if (*c == L']') out += L");";
    else out += *c;
  }
  return KyrStringW(out.c_str());
}

void CDrawBuilder::PrepareRun() {
  m_pen = m_previous = KyGePoint3d(0, 0, 0);
  for (IKyObject* o : m_objects) o->Release();
  m_objects.RemoveAll();
  m_extentsPending = true;
  m_itemCounter = 0;
  // A contour left open by the previous run must not take this run's pieces.
  m_collecting = false;
  m_segments.RemoveAll();
  // Blocks and user functions are cached by text position: another document needs its own.
  m_blockCache.clear();
  m_userFunctions.clear();
  SetMode(1);
  SetVector(L"oX", KyGeVector3d(1, 0, 0));
  SetVector(L"oY", KyGeVector3d(0, 1, 0));
  SetVector(L"oZ", KyGeVector3d(0, 0, 1));
}

// 0 nothing to draw, 1 a script document.
int CDrawBuilder::SelectDocument(CKYRObject* part) {
  IDBBrowser* db = gpKyContext ? gpKyContext->getStandardsDatabase() : nullptr;
  if (!db) return 0;
  const uint32_t savedView = part->m_viewFlags & 0xFF0000u;
  const int32_t code = m_builder ? m_builder->getViewCode() : 0x10000;
  const bool viewed = m_builder && code != 0x10000;
  if (viewed) part->m_viewFlags = (part->m_viewFlags & 0xFF00FFFFu) | uint32_t(code);
  const auto restore = [&] {
    if (viewed) part->m_viewFlags = (part->m_viewFlags & 0xFF00FFFFu) | savedView;
  };
  if (!viewed && (part->m_viewFlags & 0x400)) {
    m_script = L"Version = 1;\nLine(mp, mp+oX,1,1);";
    m_version = 1;
    if (part->m_lFlags & 0x10) {
      if (IDBElement* e = db->GetElement(0, part->m_rPartId, 0x1000)) {
        if (IDBDocumentCollection* docs = e->GetDocuments()) {
          if (IDBDocument* d = docs->GetDocument(L"Simplyfied")) {
            m_script = d->GetText();
            m_version = GetScriptVersion(m_script.c_str());
            d->Release();
          }
          docs->Release();
        }
        e->Release();
      }
    }
    db->Release();
    return 1;
  }
  if (m_documentsHeld && m_documentsPartId != part->m_rPartId) ReleaseDocuments();
  if (!m_documentsHeld) {
    ++m_lookups;
    if (IDBElement* e = db->GetElement(0, part->m_rPartId, 0x1000)) {
      m_documents = e->GetDocuments();
      e->Release();
    }
    m_documentsHeld = true;
    m_documentsPartId = part->m_rPartId;
  }
  db->Release();
  IDBDocument* doc = m_documents ? part->FindViewDocument(m_documents) : nullptr;
  if (!doc) {
    restore();
    return 0;
  }
  if (doc->GetKindFlags() & 0x4000000) {
    // A model document: its "version...;" header is cut off, the rest is the model.
    const std::wstring text = doc->GetText().c_str();
    doc->Release();
    if (lower(text.c_str(), 7) == L"version") {
      const size_t end = text.find(L';');
      if (end == std::wstring::npos) return 0;
      m_script = KyrStringW(text.substr(end + 1).c_str());
    } else {
      m_script = KyrStringW(text.c_str());
    }
    restore();
    return 2;
  }
  m_script = doc->GetText();
  m_version = GetScriptVersion(m_script.c_str());
  if (m_version == 0) {
    // Converted once; a library that refuses the save keeps its text and the drawing uses the
    // converted one.
    const KyrStringW converted = ConvertOldSyntax(m_script);
    if (doc->SetText(converted.c_str()) == S_OK && doc->Save() == S_OK) m_script = doc->GetText();
    else m_script = converted;
    m_version = GetScriptVersion(m_script.c_str());
    if (m_version == 0) m_version = 1;
  }
  doc->Release();
  gCacheManager.LoadChildParams(part, *this);
  restore();
  return 1;
}

bool CDrawBuilder::RunScript(kyrGeomEntArray* main, kyrGeomEntArray* second, bool useAttachedTarget) {
  m_pen = KyGePoint3d(0, 0, 0);
  m_main = main;
  m_second = second;
  bool created = false;
  if (!m_builder) {
    m_builder = kyrCreateGeometryBuilder();
    created = true;
    m_builder->setGeometry(m_main);
  } else if (useAttachedTarget) {
    m_main = &m_builder->getGeometry();
  } else {
    m_builder->setGeometry(m_main);
  }
  if (m_second) m_second->RemoveAll();
  m_builder->reset();
  const bool ok = Run(m_script.c_str());
  if (created) {
    m_builder->setGeometry(nullptr);
    m_builder->Release();
    m_builder = nullptr;
  }
  return ok;
}

bool CDrawBuilder::Draw(CKYRObject* part, kyrGeomEntArray* main, kyrGeomEntArray* second) {
  if (!part || !main) return false;
  ResetScriptFailure();
  PrepareRun();
  SetDouble(L"rGSymScl", gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0);
  bool result = false;
  try {
    const int selection = SelectDocument(part);
    if (selection == 1) {
      m_part = part;
      const double scale = part->getScale();
      SetDouble(L"rSymScl", part->SymbolScale());
      SetDouble(L"rScl", scale != 0 ? 1 / scale : 1);
      SetVariables(part->m_publicVals.m_values);
      SetVariables(part->m_params.m_values);
      SetPoint(L"mp", KyGePoint3d(0, 0, 0));
      SetPoint(L"cp", KyGePoint3d(0, 0, 0));
      if (m_version != 0) RunScript(main, second, true);
      result = true;
    } else if (selection == 2) {
      result = RunModel(part, main, second);
    }
  } catch (...) {
    KYR_TRACE_E(E_FAIL, L"CDrawBuilder Script execution exception");
  }
  m_main = m_second = nullptr;
  m_part = nullptr;
  ResetVariables();
  return result;
}

bool CDrawBuilder::RunModel(CKYRObject* part, kyrGeomEntArray* main, kyrGeomEntArray* second) {
  m_part = part;
  if (!m_evaluator && gpKyObjManager) {
    if (IKyObject* made = gpKyObjManager->createObject(CLSID_KyDrawingModel, 0)) {
      void* face = nullptr;
      if (made->QueryInterface(IID_IKyDrawingModel, &face) == S_OK && face) {
        m_evaluatorObject = made;
        m_evaluator = static_cast<IKyDrawingModel*>(face);
        made->Release();  // the face's reference goes back; the object is held
      } else {
        made->Release();
      }
    }
  }
  if (!m_evaluator) return false;
  IKyrStream* stream = kyrCreateStream(DWORD(0));
  if (!stream) return false;
  if (stream->loadFromString(m_script.c_str()) != S_OK) {
    stream->Release();
    return false;
  }
  stream->seek(0, KYRSTREAM_SEEK_BEGIN);
  const HRESULT loaded = m_evaluator->Load(stream);
  stream->Release();
  if (loaded != S_OK) return false;
  NamedParserValArray values;
  part->GetParameters(values, 3);
  KyrArray<KyrStringW> names, texts;
  for (const NamedParserVal& v : values) {
    names.Add(v.m_Name);
    wchar_t number[64] = L"";
    if (v.m_Val.m_ValType == KYRNUM) swprintf(number, 64, L"%.15g", v.m_Val.m_Num);
    texts.Add(v.m_Val.m_ValType == KYRSTR ? v.m_Val.m_Str : KyrStringW(number));
  }
  if (m_evaluator->SetValues(names, texts) != S_OK || m_evaluator->Evaluate() != S_OK)
    KYR_TRACE_E(E_FAIL, L"LOGERR vovor");
  kyrGeomEntArray* target = m_builder && m_builderAttached ? &m_builder->getGeometry() : main;
  target->RemoveAll();
  if (second) second->RemoveAll();
  if (m_evaluator->Draw(*target, m_documents) != S_OK) KYR_TRACE_E(E_FAIL, L"LOGERR vovor");
  if (second && m_evaluator->DrawSecond(*second) != S_OK) KYR_TRACE_E(E_FAIL, L"LOGERR vovor");
  const KyGePoint3d base = m_evaluator->BasePoint();
  if (!base.isEqualTo(KyGePoint3d(0, 0, 0))) {
    const KyGeMatrix3d shift = KyGeMatrix3d::translation(KyGePoint3d(0, 0, 0) - base);
    for (KyrEntityGeometry& g : *target) g.transformBy(shift);
    if (second)
      for (KyrEntityGeometry& g : *second) g.transformBy(shift);
  }
  if ((part->m_lFlags & 0x2000000) && !part->ID().IsNull()) {
    KyGeMatrix3d placement;
    part->getPlacementMatrix(placement);
    if (part->m_ownedIds.GetSize() == 0) {
      KyrArray<IKyObject*> made;
      m_evaluator->MakeObjects(made);
      for (IKyObject* o : made) {
        if (IKyEntity* e = dynamic_cast<IKyEntity*>(o)) e->onTransform(placement);
        if (gpKyObjManager && SUCCEEDED(gpKyObjManager->addToDocument(o, nullptr))) part->m_ownedIds.Add(o->ID());
        o->Release();
      }
    } else {
      kyrWorkIDArray ids;
      ids.Copy(part->m_ownedIds);
      m_evaluator->UpdateObjects(ids, placement);
    }
  }
  return true;
}

bool CDrawBuilder::RunDrawing(const wchar_t* text, kyrGeomEntArray* main, kyrGeomEntArray* second) {
  if (!main) return false;
  ResetVariables();
  ResetScriptFailure();
  PrepareRun();
  m_script = text ? text : L"";
  m_version = GetScriptVersion(m_script.c_str());
  bool ok = false;
  try {
    ok = RunScript(main, second, false);
  } catch (...) {
    KYR_TRACE_E(E_FAIL, L"CDrawBuilder Script execution exception");
  }
  m_main = m_second = nullptr;
  return ok;
}

HRESULT CDrawBuilder::DrawView(kyrGeomEntArray* main, kyrGeomEntArray* second, const wchar_t* name, uint32_t required) {
  HRESULT result = E_FAIL;
  PrepareRun();
  if (m_part) required |= m_part->m_viewFlags & 0x900;
  try {
    bool found = false;
    for (int i = 0; m_documents && !found && i < m_documents->GetCount(); ++i) {
      IDBDocument* d = m_documents->GetDocument(i);
      if (!d) continue;
      if (d->GetName() == KyrStringW(name ? name : L"") && (d->GetViewFlags() & required) == required) {
        m_script = d->GetText();
        m_version = GetScriptVersion(m_script.c_str());
        found = true;
        result = S_OK;
      }
      d->Release();
    }
    if (found && m_version != 0) {
      SetPoint(L"mp", KyGePoint3d(0, 0, 0));
      SetPoint(L"cp", KyGePoint3d(0, 0, 0));
      if (!RunScript(main, second, false)) result = E_FAIL;
    }
  } catch (...) {
    KYR_TRACE_E(E_FAIL, L"CDrawBuilder Script execution exception");
  }
  m_main = m_second = nullptr;
  m_part = nullptr;
  if (m_documents) m_documents->Release();
  m_documents = nullptr;
  m_documentsHeld = false;
  ResetVariables();
  return result;
}

void CDrawBuilder::UnknownName(ParserVal& out, const wchar_t* name) {
  out = ParserVal();
  if (!m_main) return;
  if (const auto it = m_names.find(lower(name, 49)); it != m_names.end()) {
    CallDrawing(out, it->second);
    return;
  }
  CallConstructionFunction(out, name);
}

void CDrawBuilder::CallDrawing(ParserVal& out, int index) {
  switch (index) {
    case 0: DoGetBulge(out); break;
    case 1: DoCircle(); break;
    case 2: DoLineTo(); break;
    case 3: DoLine(); break;
    case 4: DoMoveTo(); break;
    case 5: DoParam(out, false); break;
    case 6: DoArcTo(); break;
    case 7: DoArc(); break;
    case 8: DoEllipse(); break;
    case 9: DoSpline(); break;
    case 10: DoArcRTo(); break;
    case 11: DoHatch(); break;
    case 12: DoText(out); break;
    case 13: DoSuppression(); break;
    case 14: DoParam(out, true); break;
    case 15: DoLoopEnd(); break;
    case 16: DoEnd(); break;
    case 17: DoLocal(out); break;
    case 18: DoSymbol(); break;
    case 19: DoReference(out); break;
    case 20: DoShaft(out); break;
    default: break;
  }
}
