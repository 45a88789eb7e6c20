// The objects manager: the class registry, creation by class id, the objects of the documents and
// outside them, the update pass, filtered listing, interactive selection, highlighting and the
// state of the current operation.
//
// Every operation has a default (E_NOTIMPL, null, false) so that tests can put in a manager that
// answers only what they need, and a decorator can forward what it does not change. Until the
// platform starts its managers (kyrStartObjectManagers), gpKyObjManager stays null and every
// caller treats that as "no manager".
//
// Declaration order of the named operations (1-based ranks as callers quote them):
//   1 registerClass (factory)  2 registerClass (creator)  3 unregisterClass  4 createObject
//   5 addObject  6 getObject  7 addToDocument  8 updateAll  9 ask  10 getObjectsByFilter
//   11 getCurrentCmdMode  12, 13 two no-ops  14 getObjectIDByGUID  15 _op15  16 copyObjectsGroup2
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "kyrcore/KYRTypes.h"
#include "kytyp/KYRVariant.h"
#include "kytyp/kyrBoundBlock.h"
#include "kytyp/kyrPline3d.h"

struct IKyDocument;
struct KyPickResult;

// A factory object: the form of registration that keeps a state of its own.
struct IKyObjFactory {
  virtual HRESULT CreateObject(IKyObject** object) = 0;

 protected:
  ~IKyObjFactory() = default;
};

typedef HRESULT (*KyObjCreator)(IKyObject** object);

// Registration flags of our own: an id registered with kKyClassRetired is the id of an older class
// whose objects the current factory reads (they get onNotify(0x4000, "OldClass") before onRead).
constexpr DWORD kKyClassRetired = 0x80000000u;

// The entity event code an object read under a retired class id gets before its reader runs. The
// values are two texts: values[0] is L"OldClass", values[1] the old class name (both const
// wchar_t*, valid during the call).
constexpr int32_t kKyNotifyOldClass = 0x4000;
// Sent to a new object after addToDocument.
constexpr int32_t kKyNotifyCreated = 256;

// Current operation bits (getCurrentCmdMode).
constexpr DWORD kKyCmdMode_NoCompanions = 0x8;
constexpr DWORD kKyCmdMode_Affected = 0x20C0;
constexpr DWORD kKyCmdMode_NoDependentUpdates = 0x100;
constexpr DWORD kKyCmdMode_Command = 0x200;
// What the current operation is (all three are within kKyCmdMode_Affected): undo or redo putting
// objects back, a transform of the operation's objects (move, rotate, mirror, scale, grip drag),
// a group copy.
constexpr DWORD kKyCmdMode_UndoRedo = 0x40;
constexpr DWORD kKyCmdMode_Transform = 0x80;
constexpr DWORD kKyCmdMode_GroupCopy = 0x2000;

// Sent to each copy the host's copy made, after its links were rewritten. The values are two texts:
// values[0] is L"oldobjectid", values[1] the source's work id in braces (both const wchar_t*, valid
// during the call).
constexpr int32_t kKyNotifyCopied = 2048;

// The object filter of getObjectsByFilter (aka KyObjectFilter). Defaults are the platform's.
struct SelectOptions {
  // Recorded only: the manager answers nothing further by it.
  int32_t m_mode = 32;
  // Objects that answer one of these ids are kept (empty: every class).
  KyrArray<IID, const IID&> m_classes;
  bool m_switch1 = true;
  bool m_switch2 = true;
  // When valid, objects whose extents meet the box are kept (a point box: extents containing it).
  _kyrBoundBlock m_bounds;
  // Documents or spaces to search (empty: the working document).
  kyrWorkIDArray m_owners;
  // Layers to keep (empty: every layer).
  KyrStringArray m_texts;
  int64_t m_value = 0;
  // Objects that answer one of these ids are left out.
  KyrArray<IID, const IID&> m_excludeClasses;
};
typedef SelectOptions KyObjectFilter;

// One class registration as listClasses reports it.
struct KyClassInfo {
  GUID classId{};
  std::wstring displayName, className;
  int32_t image = -1;
  DWORD flags = 0;
};

