// The platform's managers and the drawing of one kyrcad run: open or create, save, draw into SVG.
// Drawing files are SQLite databases; kyrcad names them "*.kyd".
#pragma once

#include <string>

class Host;
struct IKyDocument;

class HostDrawing {
 public:
  // Starts the objects and document managers and registers the host's drawing commands.
  explicit HostDrawing(Host& host);
  // Closes the drawing and stops the managers.
  ~HostDrawing();
  HostDrawing(const HostDrawing&) = delete;
  HostDrawing& operator=(const HostDrawing&) = delete;

  // Each answers an exit code of kyrcad and prints its error on the host's error stream.
  int create();
  int open(const std::string& path);
  int save(const std::string& path);
  int writeSvg(const std::string& path);
  // Closes the drawing (before the modules go).
  void close();

 private:
  Host& m_host;
  IKyDocument* m_doc = nullptr;
  bool m_started = false;
};

// The host CAD program's own drawing commands (LINE, PLINE, CIRCLE, ARC, TEXT, DIMALIGNED,
// DIMANGULAR), registered with the platform context.
void registerDrawCommands();
void unregisterDrawCommands();
// Its editing commands (MOVE, COPY, ROTATE, MIRROR, SCALE, ERASE, U, UNDO, REDO).
void registerEditCommands(Host& host);
void unregisterEditCommands();
// The script lines that reach into objects: selection, grips, menus, edit, properties, creation; added
// to the host's table of lines with the owner that takes them away again (Host::lines().remove(owner)).
void registerObjectDirectives(Host& host, const void* owner);
