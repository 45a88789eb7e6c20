// The requirements block's columns: found in the sheet format's text areas or kept as picked, the
// text flowed through them paragraph by paragraph, and each piece drawn where it was measured.
#include <cmath>
#include <memory>

#include "block/TText.h"
#include "block/TTextRich.h"
#include "kytyp/IKyFormatManager.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
// Layouts searched for a format of an id: the model and the sheets a drawing holds.
constexpr int kLayoutsSearched = 16;
// The left and bottom indents of the area above the title block, paper millimetres.
constexpr double kArea0LeftIndent = 0.0, kArea0BottomIndent = 5.0;
// The right indent of every area and the bottom indent of the others.
constexpr double kAreaIndent = 5.0;
constexpr double kDegreesToRadians = 6.283185307179586 / 360.0;
constexpr int32_t kDrawIdBase = 10000;

TTRegion normalised(const KyGePoint3d& a, const KyGePoint3d& b, int32_t anchor) {
  TTRegion r;
  r.leftTop = KyGePoint3d(std::min(a.x, b.x), std::max(a.y, b.y), a.z);
  r.rightBottom = KyGePoint3d(std::max(a.x, b.x), std::min(a.y, b.y), a.z);
  r.anchor = anchor;
  return r;
}

// The block of another id, as the implementation (counted), or null.
CKyTText* openBlock(const kyrWorkID& id) {
  if (!gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  void* impl = nullptr;
  if (!object || FAILED(object->QueryInterface(CLSID_CKyTText, &impl)) || !impl) return nullptr;
  return static_cast<CKyTText*>(impl);
}
// The database entity of the block (counted), or null while it stands outside a document.
IKyDbEntity* dbEntity(IKyEntity* entity) {
  IKyDbObject* db = entity->getDbObject();
  void* e = nullptr;
  if (!db || FAILED(db->QueryInterface(IID_IKyDbEntity, &e))) return nullptr;
  return static_cast<IKyDbEntity*>(e);
}
}  // namespace

IKyFormat* FindSheetFormat(const kyrWorkID& id) {
  if (!gpKyFormatManager || id.IsNull()) return nullptr;
  for (int layout = 0; layout < kLayoutsSearched; ++layout)
    for (IKyFormat* f : gpKyFormatManager->getFormats(layout))
      if (f->ID() == id) return f;
  return nullptr;
}

double CalcBottomFreeSpace(const KyGePoint3d& first, const KyGePoint3d& second, const kyrWorkID& ignore) {
  double result = first.y;
  if (!gpKyObjManager) return result;
  SelectOptions options;
  options.m_mode = 34;
  options.m_bounds = _kyrBoundBlock(true);
  options.m_bounds.addPoint(first);
  options.m_bounds.addPoint(second);
  kyrWorkIDArray ids;
  gpKyObjManager->getObjectsByFilter(ids, options);
  for (int64_t i = 0; i < ids.GetSize(); ++i) {
    if (ids[i] == ignore) continue;
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[i]), false);
    void* e = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IKyEntity, &e)) || !e) continue;
    MObjPtr<IKyEntity> entity(static_cast<IKyEntity*>(e), false);
    _kyrBoundBlock box;
    KyGePoint3d lo, hi;
    // An entity without a block of its own is measured by what it draws.
    if (entity->getBoundBlock(box) == E_NOTIMPL) {
      void* db = nullptr;
      if (SUCCEEDED(object->QueryInterface(IID_IKyDbEntity, &db)) && db) {
        static_cast<IKyDbEntity*>(db)->getBoundingBox(box);
        static_cast<IKyDbEntity*>(db)->Release();
      }
    }
    if (!box.getMinMaxPoints(lo, hi)) continue;
    const bool between = result > lo.y && lo.y > second.y;
    const bool touches = (first.x > lo.x && hi.x > first.x) || (first.x <= lo.x && lo.x < second.x);
    if (between && touches) result = lo.y;
  }
  return result;
}

double CKyTText::GetEntityScale() {
  MObjPtr<IKyDbEntity> db(dbEntity(this), false);
  const double s = db ? db->getScale() : 1.0;
  return s > 0.0 && std::isfinite(s) ? s : 1.0;
}

void CKyTText::SetEntityScale(double scale) {
  MObjPtr<IKyDbEntity> db(dbEntity(this), false);
  if (db) db->setScale(scale);
}

IKyFormat* CKyTText::OpenFormat() {
  IKyFormat* f = FindSheetFormat(m_formatLink);
  if (f) f->AddRef();
  return f;
}

