// The size of the screen the channel surfaces and back buffers are made for. The engine sets it from
// the primary screen or the full-screen monitor before it creates the renderers.
#pragma once

extern int g_screen_cx;
extern int g_screen_cy;
