// What the project and its nodes ask of the manager.
#pragma once

#include "kyrnctl/IKyPrjProject.h"

namespace kyrprj {

class KyPrjProjectImpl;

// The adapter of a tree (made once per class); a "CM" tree without one gets the reinforcement one.
MObjPtr<IKyObjectAdapter> kyrPrjAdapter(const GUID& cls, const std::wstring& rootType);
IKyPrjDocumentSite* kyrPrjDocumentSite();
HRESULT kyrPrjDocumentPath(const GUID& doc, KyrStringW& path);
HRESULT kyrPrjUnbind(KyPrjProjectImpl* project, IKyDocument* doc);
HRESULT kyrPrjNewTransaction(KyPrjProjectImpl* project, IKyPrjTransaction** transaction);
HRESULT kyrPrjNewUndoService(KyPrjProjectImpl* project, IKyUndoRedoService** service);

}  // namespace kyrprj
