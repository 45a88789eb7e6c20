// KyNoteFields: the two text lines of a note, each plain or a template of fields over a source
// object's properties that is evaluated again whenever the source changes. The owner stores them
// with write and read in its own block.
#pragma once

#include <string>

#include "kytyp/IKyEntity.h"

class KyNoteFields {
 public:
  // line 0 or 1; an empty text for any other.
  const std::wstring& text(int32_t line) const;
  // A plain text: the line stops following its source.
  HRESULT setText(IKyEntity& owner, int32_t line, const wchar_t* text);
  // line "String1" or "String2"; owner becomes a dependent of source so that it hears its changes.
  HRESULT format(IKyEntity& owner, const wchar_t* line, const wchar_t* templ, IKyObject* source);
  // Evaluates the lines that follow source again; true when a text changed.
  bool refresh(IKyEntity& owner, IKyObject* source);

  void write(IKyrStream* stream) const;
  // Reads into this record; the caller keeps it only when its whole block reads.
  HRESULT read(IKyrStream* stream);

 private:
  KyrStringW evaluate(int32_t line, IKyObject* source) const;

  std::wstring m_texts[2], m_templates[2];
  kyrWorkID m_sources[2];
};
