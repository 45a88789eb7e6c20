// The drawing of a kyrcad session over the platform's document manager and display.
#include "HostDrawing.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cli/Host.h"
#include "editing/HostObjects.h"
#include "HostPaths.h"
#include "kyrrt/KyrFiles.h"
#include "kyrrt/KyrProfile.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyStyleManager.h"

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

// Entries drawn with a special line weight take their object's own, then its layer's; what is left
// draws with the picture's default.
void resolveWeights(IKyDbEntity& entity, kyrGeomEntArray& entries) {
  int32_t weight = entity.getLineWeight();
  if (weight == kyLineWeightByLayer && gpKyStyleManager) {
    KyrStringW layerName;
    entity.getLayer(layerName);
    IKyLayer* layer = gpKyStyleManager->getLayer(layerName.c_str());
    weight = layer ? layer->getLineWeight() : weight;
  }
  if (weight <= 0) return;
  for (KyrEntityGeometry& e : entries)
    if (e.lineWeight() <= 0) e.setLineWeight(weight);
}

// What every object draws, object by object in the order the objects were added; only those meeting
// the picture's window when it has one. The entries stay where each object drew them: a picture of
// many objects copies none.
std::vector<kyrGeomEntArray> drawnEntries(const KyrSvgOptions& picture) {
  const bool window = !picture.window[0].isEqualTo(picture.window[1]);
  const kyrWorkIDArray ids = window ? hostObjectsInBox(picture.window[0], picture.window[1], false) : hostAllObjects();
  std::vector<kyrGeomEntArray> groups;
  // Growing would copy the arrays, not move them.
  groups.reserve(size_t(ids.GetSize()));
  for (const kyrWorkID& id : ids) {
    // Plain pointers: a counted holder looks the object up among the live ones on every use.
    IKyObject* object = gpKyObjManager->getObject(id);
    if (!object) continue;
    void* part = nullptr;
    const HRESULT found = object->QueryInterface(IID_IKyDbEntity, &part);
    object->Release();
    if (FAILED(found) || !part) continue;
    IKyDbEntity* entity = static_cast<IKyDbEntity*>(part);
    kyrGeomEntArray& entries = groups.emplace_back();
    if (SUCCEEDED(entity->getGeometry(entries)))
      resolveWeights(*entity, entries);
    else
      groups.pop_back();
    entity->Release();
  }
  return groups;
}

// A folder of its own for a temporary file; removed with what is in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kyrcad-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

bool readFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && in.is_open();
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", std::localtime(&now));
  return text;
}
}  // namespace

HostDrawing::HostDrawing(Host& host) : m_host(host) {
  g_host = &host;
  kyrContextSetOutput(&printMessage);
  kyrContextSetDocumentProbe(&documentOpen);
  m_started = SUCCEEDED(kyrStartObjectManagers());
  if (!m_started) host.err() << "kyrcad: the platform's managers did not start\n";
  // Line weights the drawing leaves to the picture scale with its size: 1/600 of it.
  m_picture.defaultWeightPart = 1.0 / 600.0;
  registerDrawCommands(host);
  registerEditCommands(host);
  registerFileCommands(host, *this);
  registerObjectDirectives(host, this);
}

HostDrawing::~HostDrawing() {
  close();
  unregisterDrawCommands();
  unregisterEditCommands();
  unregisterFileCommands(m_host);
  Host::lines().remove(this);
  if (m_started) kyrStopObjectManagers();
  kyrContextSetDocumentProbe(nullptr);
  kyrContextSetOutput(nullptr);
  g_host = nullptr;
}

bool HostDrawing::modified() const { return m_doc && m_doc->isModified(); }

