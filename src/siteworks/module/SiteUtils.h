// Small services the whole site module shares: its string table, measure-unit texts, the project
// synchronisation that opens every command, the locked-layer test, default hatches and their
// parameter texts, the same-ray test and guarded access to the visual-style functions.
#pragma once

#include <cstdint>

#include "kygel/KyGe.h"
#include "kytyp/KYRGeometry.h"
#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

struct IKyDocument;

// The text of a string of the module's table in the platform's language; empty when missing.
KyrStringW& LoadResString(KyrStringW& text, UINT id);
KyrStringW LoadResString(UINT id);

// Measure-unit codes 1..14 and their texts; any other code gives the empty text.
KyrStringW& GetMeasureUnitText(KyrStringW& text, int32_t code);
// ", " and the unit text when comma is nonzero, else the unit text alone.
KyrStringW& GetMeasureUnitSuffix(KyrStringW& text, int32_t code, unsigned char comma);
// 6 (millimetres) for a drawing length factor of 1 +- 1e-4, 2 (metres) for 1000 +- 1e-4, else 0.
int32_t UnitCodeFromFactor(double factor);

// The work-project store of the module. Its subsystem derives the real store from this and
// answers the two questions; the base has no project and is never ready.
class CKyProjectTool {
 public:
  virtual ~CKyProjectTool() = default;
  // Drops every cached view of the project of the previously active drawing.
  virtual void Close() {}
  // Whether the project of the document is ready (opened on first use).
  virtual bool IsProjectReady(IKyDocument* /*doc*/) { return false; }
  // The first step of almost every site command: 1 when the project of the active drawing is
  // ready, else 0; 0 too when there is no tool (the module could not make it).
  static int SyncActiveDocument(CKyProjectTool* tool);
};

// True when new objects must not be placed on the layer: no active drawing, or the layer locked
// in the drawing or in its current space.
bool IsLayerLocked(const wchar_t* layer);

// Makes the entry a hatch entry with the module's default hatch of a kind (0 solid, 1 pattern at
// 45 degrees scale 10, 2 pattern at 0 degrees scale 1 in colour 255, else the plain defaults).
bool MakeDefaultHatch(int kind, KyrEntityGeometry& entry);
// The solid default hatch, as the area and road code asks for it; 1.
inline int GetDefaultHatchParams(KyrEntityGeometry& entry) { return MakeDefaultHatch(0, entry) ? 1 : 0; }
// The hatch parameter text of that default hatch.
bool MakeDefaultHatchParam(int kind, KyrStringW& text);
// The hatch parameter text of a pattern hatch at the angle (degrees) and scale; flag is the hatch's
// setting after its background colour.
KyrStringW MakeHatchParamText(double angleDegrees, double scale, bool flag);
inline KyrStringW MakeHatchParam(double angleDegrees, double scale, bool flag) {
  return MakeHatchParamText(angleDegrees, scale, flag);
}

// True when p and q do not lie on one ray from r (direction angles apart by more than 1e-4, taken
// as they come from atan2, not brought into one turn).
bool DirectionsDiffer(const KyGePoint3d& p, const KyGePoint3d& q, const KyGePoint3d& r);

// Guarded visual-style functions: the fixed answer when the function is not available.
int UxIsThemeActive();
HRESULT UxBufferedPaintInit();
HRESULT UxBufferedPaintUnInit();
void* UxBeginBufferedAnimation(void* window, void* targetDc, const void* rect, int format, void* paintParams,
                               void* animationParams, void** fromDc, void** toDc);
HRESULT UxEndBufferedAnimation(void* animation, BOOL updateTarget);
HRESULT UxBufferedPaintStopAllAnimations(void* window);
BOOL UxBufferedPaintRenderAnimation(void* window, void* targetDc);
