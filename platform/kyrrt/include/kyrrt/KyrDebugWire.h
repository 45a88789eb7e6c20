// The debug-monitor datagram: one report, sent by value over a Unix datagram socket.
//
// The socket's path is $KYR_DEBMON. Layout, little-endian, fixed header then the strings inline:
//   offset  width  field
//        0      4  magic 0x314D444B ("KDM1")
//        4      4  process id of the sender
//        8      4  thread id of the sender
//       12      4  source line (0 when there is no file)
//       16      4  flags, bit 0x100 always set
//       20      4  colour 0x00BBGGRR (low 24 bits)
//       24      4  the constant 1500
//       28      4  text length in UTF-16 code units
//       32      4  file name length in bytes (0 when there is none)
//       36      4  executable name length in UTF-16 code units
//       40      -  text (UTF-16LE), then file name (8-bit), then executable name (UTF-16LE)
// A datagram never exceeds kyrDebugWireMax bytes; a longer text is cut.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KyrDebugRecord {
  uint32_t processId = 0;
  uint32_t threadId = 0;
  std::u16string text;
  std::string file;
  uint32_t line = 0;
  uint32_t flags = 0;
  uint32_t colour = 0;
  uint32_t constant = 1500;
  std::u16string executable;
};

constexpr uint32_t kyrDebugWireMagic = 0x314D444Bu;
constexpr size_t kyrDebugWireHeader = 40;
constexpr size_t kyrDebugWireMax = 60000;

// Appends nothing and returns false only when the record cannot be laid out at all.
bool kyrDebugWireEncode(const KyrDebugRecord& record, std::vector<uint8_t>& out);
// False for a datagram that is not a whole report.
bool kyrDebugWireDecode(const void* data, size_t size, KyrDebugRecord& record);

// UTF-16 of a wide text (code points above U+FFFF become surrogate pairs).
std::u16string kyrWideToUtf16(const wchar_t* text, size_t length);
std::wstring kyrUtf16ToWide(const std::u16string& text);

extern "C" {
// The monitor's socket, connected, or -1 when $KYR_DEBMON names no listening socket.
int kyrDebmonConnect();
// Sends one encoded report on a connection. When the monitor went away, looks it up once more
// and keeps the new connection in *pSocket; when it is not there, *pSocket becomes -1 for good.
// True when the datagram left.
bool kyrDebmonSend(int* pSocket, const void* data, size_t size);
}

// Test tap: called in the sending process with every report that a monitor connection is asked to
// send, whether a monitor listens or not. Null removes it.
using KyrDebugTap = void (*)(const KyrDebugRecord& record, void* context);
void kyrDebugSetTap(KyrDebugTap tap, void* context);
void kyrDebugCallTap(const KyrDebugRecord& record);
