// The object model every module compiles in: identifiers, safe calls and smart pointers, the base
// object with weak references and the class factory, the command descriptor and the event sink.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrcore/KyrQueryChain.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrCmd.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrifarray.h"
