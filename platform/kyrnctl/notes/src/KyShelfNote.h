// KyShelfNote: the part the comb and the chain note share: two text lines (plain or fields over a
// property source) on a shelf, the shelf placement, and two points of the note's own that move with
// the leaders and are stored with them.
#pragma once

#include "kyrnctl/CKyBaseLeader.h"
#include "kyrnctl/IKyCombChainNotes.h"
#include "KyNoteFields.h"

class KyShelfNote : public CKyBaseLeader, public virtual IKyShelfNote {
 public:
  // ---- IKyShelfNote ----
  KyrStringW getText(int32_t line) override;
  HRESULT setText(int32_t line, const wchar_t* text) override;
  HRESULT FormatProperty(const wchar_t* line, const wchar_t* templ, IKyObject* source) override;
  double getHeight() override { return m_height; }
  HRESULT setHeight(double height) override;
  int32_t getPlacement() override { return m_placement; }
  HRESULT recompute(int32_t placement) override;

  // ---- IKyEntity ----
  HRESULT onReactor(IKyObject* source, int32_t reason) override;
  HRESULT onWrite(IKyrStream* stream) override;
  HRESULT onRead(IKyrStream* stream) override;

 protected:
  // Brings the ends of the root leaders onto the note.
  virtual void fitLeaders() = 0;
  // Where the shelf may start and the reading direction (unit, never pointing left), for placement
  // right; placement left starts at leftStart.
  virtual void shelfFrame(KyGePoint3d& rightStart, KyGePoint3d& leftStart, KyGeVector3d& direction) = 0;
  // The stream block's name in traces.
  virtual const wchar_t* className() const = 0;

  HRESULT transformSymbol(const KyGeMatrix3d& matrix) override;
  HRESULT onDrawBL(IKyGeometryBuilder* builder, int32_t segment, const KyGeMatrix3d& matrix) override;
  // Sets one of the note's own points; refuses a point that is not finite.
  HRESULT setPoint(int index, const KyGePoint3d& point);
  // The reading direction of from -> to: unit, never pointing left; the X axis when they coincide.
  static KyGeVector3d readingDirection(const KyGePoint3d& from, const KyGePoint3d& to);

  KyGePoint3d m_points[2];

 private:
  // kKyShelfRight or kKyShelfLeft for the stored placement.
  int32_t shelfSide(const KyGePoint3d& rightStart, const KyGePoint3d& leftStart, const KyGeVector3d& direction) const;

  KyNoteFields m_fields;
  double m_height = 3.5;
  int32_t m_placement = kKyShelfRight;
};