void CKyTText::ApplyTextStyle(IKyGeometryBuilder* b, bool header) {
  b->setLineWeight(kKyrLineWeightDefault);
  IKyEntityParams* p = PR();
  const double scale = GetEntityScale();
  if (header) {
    b->setTextStyle(p ? p->GetString(TTP_HeaderStyle).c_str() : L"");
    b->setColor(uint32_t(p ? p->GetInt(TTP_HeaderColor) : int32_t(kKyrColorByBlock)));
    b->setTextHeight((p ? p->GetReal(TTP_HeaderHeight) : 0.0) * scale);
    b->setTextOblique((p ? p->GetInt(TTP_HeaderOblique) : 0) * kDegreesToRadians);
  } else {
    b->setTextStyle(GetTextStyle().c_str());
    b->setColor(uint32_t(p ? GetTextColor() : int32_t(kKyrColorByBlock)));
    b->setTextHeight(GetTextHeight() * scale);
    b->setTextOblique(GetTextOblique() * kDegreesToRadians);
  }
}

double CKyTText::MeasureText(const wchar_t* text, double width, bool header, IKyGeometryBuilder* builder) {
  MObjPtr<IKyGeometryBuilder> own;
  if (!builder) {
    own = MObjPtr<IKyGeometryBuilder>(kyrCreateGeometryBuilder(), false);
    builder = own.p;
    if (!builder) return 0.0;
  }
  ApplyTextStyle(builder, header);
  const _kyrBoundBlock box = builder->getRichTextBox(KyGePoint3d(), KyGeVector3d::kXAxis, text, 0, 2, width);
  KyGePoint3d lo, hi;
  return box.getMinMaxPoints(lo, hi) ? hi.y - lo.y : 0.0;
}

int32_t CKyTText::GetSheetArea(int32_t n, KyGePoint3d& leftTop, KyGePoint3d& rightBottom) {
  if (!gpKyFormatManager) return -1;
  IKyFormat* format = FindSheetFormat(m_formatLink);
  if (!format || m_kind == TT || m_kind == TTNew) {
    const std::vector<IKyFormat*> formats = gpKyFormatManager->getFormats(0);
    if (formats.size() == 1) format = formats[0];
  }
  if (!format) {
    SetFormatLink(kyrWorkID());
    return -1;
  }
  // One requirements block per format: a second one finds the format taken.
  if (m_formatLink.IsNull() && gpKyObjManager) {
    SelectOptions options;
    options.m_classes.Add(IID_IKyTText);
    kyrWorkIDArray ids;
    gpKyObjManager->getObjectsByFilter(ids, options);
    for (int64_t i = 0; i < ids.GetSize(); ++i) {
      if (ids[i] == ID()) continue;
      MObjPtr<CKyTText> other(openBlock(ids[i]), false);
      if (other && (other->m_kind == TT || other->m_kind == TTNew) && other->m_formatLink == format->ID()) return -1;
    }
  }
  SetFormatLink(format->ID());
  const double s = format->getScale();
  KyGePoint3d lo, hi;
  if (!format->getTextArea(n).getMinMaxPoints(lo, hi)) return -1;
  hi.x -= kAreaIndent * s;
  if (n == 0) {
    lo.x += kArea0LeftIndent * s;
    lo.y += kArea0BottomIndent * s;
  } else {
    lo.y += kAreaIndent * s;
  }
  leftTop = KyGePoint3d(lo.x, hi.y, lo.z);
  rightBottom = KyGePoint3d(hi.x, lo.y, lo.z);
  return 0;
}

HRESULT CKyTText::Update() {
  if (m_text.IsEmpty() && m_fragments.GetSize() == 0) return S_OK;
  writeEnabled();
  ResetFragments();
  {
    MObjPtr<IKyFormat> format(OpenFormat(), false);
    const double scale = format ? format->getScale() : 0.0;
    if (scale != 0.0) SetEntityScale(scale);
  }
  bool last = false;
  KyGePoint3d a, b, unused1, unused2;
  for (int32_t i = 0;; ++i) {
    if (m_placement == Auto) {
      if (GetSheetArea(i, a, b) == 0) {
        if (i >= m_regions.GetSize()) m_regions.SetSize(i + 1);
        TTRegion r = normalised(a, b, 2);
        r.leftTop.y = CalcBottomFreeSpace(r.leftTop, r.rightBottom, ID());
        m_regions[i] = r;
        last = last || GetSheetArea(i + 1, unused1, unused2) == -1;
      }
    } else if (m_placement == Rectangle || m_placement == Explicit) {
      last = last || i == m_regions.GetSize() - 1;
    } else if (m_placement == Corner) {
      if (GetSheetArea(i, a, b) == 0) {
        const TTRegion area = normalised(a, b, 2);
        if (i < m_regions.GetSize()) {
          TTRegion& r = m_regions[i];
          const double h = r.leftTop.y - r.rightBottom.y, w = r.rightBottom.x - r.leftTop.x;
          r.rightBottom = area.rightBottom;
          r.leftTop.y = area.rightBottom.y + h;
          r.leftTop.x = i == 0 ? area.rightBottom.x - w : area.leftTop.x;
        } else {
          m_regions.Add(area);
        }
        last = last || GetSheetArea(i + 1, unused1, unused2) == -1;
      }
    }
    if (i < m_regions.GetSize() && FlowIntoRegion(i, last ? 1 : 0) == 1) continue;
    break;
  }
  m_dirty = 1;
  return S_OK;
}

