// The bridge to the host program: the pick-first selection, the command panel, declared class
// properties, host values and settings, and the host commands the modules start. Headless, calls
// that only matter as calls are recorded in the journal ("gate").
#pragma once

#include <string>
#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kygel/KyGeMatrix3d.h"
#include "kyrrt/KyrStringW.h"

class IKyrStream;
class KYRVariant;
struct KyUiWindow;
struct IKyPropertySource;

// One property a class declared for the host's property panel.
struct KyClassProperty {
  GUID classId{};
  std::wstring name;
  int32_t typeCode = 0;  // 1, 2, 3, 4, 5, 6, 7, 8, 23, 43
  std::vector<std::wstring> values;
  int32_t flags = 0;
  std::wstring caption;
};

// Host values (getHostValue) and settings (getHostSetting).
constexpr int32_t kyHostValueGapTolerance = 5;
constexpr int32_t kyHostSettingOrtho = 2;

struct IKyNativeGate {
  // ---- selection ----
  virtual HRESULT getPickFirstSelection(kyrWorkIDArray& ids) = 0;
  // An empty array clears it.
  virtual HRESULT SetPickFirstSelection(const kyrWorkIDArray& ids, int32_t flags) = 0;
  virtual HRESULT setHostSelection(const kyrWorkIDArray& ids, bool select) = 0;

  // ---- command panel and properties ----
  virtual HRESULT SetCommandPropertiesSource(IKyPropertySource* source) = 0;
  virtual HRESULT UpdateCommandProperties(const wchar_t* name) = 0;
  // Declares a class's property for the host panel; a second declaration of the same (class, name)
  // replaces the first. valueList: "|"-separated texts, or null.
  virtual HRESULT addClassProperty(const GUID& classId, const wchar_t* name, int32_t typeCode,
                                   const wchar_t* valueList, int32_t flags, const wchar_t* caption) = 0;
  virtual std::vector<KyClassProperty> getClassProperties(const GUID& classId) = 0;

  // ---- host values ----
  virtual double getHostValue(int32_t which) = 0;
  virtual int32_t getHostSetting(int32_t which) = 0;
  virtual HRESULT setHostSetting(int32_t which, int32_t value) = 0;
  virtual KyGeMatrix3d getUcsMatrix() = 0;
  virtual COLORREF colourIndexToRgb(int32_t index) = 0;
  // The nearest index of the host's colour table.
  virtual int32_t rgbToColourIndex(COLORREF colour) = 0;
  virtual HRESULT contextSwitch(const wchar_t* name, bool on, int32_t reserved, bool notify) = 0;

  // ---- updates ----
  virtual HRESULT updateEntities(const kyrWorkIDArray& ids, int32_t flags) = 0;
  virtual HRESULT refresh() = 0;
  virtual HRESULT writeSelectedHostEntities(IKyrStream* stream) = 0;

  // ---- host commands and files (recorded) ----
  virtual HRESULT startHostCommand(const wchar_t* name, bool echo, const wchar_t* argument, bool wait) = 0;
  // One registered command and its argument token, through the context (never free text).
  virtual HRESULT sendCommandLine(const wchar_t* text, int32_t a = 0, int32_t b = 0, int32_t c = 0) = 0;
  virtual HRESULT insertDrawingFile(const wchar_t* path, bool explode) = 0;
  virtual HRESULT exportSelectionToFile(const wchar_t* path) = 0;
  virtual HRESULT addToolbarButton(const wchar_t* name, const wchar_t* command, bool visible, int32_t a,
                                   int32_t b) = 0;
  // The parts engine's hole pick and completion; no host holes here (E_NOTIMPL, recorded).
  virtual HRESULT holePick(void* holeInfo) = 0;
  virtual HRESULT holeComplete(void* holeInfo) = 0;
  // Texts of the host's text entities among the ids, joined by line ends.
  virtual HRESULT getRequirementsText(const kyrWorkIDArray& ids, KyrStringW& text, void* extents) = 0;
  virtual KyUiWindow* getMainWindow() = 0;
  // The host-entity switch of an object (operation 56 of the host bridge): 1 on, 0 off. Headless it
  // is recorded.
  virtual HRESULT setHostEntity(const kyrWorkID& /*id*/, int32_t /*on*/) { return E_NOTIMPL; }

 protected:
  ~IKyNativeGate() = default;
};

extern IKyNativeGate* gpKyNativeGate;
IKyNativeGate* kyrDefaultNativeGate();
