// Stream forms of the core's vector lists (the other records write themselves).
#pragma once

#include "qdcore/QDStorages.h"

class IKyrStream;

// Block 1.0 without block end: a dword count, then per vector its state word, start, end and
// centre as 2-D points and its bulge and radius. Answers the stream's first failure.
long QDWriteVectors(IKyrStream* stream, IVectorStorage* vectors);
// Appends the vectors read; 0, E_FAIL for a short or corrupt block, 0x8004BA10 for a newer major.
// Nothing is appended when the read fails.
long QDReadVectors(IKyrStream* stream, IVectorStorage* vectors);