int32_t CKyTText::AddRegion(const KyGePoint3d& leftTop, const KyGePoint3d& rightBottom, int32_t topAnchor,
                            int32_t last) {
  writeEnabled();
  m_regions.Add(normalised(leftTop, rightBottom, topAnchor ? 0 : 2));
  m_dirty = 1;
  return FlowIntoRegion(int32_t(m_regions.GetSize() - 1), last) == 0 ? 1 : 0;
}

int32_t CKyTText::FlowIntoRegion(int32_t n, int32_t last, CReqedit* editor) {
  writeEnabled();
  std::unique_ptr<TTScratchEditor> scratch;
  if (!editor) {
    scratch = std::make_unique<TTScratchEditor>();
    editor = &scratch->edit();
  }
  CReqedit& ed = *editor;
  const bool outside = m_kind == TTNew || m_kind == TDNew;
  if (m_fragments.GetSize() == 0 && n == 0) AppendEditorText(ed, m_text.c_str());
  const int32_t start = m_headerIndex <= n && m_hasHeader == 1 ? n + 1 : n;
  for (int64_t j = start; j < m_fragments.GetSize(); ++j) AppendEditorText(ed, m_fragments[j].c_str());
  if (start < m_fragments.GetSize()) m_fragments.SetSize(start);
  if (ed.GetTextLengthEx(GTL_DEFAULT) == 0) return 0;
  RemoveRedBraces(ed);
  double w = 0.0, h = 0.0;
  if (n >= 0 && n < m_regions.GetSize()) {
    w = std::fabs(m_regions[n].rightBottom.x - m_regions[n].leftTop.x);
    h = std::fabs(m_regions[n].leftTop.y - m_regions[n].rightBottom.y);
  }
  IKyEntityParams* p = PR();
  const double scale = GetEntityScale();
  const double headerHeight = p ? p->GetReal(TTP_HeaderHeight) : 0.0;
  auto content = [&]() { return outside ? m_text : EditorRtf(ed); };
  auto storeAt = [&](int64_t index, const KyrStringW& piece) {
    m_fragments.SetSize(index);
    m_fragments.Add(piece);
  };

  TTPieceArray paras;
  int32_t headers = 0;
  if (!last) {
    if (outside) paras.Add(m_text);
    headers = SplitParagraphs(ed, paras, false);
    if (headers > 0) {
      m_headerIndex = n;
      m_hasHeader = 0;
    }
    ClearEditor(ed);
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    double a = 0.0, g = 0.0;
    int64_t k = 0;
    for (; k < paras.GetSize(); ++k) {
      a += MeasureText(paras[k].c_str(), w, k < headers, builder.p);
      if (h != 0.0 && a > h) break;
      if (k == headers && headers > 0) {
        m_hasHeader = 1;
        m_headerGap = g;
        m_fragments.Add(content());
        ClearEditor(ed);
      }
      AppendEditorText(ed, paras[k].c_str());
      const double f = GetEndSpacingFactor(ed);
      g = (k < headers ? headerHeight : GetTextHeight()) * scale * f;
      a += g;
    }
    m_fragments.Add(content());
    ClearEditor(ed);
    for (int64_t r = k; r < paras.GetSize(); ++r) AppendEditorText(ed, paras[r].c_str());
    if (ed.GetTextLengthEx(GTL_DEFAULT) == 0) return 0;
    m_fragments.Add(content());
    return 1;
  }

  if (n == m_headerIndex + 1) headers = SplitParagraphs(ed, paras, true);
  if (headers == 0) {
    storeAt(start, content());
    return 0;
  }
  ClearEditor(ed);
  for (int64_t k = 0; k < headers && k < paras.GetSize(); ++k) AppendEditorText(ed, paras[k].c_str());
  const KyrStringW header = content();
  m_headerGap = headerHeight * scale * GetEndSpacingFactor(ed);
  m_headerIndex = n;
  m_hasHeader = 1;
  ClearEditor(ed);
  for (int64_t k = headers; k < paras.GetSize(); ++k) AppendEditorText(ed, paras[k].c_str());
  if (ed.GetTextLengthEx(GTL_DEFAULT) == 0) {
    m_hasHeader = 0;
    storeAt(start, header);
    return 0;
  }
  storeAt(start, header);
  m_fragments.Add(content());
  return 0;
}

