// The stream form of the flat-plotting dialog's record.
#include "qdcore/QDPlotFlatParams.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"

long PlotFlatDlgParams::write(IKyrStream* s) const {
  RETERRIF(!s, E_POINTER);
  s->putVersion(1, 0);
  s->putWorkIDArr(ids);
  s->putWorkID(id);
  for (bool value : switches) s->putBool(value);
  for (const QD_HatchParams& hatch : hatches) hatch.write(s);
  s->writeVersionBlockEnd();
  return s->getError();
}

long PlotFlatDlgParams::read(IKyrStream* s) {
  HRESULT hr = kyrOpenReadBlock(s, L"PlotFlatDlgParams", 1);
  if (FAILED(hr)) return hr;
  PlotFlatDlgParams p;
  hr = s->getWorkIDArr(p.ids);
  if (SUCCEEDED(hr)) hr = s->getWorkID(p.id);
  for (bool& value : p.switches)
    if (SUCCEEDED(hr)) hr = s->getBool(value);
  for (QD_HatchParams& hatch : p.hatches)
    if (SUCCEEDED(hr)) hr = hatch.read(s);
  if (SUCCEEDED(hr)) hr = s->readVersionBlockEnd();
  ERRRET2(hr);
  *this = p;
  return S_OK;
}

bool PlotFlatDlgParams::operator==(const PlotFlatDlgParams& o) const {
  if (ids.GetSize() != o.ids.GetSize() || !(id == o.id)) return false;
  for (int i = 0; i < ids.GetSize(); ++i)
    if (!(ids[i] == o.ids[i])) return false;
  for (int i = 0; i < kSwitchCount; ++i)
    if (switches[i] != o.switches[i]) return false;
  for (int i = 0; i < 3; ++i)
    if (hatches[i] != o.hatches[i]) return false;
  return true;
}
