// The platform's managers and the drawing of a kyrcad session: create, open, save, close, draw into
// SVG, and the copies kept when a run fails or a session ends with changes unsaved.
// Drawing files are SQLite databases; kyrcad names them "*.kyd".
#pragma once

#include <string>

#include "kytyp/kyrSvg.h"

class Host;
struct IKyDocument;

class HostDrawing {
 public:
  // Starts the objects and document managers and registers the host's drawing and file commands.
  explicit HostDrawing(Host& host);
  // Closes the drawing and stops the managers.
  ~HostDrawing();
  HostDrawing(const HostDrawing&) = delete;
  HostDrawing& operator=(const HostDrawing&) = delete;

  // Each answers S_OK, or a failure with the reason for the user in *why. A drawing opened or created
  // replaces the one open (whose changes the caller has dealt with).
  HRESULT createDrawing(std::string* why);
  HRESULT openDrawing(const std::string& path, std::string* why);
  // Empty path: the drawing's own name.
  HRESULT saveDrawing(const std::string& path, std::string* why);
  HRESULT writePicture(const std::string& path, std::string* why);

  // The same for the command line's options: an exit code of kyrcad, the error printed as
  // "kyrcad: ...", and a note of what was written.
  int create();
  int open(const std::string& path);
  int save(const std::string& path);
  int writeSvg(const std::string& path);
  // Closes the drawing (before the modules go).
  void close();

  // The drawing as the failed command found it, saved beside the targets under marked names
  // (NAME.partial.kyd, NAME.partial.svg); either target may be empty. Exit code and messages as above.
  int keepPartial(const std::string& save, const std::string& svg);
  // Changes nobody saved, kept in a recovery file beside the drawing (in the settings folder for one
  // never saved); says where on the error stream. The session ends after it.
  void keepRecovery();

  bool isOpen() const { return m_doc != nullptr; }
  bool modified() const;
  // The file the drawing was opened from or last saved to; empty for a new one.
  const std::string& path() const { return m_path; }
  // "plan.kyd", or "Drawing" for a new one.
  std::string name() const;
  // Size, background, default line weight and window of the pictures.
  KyrSvgOptions& pictureOptions() { return m_picture; }

 private:
  // Saves a copy at path through one atomic write; the document is left naming a temporary file, so
  // this serves only where the session ends.
  HRESULT saveCopy(const std::string& path, std::string* why);

  Host& m_host;
  IKyDocument* m_doc = nullptr;
  std::string m_path;
  bool m_started = false;
  KyrSvgOptions m_picture;
};

// The host CAD program's own drawing commands (LINE, PLINE, CIRCLE, ARC, TEXT, DIMALIGNED,
// DIMANGULAR), registered with the platform context and described to the host.
void registerDrawCommands(Host& host);
void unregisterDrawCommands();
// Its editing commands (MOVE, COPY, ROTATE, MIRROR, SCALE, ERASE, U, UNDO, REDO).
void registerEditCommands(Host& host);
void unregisterEditCommands();
// Its file commands (OPEN, SAVE, SAVEAS, NEW, CLOSE, SVGOUT) and the question QUIT asks.
void registerFileCommands(Host& host, HostDrawing& drawing);
void unregisterFileCommands(Host& host);
// The script lines that reach into objects: selection, grips, menus, edit, properties, creation; added
// to the host's table of lines with the owner that takes them away again (Host::lines().remove(owner)).
void registerObjectDirectives(Host& host, const void* owner);
// The floor-plan parameter lines (registered with the object lines).
void registerPlanDirectives(Host& host, const void* owner);
