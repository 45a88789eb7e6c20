// The drawing of a kyrcad run over the platform's document manager and display.
#include "HostDrawing.h"

#include "cli/Host.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/kyrSvg.h"

namespace {
Host* g_host = nullptr;  // where the context's messages go

void printMessage(const wchar_t* text, int kind) {
  if (!g_host) return;
  const std::string line = kyrWideToUtf8(text ? text : L"");
  if (kind == kyMsgError) g_host->err() << line << '\n' << std::flush;
  else g_host->print(line);
}

bool documentOpen() { return gpKyDocManager && gpKyDocManager->getActiveDoc(); }

std::string lastError() { return gpKyDocManager ? kyrWideToUtf8(gpKyDocManager->getLastError().str()) : std::string(); }
}  // namespace

HostDrawing::HostDrawing(Host& host) : m_host(host) {
  g_host = &host;
  kyrContextSetOutput(&printMessage);
  kyrContextSetDocumentProbe(&documentOpen);
  m_started = SUCCEEDED(kyrStartObjectManagers());
  if (!m_started) host.err() << "kyrcad: the platform's managers did not start\n";
  registerDrawCommands();
  registerEditCommands(host);
  registerObjectDirectives(host, this);
}

HostDrawing::~HostDrawing() {
  close();
  unregisterDrawCommands();
  unregisterEditCommands();
  Host::lines().remove(this);
  if (m_started) kyrStopObjectManagers();
  kyrContextSetDocumentProbe(nullptr);
  kyrContextSetOutput(nullptr);
  g_host = nullptr;
}

int HostDrawing::create() {
  if (!m_started || FAILED(gpKyDocManager->createDocument(&m_doc, nullptr, true))) {
    m_host.err() << "kyrcad: cannot create a drawing\n";
    return kExitCannotRead;
  }
  return kExitOk;
}

int HostDrawing::open(const std::string& path) {
  if (!m_started) return kExitCannotRead;
  const HRESULT hr = gpKyDocManager->openDocument(&m_doc, kyrUtf8ToWide(path).c_str(), true, false);
  if (FAILED(hr) || !m_doc) {
    const std::string why = lastError();
    m_host.err() << "kyrcad: cannot open the drawing " << path << (why.empty() ? "" : ": " + why) << "\n";
    return kExitCannotRead;
  }
  if (const int unreadable = m_doc->getUnreadableCount())
    m_host.err() << "kyrcad: " << unreadable << " object(s) of " << path << " could not be read; they are kept as they were\n";
  return kExitOk;
}

int HostDrawing::save(const std::string& path) {
  if (!m_doc) return kExitCannotRead;
  if (FAILED(m_doc->save(kyrUtf8ToWide(path).c_str()))) {
    const std::string why = lastError();
    m_host.err() << "kyrcad: cannot save the drawing " << path << (why.empty() ? "" : ": " + why) << "\n";
    return kExitCannotRead;
  }
  m_host.print("Saved " + path);
  return kExitOk;
}

int HostDrawing::writeSvg(const std::string& path) {
  if (!m_doc) return kExitCannotRead;
  // Every entity draws itself, in the order the objects were added.
  kyrGeomEntArray all;
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
    kyrGeomEntArray entries;
    if (!entity || FAILED(entity->getGeometry(entries))) continue;
    for (const KyrEntityGeometry& e : entries) all.Add(e);
  }
  if (FAILED(kyrWriteSvgFile(path.c_str(), all))) {
    m_host.err() << "kyrcad: cannot write the picture " << path << "\n";
    return kExitCannotRead;
  }
  return kExitOk;
}

void HostDrawing::close() {
  if (!m_doc) return;
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
}