struct IKyObjectsManager {
  // ---- class registry ----
  virtual HRESULT registerClass(REFIID /*iid*/, IKyObjFactory* /*factory*/) { return E_NOTIMPL; }
  // image -1 for none; className is the class's own name (reported to readers of retired ids);
  // flags may carry kKyClassRetired; module is the token the registration is withdrawn by.
  virtual HRESULT registerClass(REFIID /*iid*/, KyObjCreator /*creator*/, const wchar_t* /*displayName*/, int32_t /*image*/ = -1,
                                const wchar_t* /*className*/ = nullptr, DWORD /*flags*/ = 0, const void* /*module*/ = nullptr) {
    return E_NOTIMPL;
  }
  virtual HRESULT unregisterClass(REFIID /*iid*/) { return E_NOTIMPL; }
  // A new object of the class with the caller owning its reference; null (E_NOINTERFACE) for a class
  // that nobody registered. The flag of the second form has no default so that createObject(id, 0)
  // names the first.
  virtual IKyObject* createObject(REFIID /*classId*/, DWORD /*flag*/ = 0) { return nullptr; }
  virtual HRESULT createObject(REFIID /*classId*/, IKyObject** object, DWORD /*flag*/) {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  // ---- objects ----
  // Registers an object outside documents (previews, parts made before the documents exist).
  virtual HRESULT addObject(IKyObject* /*object*/) { return E_NOTIMPL; }
  // The object with a new reference, or null.
  virtual IKyObject* getObject(const kyrWorkID& /*id*/) { return nullptr; }
  virtual HRESULT getObject(const kyrWorkID& /*id*/, IKyObject** object, DWORD /*flag*/ = 0) {
    if (object) *object = nullptr;
    return E_NOTIMPL;
  }
  // Null document: the working one. Negative on failure.
  virtual HRESULT addToDocument(IKyObject* /*object*/, IKyDocument* /*doc*/ = nullptr) { return E_NOTIMPL; }
  // The update pass: onUpdate and reactors of changed objects, then the sinks, then the marks are
  // cleared; repeated while something is left, at most 50 rounds.
  virtual HRESULT updateAll() { return E_NOTIMPL; }
  virtual HRESULT ask(int32_t /*code*/, ...) { return E_NOTIMPL; }
  virtual HRESULT getObjectsByFilter(kyrWorkIDArray& ids, const SelectOptions& /*options*/) {
    ids.RemoveAll();
    return E_NOTIMPL;
  }
  virtual DWORD getCurrentCmdMode() { return 0; }
  virtual void _noop12(INT_PTR /*unused*/) {}
  virtual void _noop13(INT_PTR /*unused*/) {}
  virtual kyrWorkID getObjectIDByGUID(const GUID& /*guid*/, IKyDocument* /*doc*/ = nullptr) { return kyrWorkID(); }
  virtual HRESULT _op15(KyrStringW /*text*/) { return E_NOTIMPL; }
  // Copies the objects into their documents; oldToNew pairs the source ids with the copies' ids
  // (every id inside the copies' streams is rewritten through it).
  virtual HRESULT copyObjectsGroup2(kyrWorkIDArray& copies, const kyrWorkIDArray& /*sources*/, bool /*flag*/,
                                    KyrArray<kyrWorkID, const kyrWorkID&>* /*oldToNewPairs*/ = nullptr) {
    copies.RemoveAll();
    return E_NOTIMPL;
  }

  // ---- the others ----
  // Erases the object with this id from its document.
  virtual HRESULT eraseObject(const kyrWorkID& id) = 0;
  virtual HRESULT eraseObject(IKyObject* object) { return object ? eraseObject(object->ID()) : E_POINTER; }
  // Takes an object out of the manager without erasing it (the counterpart of addObject).
  virtual HRESULT removeObject(IKyObject* /*object*/) { return E_NOTIMPL; }
  // Interactive selection answered by the host script: 0 chosen, S_FALSE nothing qualifying,
  // negative cancelled. classFilter null takes every class.
  virtual HRESULT selectObjects(kyrWorkIDArray& ids, int32_t /*single*/, const wchar_t* /*prompt*/, const IID* /*classFilter*/ = nullptr,
                                KyGePoint3d* /*pickPoint*/ = nullptr, KyPickResult* /*entry*/ = nullptr) {
    ids.RemoveAll();
    return E_NOTIMPL;
  }
  virtual HRESULT getPickFirstSelection(kyrWorkIDArray& ids) {
    ids.RemoveAll();
    return E_NOTIMPL;
  }
  virtual HRESULT getSelection(kyrWorkIDArray& ids) {
    ids.RemoveAll();
    return E_NOTIMPL;
  }
  virtual HRESULT setSelection(const kyrWorkIDArray& /*ids*/) { return E_NOTIMPL; }
  virtual HRESULT highlightObject(const kyrWorkID& /*id*/, DWORD /*colour*/ = 0) { return E_NOTIMPL; }
  virtual HRESULT unhighlightObject(const kyrWorkID& /*id*/) { return E_NOTIMPL; }
  virtual HRESULT unhighlightAll() { return E_NOTIMPL; }
  virtual bool isHighlighted(const kyrWorkID& /*id*/) { return false; }
  // 0 hidden, 0.01 marked, 1 normal.
  virtual HRESULT setDisplay(const kyrWorkID& /*id*/, double /*factor*/) { return E_NOTIMPL; }
  virtual HRESULT zoomTo(const kyrWorkIDArray& /*ids*/, double /*factor*/) { return E_NOTIMPL; }
  // Class test without handing the object out.
  virtual bool isKindOf(const kyrWorkID& /*id*/, REFIID /*iid*/) { return false; }
  virtual KyrStringW getClassDisplayName(REFIID /*iid*/) { return KyrStringW(); }
  // The class registered under this class name or display name (any letter case; retired ids are
  // passed over); E_INVALIDARG when none is.
  virtual HRESULT getClassIdByName(const wchar_t* /*name*/, IID& /*classId*/) { return E_NOTIMPL; }
  // The last caption given for a key wins.
  virtual HRESULT registerPropertyCaption(const wchar_t* /*key*/, const wchar_t* /*caption*/) { return E_NOTIMPL; }
  virtual KyrStringW getPropertyCaption(const wchar_t* /*key*/) { return KyrStringW(); }
  virtual bool isDirectChangeAllowed() { return true; }
  // Counts every change of every object.
  virtual int64_t getChangeStamp() { return 0; }
  virtual HRESULT getOperationObjects(kyrWorkIDArray& ids) {
    ids.RemoveAll();
    return E_NOTIMPL;
  }
  // The objects the running operation works on; empty when it names none (then the selection).
  virtual HRESULT setOperationObjects(const kyrWorkIDArray& /*ids*/) { return E_NOTIMPL; }
  // True while a transform runs on an object of the operation.
  virtual bool isInCurrentTransform(const kyrWorkID& /*id*/) { return false; }
  virtual bool isInGroup(const kyrWorkID& /*id*/) { return false; }
  virtual void setCurrentCmdMode(DWORD /*bits*/) {}
  // Withdraws every class this module token registered.
  virtual HRESULT unregisterModule(const void* /*module*/) { return E_NOTIMPL; }
  // Shows the polylines as a temporary highlight (drawn over the drawing until removed, never
  // saved): a positive handle, 0 for nothing shown. style: 5 or 10.
  virtual INT_PTR showTemporary(const kyrPline3dList& /*plines*/, DWORD /*colour*/, int32_t /*style*/) { return 0; }
  // S_FALSE for a handle that shows nothing.
  virtual HRESULT removeTemporary(INT_PTR /*handle*/) { return E_NOTIMPL; }
  // How many temporary highlights are shown.
  virtual int32_t getTemporaryCount() { return 0; }
  // The registered classes in the order of their first registration.
  virtual std::vector<KyClassInfo> listClasses() { return {}; }

  // Names other parts of the system use.
  IKyObject* CreateObject(REFIID classId, DWORD flag = 0) { return createObject(classId, flag); }
  HRESULT EraseObject(const kyrWorkID& id) { return eraseObject(id); }
  HRESULT findObjects(kyrWorkIDArray& ids, const SelectOptions& options) { return getObjectsByFilter(ids, options); }
  kyrWorkID getObjectByGUID(const GUID& guid, IKyDocument* doc = nullptr) { return getObjectIDByGUID(guid, doc); }
  HRESULT HighlightObject(const kyrWorkID& id, DWORD colour = 0) { return highlightObject(id, colour); }

 protected:
  ~IKyObjectsManager() = default;
};

extern IKyObjectsManager* gpKyObjManager;
