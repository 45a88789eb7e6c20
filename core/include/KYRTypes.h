// The object model every module compiles in: identifiers, safe calls and smart pointers, the base
// object with weak references and the class factory, the command descriptor and the event sink.
#pragma once

#include "KyObject.h"
#include "KyrQueryChain.h"
#include "KyrSafePtr.h"
#include "kyrCmd.h"
#include "kyrWorkID.h"
#include "kyrifarray.h"
