// An entity whose reader finds a record that another class must stand for makes that object, reads
// the record into it and hands its place over: whoever had the entity read (the drawing reader, a
// copy, an undo) takes the new object in its place once the reader returns.
#pragma once

#include "kytyp/IKyEntity.h"

// Records that `to` stands for `from` (one reference is kept until it is taken).
HRESULT kyrHandOverEntity(IKyEntity* from, IKyObject* to);
// The object that took the entity's place, with the kept reference handed to the caller; null when
// the entity handed nothing over. The record is gone afterwards.
IKyObject* kyrTakeHandOver(IKyEntity* from);
