// Registration of the mark classes.
#include "kyrnctl/IKyMarks.h"

#include "kytyp/IKyDocument.h"
#include "MarkSupport.h"

namespace {

struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterMarks); }
} g_registration;

}  // namespace

void kyrRegisterMarks(IKyObjectsManager* manager) {
  if (!manager) return;
  kyrmarks::registerLinearNote(manager);
  kyrmarks::registerLayersNote(manager);
  kyrmarks::registerSectionMark(manager);
  kyrmarks::registerCaption(manager);
}
