// Answers to the platform's point input: a handler installed by the host (its scripts), or the
// queue that tests fill. Without either, every request is cancelled.
#pragma once

#include "kytyp/KYRGeometry.h"

typedef HRESULT (*kyrPointInputHandler)(const wchar_t* prompt, KyPickResult& result);
void kyrSetPointInputHandler(kyrPointInputHandler handler);
void kyrQueuePointAnswer(const KyGePoint3d& point);
void kyrQueuePointCancel();
void kyrClearPointAnswers();
