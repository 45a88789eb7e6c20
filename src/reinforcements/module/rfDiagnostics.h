// The developer commands: guidtest finds an object again by its persistent GUID; rodsave exports the
// selected bars, each with its stream and its full axis, into the rod-axes file.
#pragma once

#include <string>

#include "kyrcore/kyrCmd.h"

class kyrPline3d;

kyrCmd& GuidTestCommand();
kyrCmd& RodSaveCommand();

// The full axis of a bar; the bar entity installs it (null until then: bars cannot be exported).
typedef HRESULT (*RFRodFullAxis)(IKyObject* bar, kyrPline3d& axis);
extern RFRodFullAxis g_pfnRodFullAxis;

// The rod-axes file: path 97 of the platform followed by "Dererazavizire/Rod/rod_axes.xml".
std::wstring RodAxesPath();
