// The project database: projects bound to documents, trees of typed nodes with typed properties,
// links, groups, insertions of nodes into documents, transactions, undo and redo, the clipboard.
//
// A project is one SQLite file; every outermost transaction (an object transaction, an undo group,
// or the changes made between two commit points) is one SQLite transaction and one undo step.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/KYRVariant.h"

struct IKyDocument;
struct IKyPrjProject;
struct IKyPrjNode;
struct IKyPrjNodeGroup;
struct IKyInsertionNode;
struct IKyObjNode;
struct IKyPrjObjectGroup;
struct IKyPrjGroupMember;

inline constexpr IID IID_IKyPrjProject = KYR_GUID("00000001-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPrjNode = KYR_GUID("00000002-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyInsertionNode = KYR_GUID("00000003-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPrjInsertion = IID_IKyInsertionNode;
inline constexpr IID IID_IKyObjNode = KYR_GUID("00000004-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyObjectAdapter = KYR_GUID("00000005-0024-AAAA-AAAA-050B00000000");
// Our own identifiers for the interfaces that have none given.
inline constexpr IID IID_IKyPrjNodeGroup = KYR_GUID("00000010-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPrjObjectGroup = KYR_GUID("00000011-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPrjGroupMember = KYR_GUID("00000012-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyPrjTransaction = KYR_GUID("00000013-0024-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyUndoRedoService = KYR_GUID("00000014-0024-AAAA-AAAA-050B00000000");

// Property kinds (scopes): a property exists per (name, kind); kyPropsObject is the database
// objects' own kind (IKyDbObject.h).
enum : DWORD {
  kyPropsProjectData = 0x40000,
  kyPropsProject = kyPropsProjectData,
  kyPropsLayoutData = 0x80000,
};

// Opening a file that is no project: another program's database, a drawing, no database at all.
#define KYR_E_NOT_A_PROJECT MAKE_HRESULT_CODE(0x8004BA21u)
// Opening a project file that lacks one of its tables or its format record.
#define KYR_E_DAMAGED_PROJECT MAKE_HRESULT_CODE(0x8004BA22u)

// openProject modes: 0x10000 may open or create, 0x20000 unbinds the document first.
enum : DWORD {
  kyPrjOpenBound = 0,
  kyPrjOpenOrCreate = 0x10001,
  kyPrjOpenExisting = 0x10004,
  kyPrjCreateNew = 0x10008,
  kyPrjTemporary = 0x10,
  kyPrjMayOpen = 0x10000,
  kyPrjUnbindFirst = 0x20000,
};

// Drop effects of a drag of nodes.
enum : DWORD { kyDropNone = 0, kyDropCopy = 1, kyDropMove = 2, kyDropLink = 4 };
// Sources of getNodesFromClipboard.
enum : DWORD { kyPrjFromClipboard = 0, kyPrjFromDrag = 1 };

typedef KyrArray<MObjPtr<IKyPrjNode>, const MObjPtr<IKyPrjNode>&> KyPrjNodeArray;
typedef KyrArray<MObjPtr<IKyPrjNodeGroup>, const MObjPtr<IKyPrjNodeGroup>&> KyPrjGroupArray;
typedef KyrArray<MObjPtr<IKyInsertionNode>, const MObjPtr<IKyInsertionNode>&> KyPrjInsertionArray;
typedef KyrArray<MObjPtr<IKyObjNode>, const MObjPtr<IKyObjNode>&> KyPrjObjNodeArray;
typedef KyrArray<MObjPtr<IKyPrjGroupMember>, const MObjPtr<IKyPrjGroupMember>&> KyPrjMemberArray;

// A node: type, properties, children, links, groups, insertions. A node of an erased subtree
// answers E_FAIL (or empty) to everything.
struct IKyPrjNode : IKyObject {
  // ---- identity ----
  // The "node-type" property.
  virtual KyrStringW getType() = 0;
  virtual HRESULT getName(KyrStringW& name) = 0;
  virtual HRESULT setName(const wchar_t* name) = 0;
  // S_FALSE and null when the node is detached (temporary, pasted, erased).
  virtual HRESULT getProject(IKyPrjProject** project) = 0;

  // ---- tree ----
  // S_FALSE and null for a root node.
  virtual HRESULT getParent(IKyPrjNode** parent) = 0;
  // Direct children of a type (null: all), in tree order.
  virtual HRESULT getChilds(KyPrjNodeArray& nodes, const wchar_t* type = nullptr) = 0;
  virtual HRESULT getChild(IKyPrjNode** node, const wchar_t* type, bool create) = 0;
  virtual HRESULT createChild(IKyPrjNode** node, const wchar_t* type) = 0;
  // copy false moves node with its subtree here; true hangs a copy (new ids) here.
  virtual HRESULT addChild(IKyPrjNode* node, bool copy = false, DWORD reserved = 0) = 0;
  // Nodes matching the query in tree order: the whole subtree when deep, else the direct
  // children. E_INVALIDARG, and nothing, for a malformed query.
  virtual HRESULT selectChilds(KyPrjNodeArray& nodes, const wchar_t* query, bool deep) = 0;
  // The first match; S_FALSE and null when nothing matches.
  virtual HRESULT selectChild(IKyPrjNode** node, const wchar_t* query, bool deep) = 0;
  // Removes the node with its subtree; full also erases the drawing objects bound under it.
  virtual HRESULT erase(bool full) = 0;

  // ---- properties ----
  virtual HRESULT getPropertyNames(KyrStringArray& names, DWORD kind) = 0;
  // E_INVALIDARG (negative) when the node lacks the property under that kind.
  virtual HRESULT getProperty(const wchar_t* name, DWORD kind, KYRVariant& value) = 0;
  // Creates or overwrites keeping the value's type; the empty value removes.
  virtual HRESULT setProperty(const wchar_t* name, DWORD kind, const KYRVariant& value) = 0;

  // ---- links ----
  // Null removes the link.
  virtual HRESULT setAsLink(IKyPrjNode* target) = 0;
  // S_FALSE and null when not a link or the target is gone.
  virtual HRESULT getLinkTarget(IKyPrjNode** target) = 0;
  // Link nodes of a type (null: any) pointing here.
  virtual HRESULT getLinked(KyPrjNodeArray& links, const wchar_t* type = nullptr) = 0;

  // ---- node groups ----
  virtual HRESULT getGroups(KyPrjGroupArray& groups, bool reserved, const wchar_t* name) = 0;
  virtual HRESULT createGroup(IKyPrjNodeGroup** group, const wchar_t* name) = 0;
  // Groups of that name owned by other nodes that hold this node.
  virtual HRESULT groupedBy(KyPrjGroupArray& groups, const wchar_t* name) = 0;
  // A child node of the type that answers IKyPrjObjectGroup.
  virtual HRESULT createObjectGroup(IKyPrjObjectGroup** group, DWORD reserved, const wchar_t* type) = 0;

  // ---- insertions ----
  virtual HRESULT getInsertions(KyPrjInsertionArray& insertions, bool reserved = false, DWORD reserved2 = 0) = 0;
  virtual bool hasInsertions(bool withObjects = true) = 0;
  virtual HRESULT createInsertion(IKyInsertionNode** insertion, DWORD reserved, const wchar_t* name) = 0;

  // ---- adapter ----
  // On a root node: the class of the object adapter of the tree.
  virtual HRESULT setObjectAdapter(REFCLSID adapter) = 0;

  // Names other parts of the system use.
  HRESULT createNode(IKyPrjNode** node, const wchar_t* type) { return createChild(node, type); }
  HRESULT setLinkTarget(IKyPrjNode* target) { return setAsLink(target); }
};

// A named group of nodes owned by a node.
struct IKyPrjNodeGroup : IKyObject {
  virtual HRESULT getOwner(IKyPrjNode** owner) = 0;
  virtual KyrStringW getName() = 0;
  virtual HRESULT getGroup(KyPrjNodeArray& members) = 0;
  // S_FALSE when already a member / not a member.
  virtual HRESULT add(IKyPrjNode* node) = 0;
  virtual HRESULT remove(IKyPrjNode* node) = 0;
};

// The insertion of a project node into a document: binds drawing objects through object nodes.
struct IKyInsertionNode : IKyPrjNode {
  virtual GUID getDocumentID() = 0;
  // The open document of the insertion (null when it is not open or no documents exist).
  virtual HRESULT getDocument(IKyDocument** doc) = 0;
  virtual HRESULT moveToDocument(const GUID& doc) = 0;
  virtual HRESULT getObjectIDs(kyrWorkIDArray& ids) = 0;
  // Binds a drawing object (by its ID()); S_FALSE when already bound.
  virtual HRESULT attachObject(IKyObject* object, DWORD reserved = 0, DWORD reserved2 = 0) = 0;
  virtual HRESULT attachObjectID(const kyrWorkID& id, IKyObjNode** node = nullptr) = 0;
  virtual HRESULT detachObject(const kyrWorkID& id) = 0;
  virtual HRESULT getObjNodes(KyPrjObjNodeArray& nodes) = 0;
  virtual HRESULT getObjNode(const kyrWorkID& objectId, IKyObjNode** node) = 0;
  virtual KyGePoint3d getOrigin() = 0;
  virtual KyGeVector3d getDirection() = 0;
  virtual HRESULT setOrigin(const KyGePoint3d& origin) = 0;
  virtual HRESULT setDirection(const KyGeVector3d& direction) = 0;
};
typedef IKyInsertionNode IKyPrjInsertion;

// The project-side node of one drawing object.
struct IKyObjNode : IKyPrjNode {
  enum { kKyPropMode_Get = 1 };
  enum { kKyPropComputed = 2 };
  virtual kyrWorkID getObjectID() = 0;
  virtual HRESULT getInsertion(IKyInsertionNode** insertion) = 0;
  // (name, kKyPropMode_Get, kKyPropComputed): the adapter refreshes the node before it is read.
  virtual HRESULT setPropertyMode(const wchar_t* name, DWORD what, DWORD mode) = 0;
  // The adapter writes the node to its object at the next project update.
  virtual HRESULT scheduleUpdateNode() = 0;
  // The adapter writes the node to its object now.
  virtual HRESULT update() = 0;
  // Marks the node changed inside the current transaction (counts as touched for undo).
  virtual HRESULT setModified() = 0;
};

// One (role, drawing object) of an object group.
struct KyPrjMemberRec {
  int32_t role = 0;
  kyrWorkID object;
};
typedef KyrArray<KyPrjMemberRec, const KyPrjMemberRec&> KyPrjMemberRecArray;

struct IKyPrjGroupMember : IKyPrjNode {
  virtual int32_t getRole() = 0;
  virtual kyrWorkID getMemberObjectID() = 0;
  // The drawing object through the document site; null when it cannot be reached.
  virtual HRESULT getMemberObject(IKyObject** object) = 0;
  // Records a property as changed without changing it (touched for undo and update).
  virtual HRESULT markProperty(const wchar_t* name, DWORD what, DWORD reserved) = 0;
};

// A child node that keeps role-numbered drawing-object references.
struct IKyPrjObjectGroup : IKyPrjNode {
  // Replaces the whole list.
  virtual HRESULT setMembers(const KyPrjMemberRecArray& members, const wchar_t* name) = 0;
  virtual HRESULT getMembers(KyPrjMemberArray& members) = 0;
};

// Module callback keeping nodes and drawing objects in step. Defaults: E_NOTIMPL, op 11 false.
struct IKyObjectAdapter : IKyObject {
  virtual HRESULT reserved0() { return E_NOTIMPL; }
  virtual HRESULT UpdateObject(IKyPrjNode* /*node*/, IKyObject* /*object*/) { return E_NOTIMPL; }
  virtual HRESULT UpdateNode(IKyPrjNode* /*node*/, IKyObject* /*object*/, bool /*flag*/) { return E_NOTIMPL; }
  virtual HRESULT InsertNodeObject(IKyPrjNode* /*node*/, IKyObject* /*settings*/) { return E_NOTIMPL; }
  virtual HRESULT reserved4() { return E_NOTIMPL; }
  virtual HRESULT reserved5() { return E_NOTIMPL; }
  virtual HRESULT RootNodeAdded(IKyDocument* /*doc*/, IKyPrjProject* /*project*/, DWORD /*value*/, IKyPrjNode* /*node*/) {
    return E_NOTIMPL;
  }
  virtual HRESULT ObjectCopied(IKyObject* /*copy*/, IKyObject* /*context*/) { return E_NOTIMPL; }
  // Called twice around an erasure: begin true before, false after.
  virtual HRESULT NodeErase(IKyPrjNode* /*node*/, DWORD /*value*/, bool /*begin*/) { return E_NOTIMPL; }
  virtual HRESULT NodeUnerase(IKyPrjNode* /*node*/) { return E_NOTIMPL; }
  virtual HRESULT reserved10() { return E_NOTIMPL; }
  virtual bool query11() { return false; }
};

// Per-project reactor of a module; not counted, removed by its owner.
struct IKyProjectReactor {
  virtual void OnProjectUpdated(IKyPrjProject* /*project*/) {}
  // Every node id an undo or redo touched, erased ones included.
  virtual void OnAfterUndoRedo(IKyPrjProject* /*project*/, const kyrWorkIDArray& /*ids*/) {}
  virtual void RewriteAllNodes(IKyPrjProject* /*project*/) {}

 protected:
  ~IKyProjectReactor() = default;
};

// Manager-level reactor: a document's project was bound, replaced or closed.
struct IKyProjectsReactor {
  virtual void OnProjectChanged(IKyDocument* /*doc*/, IKyPrjProject* /*oldProject*/, IKyPrjProject* /*newProject*/) {}

 protected:
  ~IKyProjectsReactor() = default;
};

// Object transaction: begun on an object node; released, it ends (the outermost one commits).
struct IKyPrjTransaction : IKyObject {
  virtual HRESULT begin(const kyrWorkID& objNodeId) = 0;
  virtual kyrWorkID getObjNodeID() = 0;
};

// Undo and redo of whole transactions.
struct IKyUndoRedoService : IKyObject {
  // One undo step until the returned group is released.
  virtual HRESULT BeginGroup(IKyObject** group) = 0;
  // S_FALSE when there is nothing to undo; E_UNEXPECTED inside a transaction.
  virtual HRESULT Undo() = 0;
  virtual bool CanUndo() = 0;
  virtual HRESULT Redo() = 0;
  virtual bool CanRedo() = 0;
};

struct IKyPrjProject : IKyObject {
  virtual HRESULT onDocumentRemoved(DWORD a, DWORD b) = 0;
  virtual HRESULT getRootNode(IKyPrjNode** node, const wchar_t* type, bool create) = 0;
  virtual HRESULT findRootNode(IKyPrjNode** node, const wchar_t* type) = 0;
  virtual HRESULT getName(KyrStringW& name) = 0;
  // S_FALSE and null when the id is no node of the project.
  virtual HRESULT getNode(const kyrWorkID& id, IKyPrjNode** node) = 0;
  // Adopts a node tree as a new root (its subtree is copied with its ids when it comes from
  // another project).
  virtual HRESULT addChild(IKyPrjNode* node) = 0;
  // Drops uncommitted changes and reads the nodes again from the file.
  virtual HRESULT reloadNodes() = 0;
  virtual HRESULT getTopNode(IKyPrjNode** node, const wchar_t* type) = 0;
  virtual HRESULT getActiveNode(IKyPrjNode** node, const wchar_t* type) = 0;
  virtual HRESULT activateNode(IKyPrjNode* node) = 0;
  virtual HRESULT addReactor(IKyProjectReactor* reactor) = 0;
  virtual HRESULT removeReactor(IKyProjectReactor* reactor) = 0;
  virtual HRESULT newTransaction(IKyPrjTransaction** transaction) = 0;
  virtual HRESULT getUndoRedoService(IKyUndoRedoService** service) = 0;
  // Commits, runs the scheduled node-to-object updates, then OnProjectUpdated on every reactor.
  virtual HRESULT update(IKyDocument* doc, bool a, bool b, bool c) = 0;
  // Commits the pending changes.
  virtual HRESULT save(void* ownerWindow) = 0;
  virtual HRESULT getDrawingPath(KyrStringW& path) = 0;
  // The node-tree XML form of every root.
  virtual HRESULT writeXml(const wchar_t* path) = 0;
  virtual HRESULT removeDocument(IKyDocument* doc) = 0;
  // The project file; empty for a temporary project.
  virtual KyrStringW getPath() = 0;
  // Ends the implicit transaction of changes made outside any transaction.
  virtual HRESULT commit() = 0;

  HRESULT getProjectName(KyrStringW& name) { return getName(name); }
};

// What the manager needs of the documents: reaching drawing objects by id, erasing them.
struct IKyPrjDocumentSite {
  virtual HRESULT getObject(const GUID& doc, const kyrWorkID& id, IKyObject** object) = 0;
  virtual HRESULT eraseObject(const GUID& doc, const kyrWorkID& id) = 0;
  // A counted reference to the open document; null when it is not open.
  virtual IKyDocument* findDocument(const GUID& doc) = 0;
  virtual HRESULT getDocumentPath(const GUID& doc, KyrStringW& path) = 0;

 protected:
  ~IKyPrjDocumentSite() = default;
};

typedef HRESULT (*KyPrjAdapterFactory)(IKyObjectAdapter** adapter);

struct IKyPrjManager {
  virtual HRESULT openProject(IKyPrjProject** project, IKyDocument* doc, DWORD mode, const wchar_t* rootType,
                              const wchar_t* path, void* ownerWindow) = 0;
  virtual HRESULT getRecentProjects(KyrStringArray& paths) = 0;
  // The project window is not part of this platform build: E_NOTIMPL.
  virtual HRESULT getProjectControl(IKyObject** control) = 0;
  virtual HRESULT getTempNode(IKyPrjNode** node, const wchar_t* type) = 0;
  // No effect: stores copies. With an effect: a drag whose achieved effect is written back.
  virtual HRESULT storeNodesToClipboard(const KyPrjNodeArray& nodes, DWORD* effect) = 0;
  // Detached copies of the stored nodes in order; S_FALSE when nothing is stored.
  virtual HRESULT getNodesFromClipboard(KyPrjNodeArray& nodes, DWORD source = kyPrjFromClipboard, DWORD flags = 0) = 0;
  virtual HRESULT addProjectsReactor(IKyProjectsReactor* reactor) = 0;
  virtual HRESULT removeProjectsReactor(IKyProjectsReactor* reactor) = 0;

  // ---- our additions ----
  virtual HRESULT registerAdapter(REFCLSID adapter, KyPrjAdapterFactory factory) = 0;
  // The answer a headless drop gives (kyDropNone: nothing dropped).
  virtual void setDropAnswer(DWORD effect) = 0;
  virtual void setDocumentSite(IKyPrjDocumentSite* site) = 0;
  virtual IKyPrjDocumentSite* getDocumentSite() = 0;
  // The document closed: its project is unbound (and closed when no other document holds it).
  virtual HRESULT onDocumentClosed(IKyDocument* doc) = 0;
  // Commits and closes every project.
  virtual HRESULT closeAll() = 0;

  HRESULT getClipboardNodes(KyPrjNodeArray& nodes) { return getNodesFromClipboard(nodes); }

 protected:
  ~IKyPrjManager() = default;
};

extern IKyPrjManager* gpKyPrjManager;
