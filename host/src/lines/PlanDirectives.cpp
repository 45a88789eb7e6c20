// Script lines that show what the floor-plan parameters module keeps: the default-parameter tree, the
// current user profile, and the plan parameter block of the drawing (which a line may also change,
// as the options dialog would).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Host.h"
#include "cli/ScriptReader.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyDocumentParams.h"
#include "kyrrt/KyrModules.h"
#include "qdparams/IQDManager.h"

namespace {
constexpr const char* kPlanLines = "planlines";

template <class T>
MObjPtr<T> Held(T* object) {
  MObjPtr<T> holder;
  holder.p = object;
  return holder;
}

// The plan manager the floor-plan core publishes; null while the core or the parameters module is not
// loaded.
IQDManager* planManager() {
  HMODULE core = kyrFindLoadedModule(L"QDCore.dll");
  auto* global = core ? static_cast<IQDManager**>(kyrGetExport(core, "gpQDGlobal")) : nullptr;
  return global ? *global : nullptr;
}

bool fail(Host& host, const std::string& message) {
  host.directiveError(message);
  return false;
}

std::string number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  return buffer;
}

std::string variantText(const KYRVariant& value) {
  const wchar_t* text = value.GetAsStringPtr();
  return text ? kyrWideToUtf8(text) : std::string();
}

bool anyText(const KyUiLine& line, std::string& text, std::string&) {
  text = line.argument;
  return true;
}

bool defparamsDirective(Host& host, const KyUiLine&, const std::string& key) {
  if (!gpKyDefParamManager) return fail(host, "@defparams: no default-parameter tree");
  const std::wstring wide = kyrUtf8ToWide(key);
  if (const KyParamGroup* group = gpKyDefParamManager->findGroup(wide.c_str())) {
    host.print("group " + key + " \"" + kyrWideToUtf8(group->caption) + "\"" +
               (group->parentKey.empty() ? "" : " in " + kyrWideToUtf8(group->parentKey)));
    for (int32_t id : gpKyDefParamManager->getGroupParams(wide.c_str())) {
      const KyParamInfo* info = gpKyDefParamManager->findParam(id);
      KYRVariant value;
      gpKyDefParamManager->getValue(KyParamRef(id), KYR_STD_CUSTOM, value);
      host.print("  " + std::to_string(id) + " \"" + (info ? kyrWideToUtf8(info->caption) : "") + "\" = " +
                 variantText(value));
    }
    return true;
  }
  char* end = nullptr;
  const long id = std::strtol(key.c_str(), &end, 10);
  if (end && !*end && !key.empty() && gpKyDefParamManager->findParam(int32_t(id))) {
    KYRVariant value;
    gpKyDefParamManager->getValue(KyParamRef(int32_t(id)), KYR_STD_CUSTOM, value);
    host.print(key + " = " + variantText(value));
    return true;
  }
  return fail(host, "@defparams: no group or parameter " + key);
}

bool qdprofileDirective(Host& host, const KyUiLine&, const std::string&) {
  IQDManager* gpQDGlobal = planManager();
  if (!gpQDGlobal) return fail(host, "@qdprofile: the floor-plan parameters module is not loaded");
  IKyQDProfiles* raw = nullptr;
  gpQDGlobal->GetProfiles(&raw);
  MObjPtr<IKyQDProfiles> profiles = Held(raw);
  const int count = profiles.p ? profiles->GetCount() : 0;
  MObjPtr<IKyQDProfile> current = Held(gpQDGlobal->GetCurrentProfile());
  if (!current.p) {
    host.print("no current profile (" + std::to_string(count) + " profiles)");
    return true;
  }
  std::string permissions;
  for (int p = 1; p <= kQDPermissionCount; ++p) permissions += " " + std::to_string(current->GetPermission(p));
  host.print("profile " + kyrWideToUtf8(current->GetName()) + " \"" + kyrWideToUtf8(current->GetDescription()) +
             "\" of " + std::to_string(count) + ", permissions" + permissions);
  return true;
}

