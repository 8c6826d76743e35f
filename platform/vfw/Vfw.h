// Video for Windows: AVIFile reading and writing, the video compression manager and the audio
// compression manager.
#pragma once

#include "vfw/Acm.h"
#include "vfw/AviFile.h"
#include "vfw/AviWrite.h"
#include "vfw/Vcm.h"
