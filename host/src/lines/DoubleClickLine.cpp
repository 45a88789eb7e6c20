// "@doubleclick x,y": the user double-clicks the drawing at a point. The object under the point gets
// its double-click edit (the entity edit with the double-click flag 0x200), as one undo step.
#include "cli/Host.h"
#include "cli/ScriptReader.h"
#include "drawing/HostDrawing.h"
#include "editing/HostObjects.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr DWORD kDoubleClickFlag = 0x200;

bool parseAt(const KyUiLine& line, KyGePoint3d& at, std::string& why) {
  ScriptLine parsed;
  std::string error;
  if (!parseScriptLine(line.argument, 0, &parsed, &error) || parsed.kind != ScriptLineKind::Point)
    return why = "@doubleclick takes a point x,y: \"" + line.raw + "\"", false;
  at = KyGePoint3d(parsed.x, parsed.y, parsed.z);
  return true;
}

bool doubleClick(Host& host, const KyUiLine&, const KyGePoint3d& at) {
  const kyrWorkID id = hostObjectAt(at);
  if (id.IsNull()) {
    host.directiveError("@doubleclick: no object at the point");
    return false;
  }
  MObjPtr<IKyEntity> entity = hostEntity(id);
  if (!entity) {
    host.directiveError("@doubleclick: the " + hostClassName(id) + " is no entity");
    return false;
  }
  if (gpKyContext) gpKyContext->fireEditRequest(entity);
  HRESULT hr = S_OK;
  {
    KyrUndoStepScope step(L"DOUBLECLICK");
    kyrWorkIDArray ids;
    ids.Add(id);
    HostOperationScope operation(0, ids);
    hr = entity->onEdit(at, kDoubleClickFlag);
    if (gpKyObjManager) gpKyObjManager->updateAll();
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", unsigned(hr));
  host.print("Double-clicked the " + hostClassName(id) + ": " + (hr == S_OK ? "S_OK" : hr == S_FALSE ? "S_FALSE" : code));
  return true;
}
}  // namespace

void registerDoubleClickLine(Host& host, const void* owner) {
  host.addLine<KyGePoint3d>(owner, "doubleclick", KyUiLineKind::Now, kHostObjectLines,
                            {{"@doubleclick x,y", "double-clicks the drawing at x,y: the object there opens its own "
                                                  "double-click edit, whose dialogs take the dialog answers queued "
                                                  "before; prints its answer (S_OK, S_FALSE or the code)"}},
                            parseAt, doubleClick);
}