// One NAME=VALUE of the block; false for a name or value it does not take.
bool setField(QDPlanParams& p, const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  const std::string name = assignment.substr(0, eq), value = assignment.substr(eq + 1);
  char* end = nullptr;
  const double real = std::strtod(value.c_str(), &end);
  const bool isNumber = end && !*end && !value.empty();
  if (name == "areaSuffix") return p.areaSuffix = KyrStringW(kyrUtf8ToWide(value)), true;
  if (name == "textStyle") return p.textStyle = KyrStringW(kyrUtf8ToWide(value)), true;
  if (!isNumber) return false;
  if (name == "drawingUnits") return p.drawingUnits = int32_t(real), true;
  if (name == "linearPrecision") return p.linearPrecision = int32_t(real), true;
  if (name == "areaPrecision") return p.areaPrecision = int32_t(real), true;
  if (name == "breakA") return p.breakA = real, true;
  if (name == "breakB") return p.breakB = real, true;
  if (name == "breakC") return p.breakC = real, true;
  if (name == "textHeight") return p.textHeight = real, true;
  return false;
}

bool qdparamsDirective(Host& host, const KyUiLine&, const std::string& argument) {
  IQDManager* gpQDGlobal = planManager();
  if (!gpQDGlobal) return fail(host, "@qdparams: the floor-plan parameters module is not loaded");
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr;
  if (!argument.empty()) {
    QDPlanParams block;
    gpQDGlobal->CopyDocumentPlanParams(block, doc);
    size_t start = 0;
    while (start < argument.size()) {
      size_t end = argument.find(' ', start);
      if (end == std::string::npos) end = argument.size();
      const std::string item = argument.substr(start, end - start);
      if (!item.empty() && !setField(block, item)) return fail(host, "@qdparams: cannot set " + item);
      start = end + 1;
    }
    if (gpQDGlobal->SetDocumentPlanParams(block, doc) != 0) return fail(host, "@qdparams: the block was not stored");
  }
  const QDPlanParams* p = gpQDGlobal->GetDocumentPlanParams(doc);
  bool stored = false;
  if (doc) {
    MObjPtr<IKyrStream> stream = Held(kyrCreateStream());
    stored = stream.p && doc->readNamedData(L"QDACADPARAMS", stream) == S_OK;
  }
  double break1 = 0;
  const bool hasBreak = doc && kyrGetDocumentParam(doc, 8001, break1) == S_OK;
  host.print("drawingUnits=" + std::to_string(p->drawingUnits) + " linearPrecision=" + std::to_string(p->linearPrecision) +
             " areaPrecision=" + std::to_string(p->areaPrecision) + " breakA=" + number(p->breakA) +
             " breakB=" + number(p->breakB) + " breakC=" + number(p->breakC) + " textHeight=" + number(p->textHeight) +
             " areaSuffix=\"" + kyrWideToUtf8(p->areaSuffix.c_str()) + "\" walls layer \"" +
             kyrWideToUtf8(p->layerNames[kQDLayerWalls].c_str()) + "\"; stored in the drawing: " + (stored ? "yes" : "no") +
             (hasBreak ? "; drawing parameter 8001=" + number(break1) : ""));
  return true;
}
}  // namespace

void registerPlanDirectives(Host& host, const void* owner) {
  using K = KyUiLineKind;
  Host::lines().addSection(KyUiLineSection{
      kPlanLines, "Floor-plan parameters (the parameters module's records, as the options dialog shows them):", "", 30,
      owner});
  host.addLine<std::string>(owner, "defparams", K::Now, kPlanLines,
                            {{"@defparams KEY|ID", "prints a group of the default-parameter tree with its "
                                                   "parameters' captions and values, or one parameter"}},
                            anyText, defparamsDirective);
  host.addLine<std::string>(owner, "qdprofile", K::Now, kPlanLines,
                            {{"@qdprofile", "prints the current user profile, the number of profiles and the twelve "
                                            "permissions (0 not set, 1 allow, 2 deny)"}},
                            anyText, qdprofileDirective);
  host.addLine<std::string>(owner, "qdparams", K::Now, kPlanLines,
                            {{"@qdparams [NAME=VALUE...]", "prints the drawing's plan parameter block; with "
                                                           "assignments (drawingUnits, linearPrecision, areaPrecision, "
                                                           "breakA, breakB, breakC, textHeight, areaSuffix, textStyle) "
                                                           "it first stores the changed block in the drawing"}},
                            anyText, qdparamsDirective);
}