HRESULT CKyTText::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return E_POINTER;
  // The platform hands every draw a fresh list, so the pieces are drawn whenever the geometry is
  // not held, not only after a relayout.
  if (m_holdGeometry) return S_OK;
  builder->getGeometry().RemoveAll();
  const int64_t columns = m_regions.GetSize();
  const bool nothing = columns == 0 || (columns == 1 && m_regions[0].leftTop == KyGePoint3d() &&
                                        m_regions[0].rightBottom == KyGePoint3d());
  if (!nothing) {
    m_matrix = KyGeMatrix3d();
    IKyEntityParams* params = PR();
    int32_t align = params ? params->GetInt(TTP_HeaderAlign) : 0;
    if (align < 0 || align > 2) align = 0;
    const KyGeVector3d dir = KyGeVector3d::kXAxis;
    int64_t j = 0;
    for (int64_t i = 0; i < columns && j < m_fragments.GetSize(); ++i, ++j) {
      const TTRegion& r = m_regions[i];
      KyGePoint3d pt = r.leftTop;
      const double w = r.rightBottom.x - r.leftTop.x;
      const bool headerStyle = i < m_headerIndex || (i == m_headerIndex && m_hasHeader == 0);
      const bool headerColumn = i == m_headerIndex && m_hasHeader == 1;
      const KyGePoint3d shift(align == 1 ? w / 2 : align == 2 ? w : 0.0, 0.0, 0.0);
      auto put = [&](int64_t piece, const KyGePoint3d& at, int hAlign) {
        builder->addRichText(at, dir, m_fragments[piece].c_str(), hAlign, r.anchor, w, 0, 0,
                             int32_t(piece) + kDrawIdBase);
      };
      if (r.anchor == 0) {
        if (headerColumn) {
          ApplyTextStyle(builder, true);
          put(j, pt + (shift - KyGePoint3d()), align);
          pt.y -= m_headerGap + MeasureText(m_fragments[j].c_str(), w, true);
          ++j;
        }
        if (j < m_fragments.GetSize()) {
          ApplyTextStyle(builder, headerStyle);
          put(j, pt, 0);
        }
      } else {
        pt.y = r.rightBottom.y;
        ApplyTextStyle(builder, headerStyle);
        if (headerColumn) ++j;
        if (j < m_fragments.GetSize()) put(j, pt, 0);
        if (headerColumn && j < m_fragments.GetSize()) {
          pt.y += m_headerGap + MeasureText(m_fragments[j].c_str(), w, false);
          ApplyTextStyle(builder, true);
          put(j - 1, pt + (shift - KyGePoint3d()), align);
        }
      }
    }
  }
  m_dirty = 0;
  return S_OK;
}

HRESULT CKyTText::onFormatChanged(IKyFormat* format, int32_t code) {
  if (code != kyFormatChanged) return E_NOTIMPL;
  if (format && format->ID() == m_formatLink) {
    const _kyrBoundBlock bounds = format->getBoundBlock();
    if (bounds != m_formatBounds) {
      Update();
      m_formatBounds = bounds;
    }
  }
  return S_OK;
}

namespace {
KyFormatChangeHandler g_previousFormatHandler = nullptr;

void formatChanged(const kyrWorkID& dependent, IKyFormat* format, int code) {
  if (MObjPtr<CKyTText> block{openBlock(dependent), false}) block->onFormatChanged(format, code);
  else if (g_previousFormatHandler) g_previousFormatHandler(dependent, format, code);
}
}  // namespace

void ListenToFormatChanges() {
  const KyFormatChangeHandler previous = kyrSetFormatChangeHandler(formatChanged);
  if (previous != formatChanged) g_previousFormatHandler = previous;
}

void StopListeningToFormatChanges() {
  const KyFormatChangeHandler current = kyrSetFormatChangeHandler(g_previousFormatHandler);
  // Someone else took over after us: leave theirs in place.
  if (current != formatChanged) kyrSetFormatChangeHandler(current);
  g_previousFormatHandler = nullptr;
}
