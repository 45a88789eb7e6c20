// The bar's remembered values: the placing commands give the last bar's defaults to the next one.
// Lengths kept as diameter multiples are stored resolved, so a later bar of another diameter gets
// the same length, not the same multiple.
#include "kyRod.h"
#include "kyrcore/lsUtils.h"

namespace {
constexpr const wchar_t* kRodSection = L"Dererazavizire\\Rod";
constexpr const wchar_t* kEndKeys[2][3] = {{L"Start anker", L"Start overhang", L"Start anker radius"},
                                           {L"End anker", L"End overhang", L"End anker radius"}};
}  // namespace

HRESULT VeskRod::SaveSettings(const wchar_t* section) {
  VeskBaseRod::SaveSettings(section);
  KyrSettingsSection s(section && *section ? section : kRodSection);
  if (!s.IsOpen()) return S_FALSE;
  s.Write(L"Offset", getOffset());
  s.Write(L"Offset is relative", uint32_t(isOffsetRelative() ? 1 : 0));
  s.Write(L"Bend radius factor", GetBendFactor());
  s.Write(L"View", uint32_t(m_view));
  for (int end = 0; end < 2; ++end) {
    s.Write(kEndKeys[end][0], uint32_t(getAnker(end)));
    s.Write(kEndKeys[end][1], getAnkerLength(end));
    s.Write(kEndKeys[end][2], getAnkerRadius(end));
  }
  return S_OK;
}

// A missing key keeps the bar's value, which is applied again; refused values are left silently.
HRESULT VeskRod::LoadSettings(const wchar_t* section) {
  VeskBaseRod::LoadSettings(section);
  KyrSettingsSection s(section && *section ? section : kRodSection);
  if (!s.IsOpen()) return S_FALSE;
  double offset = getOffset();
  s.Read(L"Offset", offset);
  setOffset(offset);
  bool relative = isOffsetRelative();
  s.ReadBool(L"Offset is relative", relative);
  setOffsetIsRelative(relative);
  double factor = GetBendFactor();
  s.Read(L"Bend radius factor", factor);
  SetBendFactor(factor);
  uint32_t view = uint32_t(m_view);
  s.ReadWord(L"View", view);
  SetView(int32_t(view));
  for (int end = 0; end < 2; ++end) {
    // Each default is read after the one before it was applied: the tail and radius of the new
    // anchor type.
    uint32_t kind = uint32_t(getAnker(end));
    s.ReadWord(kEndKeys[end][0], kind);
    setAnker(end, int32_t(kind));
    double length = getAnkerLength(end);
    s.Read(kEndKeys[end][1], length);
    setAnkerLength(end, length);
    double radius = getAnkerRadius(end);
    s.Read(kEndKeys[end][2], radius);
    setAnkerRadius(end, radius);
  }
  return S_OK;
}
