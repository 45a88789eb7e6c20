// The marks of the platform's own SQLite files (SQLite's application id in the file's header), so
// that opening one kind never takes another kind, or another program's database, for it.
#pragma once

#include <cstdint>
#include <string>

#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"

namespace kyr::sql {

// The ids spell their kind in ASCII, so a hex dump of a file's head tells what it is. Files written
// before the marks carry 0 and are recognised by their tables, then marked when next saved.
enum FileMark : int32_t {
  kMarkNone = 0,
  kMarkProject = 0x4B595052,  // "KYPR"
  kMarkDrawing = 0x4B594457,  // "KYDW"
  // A drawing whose save has not finished: a save writes it first and the drawing's mark only once
  // everything is committed, so the temporary of a killed save is never taken for a drawing.
  kMarkDrawingUnfinished = 0x4B594455,  // "KYDU"
};

// The mark of the open database; a failure when its header cannot be read (no database at all).
inline HRESULT readFileMark(Database& db, int32_t& mark) {
  Statement q(db, "PRAGMA application_id");
  if (!q.step()) return q.failed() ? q.status() : E_FAIL;
  mark = q.columnInt(0);
  return S_OK;
}

// Inside an open transaction the mark is part of it.
inline HRESULT writeFileMark(Database& db, int32_t mark) {
  return db.exec(("PRAGMA application_id=" + std::to_string(mark)).c_str());
}

// What a mark says a file is, for the reasons of a refusal.
inline const wchar_t* fileMarkName(int32_t mark) {
  switch (mark) {
    case kMarkNone: return L"a database without a mark";
    case kMarkProject: return L"a project";
    case kMarkDrawing: return L"a drawing";
    case kMarkDrawingUnfinished: return L"a drawing whose save did not finish";
    default: return L"another program's database";
  }
}

}  // namespace kyr::sql
