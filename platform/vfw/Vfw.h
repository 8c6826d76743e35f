// Video for Windows: the AVIFile services the player reads its AVI recordings with.
#pragma once

#include "vfw/AviFile.h"
