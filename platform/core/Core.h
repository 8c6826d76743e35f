// Kernel-level services: types, strings, geometry, text conversion, tracing and time.
#pragma once

#include "core/WinTypes.h"
#include "core/Geometry.h"
#include "core/Utf.h"
#include "core/TextCase.h"
#include "core/Format.h"
#include "core/CString.h"
#include "core/Trace.h"
#include "core/Clock.h"
#include "core/LastError.h"
#include "core/KernelObject.h"
#include "core/Synch.h"
#include "core/Thread.h"
#include "core/AfxSync.h"
