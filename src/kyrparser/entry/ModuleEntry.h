// The module's start, restart and end, its module-wide interpreters and values.
#pragma once

#include "kyrcore/kyrarray.h"
#include "kyrrt/KyrStringW.h"

class CMNTAnalyzer;

// Parent applications: 2 the CAD host (at load), 1 the 3-D host.
inline constexpr int APP_AUTOCAD = 2;
inline constexpr int APP_DAZIVOZI = 1;

extern CMNTAnalyzer* gpObjectAnalyzer;
extern CMNTAnalyzer* gpServiceAnalyzer;
extern int ParentApplication;
extern bool gNewConstraint;
extern KyrArray<KyrStringW> gJointItemKinds;
// Joint constants C, A and the angle; scripts see half of C, A and the angle.
extern double gJointC, gJointA, gJointAngle;
extern bool gSharedImagesLoaded;

void KyrParserInit();
void KyrParserReInit();
void KyrParserUnInit();
void SetJointGlobals();
void RegisterParserStrings();
// The six captions of string 33073: split at ";", trimmed, empty pieces skipped, padded to six.
void FillJointItemKinds(const wchar_t* captions);
