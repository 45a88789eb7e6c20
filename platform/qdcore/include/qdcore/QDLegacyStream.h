// The core's legacy byte stream: files of the older formats and memory buffers.
#pragma once

#include <cstdint>

#include "kyrrt/KyrStringW.h"
#include "wincompat/wincompat.h"

inline constexpr IID IID_IMStream = KYR_GUID("0000000A-0040-AAAA-AAAA-050B00000000");

// Encoding (little-endian throughout): bool and byte 1 byte; int and unsigned 4 bytes; double 8
// bytes (IEEE); a point two doubles; a string a 32-bit count of UTF-16 units, then the units
// (no terminator); a block its bytes as they are.
//
// Every read checks the bytes left first: a read that does not fit, a negative count or a string
// longer than its bound answers E_FAIL and leaves the position and the output as they were. The
// bounds of string reads count characters including the terminator, so a buffer of maxChars
// characters is never written past.
struct IMStream : public IUnknown {
  virtual HRESULT ReadBool(bool& value) = 0;
  virtual HRESULT ReadByte(uint8_t& value) = 0;
  virtual HRESULT ReadInt(int32_t& value) = 0;
  virtual HRESULT ReadUInt(uint32_t& value) = 0;
  virtual HRESULT ReadDouble(double& value) = 0;
  virtual HRESULT ReadPoint(double& x, double& y) = 0;
  virtual HRESULT ReadString(wchar_t* buffer, int maxChars) = 0;
  virtual HRESULT ReadString(KyrStringW& text, int maxChars) = 0;
  virtual HRESULT ReadBlock(void* buffer, uint32_t size) = 0;

  // Writes fail with E_ACCESSDENIED on a stream opened for reading only.
  virtual HRESULT WriteBool(bool value) = 0;
  virtual HRESULT WriteByte(uint8_t value) = 0;
  virtual HRESULT WriteInt(int32_t value) = 0;
  virtual HRESULT WriteUInt(uint32_t value) = 0;
  virtual HRESULT WriteDouble(double value) = 0;
  virtual HRESULT WritePoint(double x, double y) = 0;
  virtual HRESULT WriteString(const wchar_t* text) = 0;
  virtual HRESULT WriteBlock(const void* data, uint32_t size) = 0;

  virtual uint32_t GetPosition() const = 0;
  // E_INVALIDARG beyond the end.
  virtual HRESULT SetPosition(uint32_t position) = 0;
  virtual uint32_t GetSize() const = 0;
  uint32_t BytesLeft() const { return GetSize() - GetPosition(); }
};

// A stream over bytes in memory. Writing at the position overwrites and grows the contents. In
// measuring mode writes only count: GetSize answers the bytes they would take.
struct IMMemStream : public IMStream {
  // Takes the buffer (size bytes) as the new contents and moves to its start; a copy is made, so
  // the caller keeps its buffer. E_POINTER for a null buffer with a size.
  virtual HRESULT TakeBuffer(const void* buffer, uint32_t size) = 0;
  // The contents (valid until the next write) and their size.
  virtual const uint8_t* GetBuffer() const = 0;
  virtual void SetMeasuring(bool measuring) = 0;
  virtual bool IsMeasuring() const = 0;
};

// An empty memory stream with room for capacity bytes (more as it grows); null when the room
// cannot be had (a capacity above 256 MiB).
IMMemStream* CreateMemStream(uint32_t capacity = 0);
// A read-only stream over a file's bytes; null when the file cannot be read or exceeds 256 MiB.
IMStream* CreateIMStream(const wchar_t* path);
