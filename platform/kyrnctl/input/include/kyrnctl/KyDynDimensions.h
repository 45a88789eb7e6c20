// Dynamic dimensions shown while a point is placed, and the transient drawing service that shows
// geometry that is not in the document. Headless, both only keep what they were given: values typed
// at a point request go back to the sink through SetDimValues.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kytyp/KYRGeometry.h"

// Dimension flags.
constexpr DWORD kyDimEditable = 2;
constexpr DWORD kyDimDisabled = 4;
constexpr DWORD kyDimCurrent = 16;

struct KyDynDimension {
  int id = 0;
  bool arc = false;
  KyGePoint3d start, end, centre;
  std::wstring label;
  double size = 0.0;
  int kind = 4;
  double value = 0.0;
  DWORD flags = kyDimEditable;
};

class KyDynDimensionSet {
 public:
  // A dimension of an id already there is replaced.
  HRESULT AddLinear(int id, const KyGePoint3d& start, const KyGePoint3d& end, const wchar_t* label, double size,
                    int kind = 4, const KyGeVector3d& normal = KyGeVector3d::kZAxis);
  HRESULT AddArc(int id, const KyGePoint3d& start, const KyGePoint3d& end, const KyGePoint3d& centre, double size,
                 const wchar_t* label);
  KyDynDimension* Get(int id);
  HRESULT SetValue(int id, double value);
  HRESULT SetFlags(int id, DWORD flags);
  HRESULT Remove(int id);
  void Clear() { m_dims.clear(); }
  // The dimension a typed value goes to: the current one, else the first editable one; null for none.
  KyDynDimension* active();
  // Makes the next editable dimension current (Tab).
  void switchActive();
  const std::vector<KyDynDimension>& dimensions() const { return m_dims; }

 private:
  std::vector<KyDynDimension> m_dims;
};

// The transient drawing service of the context (kyServiceTransientDrawing).
class KyTransientDrawing {
 public:
  HRESULT Show(int id, const kyrGeomEntArray& entries);
  HRESULT Remove(int id);
  // 0 clears the highlight.
  HRESULT Highlight(int id);
  int highlighted() const { return m_highlight; }

  // The preview drawer.
  HRESULT Attach(void* view, int x = -1, int y = -1);
  HRESULT Clear();
  HRESULT Add(const kyrGeomEntArray& entries);
  HRESULT Refresh();

  const std::map<int, kyrGeomEntArray>& shown() const { return m_shown; }
  const kyrGeomEntArray& preview() const { return m_preview; }
  int refreshCount() const { return m_refreshes; }

 private:
  std::map<int, kyrGeomEntArray> m_shown;
  kyrGeomEntArray m_preview;
  void* m_view = nullptr;
  int m_highlight = 0;
  int m_refreshes = 0;
};

// The context's service; installed with the monitor factory.
KyTransientDrawing* kyrTransientDrawing();
