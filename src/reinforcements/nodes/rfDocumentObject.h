// Which drawing entity a project node stands for and in which document: kept by GUID so that it
// survives the document being closed, written and read with the node's record.
#pragma once

#include "kytyp/IKyDocument.h"
#include "project/rfProject.h"

class RFDocumentObject {
 public:
  RFDocumentObject() = default;

  const GUID& GetObjectGUID() const { return m_guidObject; }
  void SetObjectGUID(const GUID& guid) { m_guidObject = guid; }
  const GUID& GetDocumentGUID() const { return m_guidDocument; }
  void SetDocumentGUID(const GUID& guid) { m_guidDocument = guid; }
  const kyrWorkID& GetDocumentID() const { return m_idDocument; }
  void SetDocumentID(const kyrWorkID& id) { m_idDocument = id; }
  bool IsChanged() const { return m_bChanged; }
  void SetChanged() { m_bChanged = true; }
  void SetChanged(bool changed) { m_bChanged = changed; }

  // Never fail: what cannot be read or written is traced and the link keeps what it has.
  void Read(IRFDataSource* source);
  void Write(IRFDataSink* sink, RFProject* project);

  // The document of the link, counted; null when it cannot be found.
  MObjPtr<IKyDocument> GetDocument(RFProject* project) const;
  HRESULT GetDocumentPath(KyrStringW& path, RFProject* project) const;
  // S_FALSE when the link's document already has that id.
  HRESULT SetDocument(const kyrWorkID& id, RFProject* project);
  // Binds the entity (null id: unbinds); an id that leads to no entity with a GUID and a document
  // leaves the link as it was.
  void SetObject(const kyrWorkID& id);
  // Whether the entity can be bound: S_OK yes, S_FALSE nothing to do, a failure no.
  HRESULT TrySetObject(const kyrWorkID& id, RFProject* project) const;

  // The open document whose GUID that is; not counted, null when none is open.
  static IKyDocument* FindDocumentByGUID(const GUID& guid);

 private:
  GUID m_guidObject{};
  GUID m_guidDocument{};
  kyrWorkID m_idDocument;
  bool m_bChanged = false;
};
