/*
 * Holds the shared screen size, zero until it is set.
 */
#include "ScreenSize.h"

int g_screen_cx = 0;
int g_screen_cy = 0;
