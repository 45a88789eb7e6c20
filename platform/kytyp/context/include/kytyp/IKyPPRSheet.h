// Sheets hosted in a document's window: a sheet (IKyPPRSheet) is a window with pages that the
// document's sheet host shows beside the drawing. A caller asks the document for its window host
// object, that for the host interface, and the host interface for the sheet host; it then adds its
// sheet between a begin and an end of an update. The host creates the sheet's window, tells it the
// object selected in the host (through a host object that gives items by GUID), asks it to apply
// and to lay itself out again.
//
// Headless, the sheet host records what it was asked and keeps the sheets it was given; a test or
// the script drives them through the recorded host.
#pragma once

#include <string>
#include <vector>

#include "kyrcore/KyObject.h"
#include "kytyp/IKyNotificator.h"

struct IKyDocument;

inline constexpr IID IID_IKyPPRHost = KYR_GUID("0000001B-0021-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyHostItems = KYR_GUID("001C0429-26D1-47DA-9529-2C9F0DC9B8D9");

// Operations after IKyWindow's: 6 create in host, 7 a query, 8 follow selection, 9 apply, 10 re-layout.
class IKyPPRSheet : public IKyWindow {
 public:
  virtual bool CreateInHost(KyUiWindow* hostWindow) = 0;
  virtual bool IsSheet() { return true; }
  // host: a counted reference the sheet releases.
  virtual void FollowSelection(IMObject* host, const GUID& item) = 0;
  virtual void Apply(IMObject* host) = 0;
  virtual bool Relayout() = 0;
};

// What an update of the host is about.
struct KyPPRContext {
  int32_t kind = 0;
  kyrWorkID object;
};

struct IKyPPRSheetHost {
  virtual HRESULT BeginUpdate(const KyPPRContext& context) = 0;
  // The host keeps a reference to the sheet.
  virtual HRESULT AddSheet(IKyPPRSheet* sheet, IKyPPRSheet* after, const wchar_t* title, int32_t mode) = 0;
  virtual HRESULT EndUpdate() = 0;

 protected:
  ~IKyPPRSheetHost() = default;
};

// An object that answers interfaces by id (null when it has none); the answer is not counted.
class IKyHostObject : public IMObject {
 public:
  virtual void* GetHostInterface(REFIID iid) = 0;
};

// {0000001B-0021-...}: the first operation gives the sheet host.
struct IKyPPRHost {
  virtual IKyPPRSheetHost* GetSheetHost() = 0;

 protected:
  ~IKyPPRHost() = default;
};

// An item of the host: the drawing object it stands for (counted; null when none).
class IKyHostItem : public IMObject {
 public:
  virtual IKyObject* GetDrawingObject() = 0;
};

// {001C0429-...}: the host's items by GUID (counted; null when none).
struct IKyHostItems {
  virtual IKyHostItem* GetItem(const GUID& guid) = 0;

 protected:
  ~IKyHostItems() = default;
};

// The document's window host object (counted); null without a document. It answers IKyPPRHost and
// IKyHostItems; its items are the document's objects by their GUID.
IKyHostObject* kyrGetDocumentWindowHost(IKyDocument* doc);

// ---- the recording sheet host of the stand-in ----
struct KyPPRHostCall {
  std::wstring what;  // "begin", "add", "end"
  int32_t kind = 0;   // begin: the context kind; add: the mode
  std::wstring title;
  IKyPPRSheet* sheet = nullptr;
};
// What the document's sheet host was asked, in order; the sheets it holds.
std::vector<KyPPRHostCall> kyrSheetHostCalls(IKyDocument* doc);
std::vector<IKyPPRSheet*> kyrSheetHostSheets(IKyDocument* doc);
// Lets every host drop its sheets and records (the sheets are released).
void kyrResetSheetHosts();
