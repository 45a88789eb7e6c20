// The drilling commands.
#include "GNBCommands.h"

#include <cstdio>

#include "dialogs/CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "GNBPlaceSinks.h"
#include "reports/GNBReportEval.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KYRVariant.h"

namespace {
// The platform's table class: the class of the grids' data-output tables.
constexpr IID kTableClass = KYR_GUID("0002001D-0004-AAAA-AAAA-050B00000000");

IKyObject* openObject(const kyrWorkID& id) {
  return gpKyObjManager && !id.IsNull() ? gpKyObjManager->getObject(id) : nullptr;
}

// A placement command: a new object of its class places itself; the command answers S_OK whatever
// the placement gave (a cancelled placement is undone by the entity).
struct GNBPlaceCommand : kyrCmd {
  GNBPlaceCommand(const wchar_t* name, REFIID classId) : kyrCmd(nullptr, name, L"", 0), m_class(classId) {}
  HRESULT Execute(void*) override {
    if (!gpKyObjManager) return S_OK;
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(m_class, 0), false);
    if (auto* entity = dynamic_cast<IKyEntity*>(object.p)) entity->placeObject(0, nullptr);
    return S_OK;
  }
  const IID& m_class;
};

struct kyrPlaceGNBGrid_Struct : GNBPlaceCommand {
  kyrPlaceGNBGrid_Struct() : GNBPlaceCommand(L"GNBGrid", IID_IKyGNBGrid) {}
};
struct kyrPlaceGNBProfile_Struct : GNBPlaceCommand {
  kyrPlaceGNBProfile_Struct() : GNBPlaceCommand(L"GNBProfile", IID_IKyGNBProfile) {}
};
struct kyrPlaceGNBUL_Struct : GNBPlaceCommand {
  kyrPlaceGNBUL_Struct() : GNBPlaceCommand(L"GNBUL", IID_IKyGNBUtilityLines) {}
};
struct kyrPlaceGNBTrace_Struct : GNBPlaceCommand {
  kyrPlaceGNBTrace_Struct() : GNBPlaceCommand(L"GNBTrace", IID_IKyGNBTrace) {}
};

struct kyrPlaceGNBConnect_Struct : kyrCmd {
  kyrPlaceGNBConnect_Struct() : kyrCmd(nullptr, L"GNBConnect", L"", 4) {}
  ~kyrPlaceGNBConnect_Struct() override = default;
  HRESULT Execute(void*) override {
    if (!gpKyObjManager) return S_OK;
    kyrWorkIDArray selected;
    gpKyObjManager->getPickFirstSelection(selected);
    bool linkable = false;
    kyrWorkID gridId;
    for (int i = 0; i < selected.GetSize(); ++i) {
      MObjPtr<IKyObject> object(openObject(selected[i]), false);
      if (!object) continue;
      if (object->isKindOf(IID_IKyGNBProfile) || object->isKindOf(IID_IKyGNBUtilityLines) ||
          object->isKindOf(IID_IKyGNBTrace))
        linkable = true;
      if (gridId.IsNull() && GNBFace<IKyGNBGrid>(object.p, IID_IKyGNBGrid)) gridId = selected[i];
    }
    if (!linkable) return S_OK;
    if (gridId.IsNull()) {
      const KyrStringW format = LoadModuleText(IDS_GNB_SELECT_TO_CONNECT);
      const KyrStringW gridName = LoadModuleText(IDS_GNB_GRID);
      std::wstring prompt(format.c_str());
      if (const size_t at = prompt.find(L"%s"); at != std::wstring::npos) prompt.replace(at, 2, gridName.c_str());
      kyrWorkIDArray picked;
      if (gpKyObjManager->selectObjects(picked, 1, prompt.c_str()) == S_OK && picked.GetSize() > 0) {
        MObjPtr<IKyObject> object(openObject(picked[0]), false);
        if (GNBFace<IKyGNBGrid>(object.p, IID_IKyGNBGrid)) gridId = picked[0];
      }
    }
    if (gridId.IsNull()) return S_OK;
    for (int i = 0; i < selected.GetSize(); ++i) {
      MObjPtr<IKyObject> object(openObject(selected[i]), false);
      if (auto* profile = GNBFace<IKyGNBProfile>(object.p, IID_IKyGNBProfile)) profile->AttachToGrid(gridId, 1);
      else if (auto* trace = GNBFace<IKyGNBTrace>(object.p, IID_IKyGNBTrace)) trace->AttachToGrid(gridId, 1);
      else if (auto* line = GNBFace<IKyGNBUtilityLines>(object.p, IID_IKyGNBUtilityLines)) line->AttachToGrid(gridId, 1);
    }
    return S_OK;
  }
};

