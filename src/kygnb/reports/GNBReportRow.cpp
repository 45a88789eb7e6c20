// The report row record.
#include "GNBReportRow.h"

#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyrStream.h"

namespace {
constexpr WORD kMajor = 1;
}

HRESULT GNBReportRow::Write(IKyrStream* stream) const {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putString(id);
  stream->putGUID(objectId.m_guid);
  stream->putString(name);
  stream->putString(formula);
  stream->putDword(DWORD(textFlags));
  stream->putDword(DWORD(pointType));
  stream->putDword(DWORD(formulaId));
  stream->putString(titleSuffix);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT GNBReportRow::Read(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0;
  ERRRET2(stream->getVersion(major));
  if (major > kMajor) {
    stream->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  GNBReportEntry read;
  GUID guid{};
  stream->getString(read.id);
  stream->getGUID(guid);
  stream->getString(read.name);
  stream->getString(read.formula);
  stream->getDword(read.textFlags);
  stream->getDword(read.pointType);
  stream->getDword(read.formulaId);
  const HRESULT hr = stream->getString(read.titleSuffix);
  stream->readVersionBlockEnd();
  ERRRET2(FAILED(hr) ? hr : stream->getError());
  read.objectId.m_guid = guid;
  read.objectId.m_lFlag = -1;
  *this = read;
  return S_OK;
}

void GNBTextFlagsCaption(KyrStringW& out, const GNBReportEntry& entry, int32_t mask) {
  const int32_t b = mask & entry.textFlags;
  unsigned id = 0;
  if (b == 1) id = IDS_GNB_TEXT_CENTER;
  else if (b == 2) id = IDS_GNB_TEXT_RIGHT;
  else if (b == 3) id = IDS_GNB_TEXT_OVER;
  else if (b & 0x40) id = IDS_GNB_TEXT_VERTICAL;
  else if (b == 0 && mask == 0x40) id = IDS_GNB_TEXT_HORIZONTAL;
  out = id ? LoadModuleText(id) : KyrStringW();
}

void GNBTextFlagsFromCaption(GNBReportEntry& entry, const wchar_t* text) {
  const KyrStringW t(text ? text : L"");
  const struct {
    unsigned id;
    int32_t position;
  } positions[] = {{IDS_GNB_TEXT_CENTER, 1}, {IDS_GNB_TEXT_RIGHT, 2}, {IDS_GNB_TEXT_OVER, 3}};
  for (const auto& p : positions)
    if (t == LoadModuleText(p.id)) {
      entry.textFlags = (entry.textFlags & ~0xF) | p.position;
      return;
    }
  if (t == LoadModuleText(IDS_GNB_TEXT_VERTICAL)) entry.textFlags |= 0x40;
  else if (t == LoadModuleText(IDS_GNB_TEXT_HORIZONTAL)) entry.textFlags &= ~0x40;
}