std::string HostDrawing::name() const {
  if (m_path.empty()) return "Drawing";
  const size_t slash = m_path.find_last_of('/');
  return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

HRESULT HostDrawing::createDrawing(std::string* why) {
  IKyDocument* doc = nullptr;
  if (!m_started || FAILED(gpKyDocManager->createDocument(&doc, nullptr, true)) || !doc) {
    *why = "cannot create a drawing";
    return E_FAIL;
  }
  close();
  m_doc = doc;
  m_path.clear();
  return S_OK;
}

HRESULT HostDrawing::openDrawing(const std::string& path, std::string* why) {
  if (!m_started) {
    *why = "the platform's managers did not start";
    return E_UNEXPECTED;
  }
  if (const std::string problem = hostCannotRead(path); !problem.empty()) {
    *why = hostFileError("cannot open the drawing", path, problem);
    return E_INVALIDARG;
  }
  IKyDocument* doc = nullptr;
  const HRESULT hr = gpKyDocManager->openDocument(&doc, kyrUtf8ToWide(path).c_str(), true, false);
  if (FAILED(hr) || !doc) {
    *why = hostFileError("cannot open the drawing", path, lastError());
    return FAILED(hr) ? hr : E_FAIL;
  }
  if (doc == m_doc) {
    doc->Release();  // the drawing open already
  } else {
    close();
    m_doc = doc;
  }
  m_path = path;
  return S_OK;
}

HRESULT HostDrawing::saveDrawing(const std::string& path, std::string* why) {
  const std::string target = path.empty() ? m_path : path;
  if (!m_doc) {
    *why = "no drawing is open";
    return E_UNEXPECTED;
  }
  if (target.empty()) {
    *why = "the drawing has no name yet";
    return E_INVALIDARG;
  }
  if (const std::string problem = hostCannotWrite(target); !problem.empty()) {
    *why = hostFileError("cannot save the drawing", target, problem);
    return E_INVALIDARG;
  }
  const HRESULT hr = m_doc->save(kyrUtf8ToWide(target).c_str());
  if (FAILED(hr)) {
    *why = hostFileError("cannot save the drawing", target, lastError());
    return hr;
  }
  m_path = target;
  return S_OK;
}

HRESULT HostDrawing::writePicture(const std::string& path, std::string* why) {
  if (!m_doc) {
    *why = "no drawing is open";
    return E_UNEXPECTED;
  }
  if (!hostIsPictureName(path)) {
    *why = "a picture is an SVG file, its name ends in .svg: " + path;
    return E_INVALIDARG;
  }
  if (const std::string problem = hostCannotWrite(path); !problem.empty()) {
    *why = hostFileError("cannot write the picture", path, problem);
    return E_INVALIDARG;
  }
  std::string reason;
  const HRESULT hr = kyr::writeFileAtomically(path, kyrWriteSvg(drawnEntries(m_picture), m_picture), &reason);
  if (FAILED(hr)) *why = hostFileError("cannot write the picture", path, reason);
  return hr;
}

HRESULT HostDrawing::saveCopy(const std::string& path, std::string* why) {
  if (const std::string problem = hostCannotWrite(path); !problem.empty()) {
    *why = problem;
    return E_INVALIDARG;
  }
  TempFolder folder;
  const std::string temp = folder.path() + "/copy.kyd";
  std::string bytes;
  if (folder.path().empty() || FAILED(m_doc->save(kyrUtf8ToWide(temp).c_str())) || !readFile(temp, &bytes)) {
    *why = lastError().empty() ? "cannot write a temporary copy" : lastError();
    return E_FAIL;
  }
  return kyr::writeFileAtomically(path, bytes, why);
}

int HostDrawing::create() {
  std::string why;
  if (SUCCEEDED(createDrawing(&why))) return kExitOk;
  m_host.err() << "kyrcad: " << why << "\n";
  return kExitCannotRead;
}

int HostDrawing::open(const std::string& path) {
  std::string why;
  if (SUCCEEDED(openDrawing(path, &why))) return kExitOk;
  m_host.err() << "kyrcad: " << why << "\n";
  return kExitCannotRead;
}

int HostDrawing::save(const std::string& path) {
  std::string why;
  if (FAILED(saveDrawing(path, &why))) {
    m_host.err() << "kyrcad: " << why << "\n";
    return kExitCannotRead;
  }
  m_host.note("Saved " + m_path);
  return kExitOk;
}

int HostDrawing::writeSvg(const std::string& path) {
  std::string why;
  if (FAILED(writePicture(path, &why))) {
    m_host.err() << "kyrcad: " << why << "\n";
    return kExitCannotRead;
  }
  m_host.note("Wrote " + path);
  return kExitOk;
}

int HostDrawing::keepPartial(const std::string& save, const std::string& svg) {
  if (!m_doc) return kExitScriptFailed;
  std::string why;
  if (!svg.empty()) {
    const std::string target = hostMarkedName(svg, "partial");
    if (SUCCEEDED(writePicture(target, &why))) m_host.err() << "kyrcad: the picture before the failed command is " << target << "\n";
    else m_host.err() << "kyrcad: " << why << "\n";
  }
  if (!save.empty()) {
    const std::string target = hostMarkedName(save, "partial");
    if (SUCCEEDED(saveCopy(target, &why))) m_host.err() << "kyrcad: the drawing before the failed command is saved as " << target << "\n";
    else m_host.err() << "kyrcad: " << hostFileError("cannot save the drawing", target, why) << "\n";
  }
  return kExitScriptFailed;
}

void HostDrawing::keepRecovery() {
  if (!modified()) return;
  std::string why;
  if (!m_path.empty()) {
    const std::string beside = hostMarkedName(m_path, "recover");
    if (SUCCEEDED(saveCopy(beside, &why))) {
      m_host.err() << "kyrcad: the unsaved changes of " << name() << " are kept in " << beside << "\n";
      return;
    }
  }
  // The settings folder is made on demand, as the settings writers do.
  const std::string folder = kyr::settingsFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string kept = folder + "/" + hostMarkedName(m_path.empty() ? "Drawing.kyd" : name(), timeStamp() + ".recover");
  if (SUCCEEDED(saveCopy(kept, &why)))
    m_host.err() << "kyrcad: the unsaved changes of " << name() << " are kept in " << kept << "\n";
  else
    m_host.err() << "kyrcad: the unsaved changes of " << name() << " could not be kept: " << why << "\n";
}

void HostDrawing::close() {
  if (!m_doc) return;
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  m_path.clear();
}