struct kyrPlacePPRGNB_Struct : kyrCmd {
  kyrPlacePPRGNB_Struct() : kyrCmd(nullptr, L"pprGNB", L"", 0) {}
  ~kyrPlacePPRGNB_Struct() override = default;
  HRESULT Execute(void*) override {
    m_manager.ShowInHost();
    return S_OK;
  }
  CKyGNBEditManager m_manager;
};

struct kyrPlaceGNBEditChild_Struct : kyrCmd {
  kyrPlaceGNBEditChild_Struct() : kyrCmd(nullptr, L"GNBeditchild", L"", 0x1000004) {}
  ~kyrPlaceGNBEditChild_Struct() override = default;
  HRESULT Execute(void* argument) override {
    kyrWorkID id;
    bool given = false;
    if (argument) {
      given = true;
      const auto* value = static_cast<const KYRVariant*>(argument);
      if (value->GetType() == KYRVariant::kStringArray && value->GetStringArray().GetSize() > 0)
        id = GNBEditChildId(value->GetStringArray()[0].c_str());
    } else if (gpKyContext) {
      // From a script line the GUID text follows the command's name.
      const KyrStringW text = gpKyContext->takeCommandArgument();
      if (text.c_str()[0]) {
        given = true;
        id = GNBEditChildId(text.c_str());
      }
    }
    if (!given) {
      kyrWorkIDArray picked;
      if (!gpKyObjManager || gpKyObjManager->selectObjects(picked, 1, nullptr) != S_OK || picked.GetSize() == 0)
        return S_FALSE;
      id = picked[0];
    }
    if (!gpKyObjManager || id.IsNull()) return S_OK;
    KyObjectFilter filter;
    filter.m_mode = 40;
    filter.m_classes.Add(IID_IKyGNBGrid);
    kyrWorkIDArray grids;
    gpKyObjManager->getObjectsByFilter(grids, filter);
    bool handled = false;
    for (int i = 0; i < grids.GetSize(); ++i) {
      MObjPtr<IKyObject> object(openObject(grids[i]), false);
      IKyGNBGrid* grid = GNBFace<IKyGNBGrid>(object.p, IID_IKyGNBGrid);
      if (!grid) continue;
      kyrWorkIDArray tables;
      grid->GetLinkedObjects(tables, kTableClass, false);
      bool listed = false;
      for (int t = 0; t < tables.GetSize(); ++t) listed = listed || tables[t].m_guid == id.m_guid;
      if (!listed) continue;
      CKyGNBEditManager manager;
      manager.SetGrid(grids[i]);
      manager.ShowObject(kTableClass, grids[i]);
      handled = true;
    }
    if (!handled) {
      MObjPtr<IKyObject> object(openObject(id), false);
      if (auto* entity = dynamic_cast<IKyEntity*>(object.p)) entity->onEdit(KyGePoint3d(), 1024);
    }
    return S_OK;
  }
};

kyrPlaceGNBGrid_Struct g_cmdGrid;
kyrPlaceGNBProfile_Struct g_cmdProfile;
kyrPlaceGNBConnect_Struct g_cmdConnect;
kyrPlaceGNBUL_Struct g_cmdUL;
kyrPlaceGNBTrace_Struct g_cmdTrace;
kyrPlacePPRGNB_Struct g_cmdPPR;
kyrPlaceGNBEditChild_Struct g_cmdEditChild;

kyrCmd* const g_commands[] = {&g_cmdGrid, &g_cmdProfile, &g_cmdConnect, &g_cmdUL,
                              &g_cmdTrace, &g_cmdPPR, &g_cmdEditChild};
}  // namespace

kyrWorkID GNBEditChildId(const wchar_t* text) {
  kyrWorkID id;
  if (!text) return id;
  const std::wstring t(text);
  // Exactly "{8-4-4-4-12}" of hex digits: nothing else reaches the object lookup.
  if (t.size() != 38 || t.front() != L'{' || t.back() != L'}') return id;
  for (size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? t[i] != L'-' : !iswxdigit(t[i])) return id;
  }
  GUID guid{};
  if (FAILED(CLSIDFromString(t.c_str(), &guid))) return id;
  id.m_guid = guid;
  id.m_lFlag = -1;
  return id;
}

void GNBRegisterCommands() {
  GNBRegisterPlacementStrings();
  GNBRegisterSummaryStrings();
  if (!gpKyContext) return;
  for (kyrCmd* command : g_commands) gpKyContext->registerCommand(*command);
}

void GNBUnregisterCommands() {
  if (!gpKyContext) return;
  for (kyrCmd* command : g_commands) gpKyContext->unregisterCommand(command->GetName());
}
