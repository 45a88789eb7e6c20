// The project database's way into drawings through the platform's document and object managers:
// documents found by their GUID among the open ones, objects by work id. Whoever binds projects to
// drawings installs it (gpKyPrjManager->setDocumentSite).
#pragma once

#include "kyrnctl/IKyPrjProject.h"

class KyPrjDocManagerSite : public IKyPrjDocumentSite {
 public:
  HRESULT getObject(const GUID& doc, const kyrWorkID& id, IKyObject** object) override;
  HRESULT eraseObject(const GUID& doc, const kyrWorkID& id) override;
  IKyDocument* findDocument(const GUID& doc) override;
  HRESULT getDocumentPath(const GUID& doc, KyrStringW& path) override;

  // The one site of the process.
  static KyPrjDocManagerSite& instance();
};
