// The media engine's entry points: start-up and shut-down, channels, playback control, user data.
// Every operation runs on the user-interface thread; a channel is held as an opaque VideoState.
#pragma once

#include "Win32.h"

#include <cstdint>

struct VideoState;

// Receives the length of the user-data (SEI) payload now held by the engine; runs on a decode thread.
using FFMP_SEI_CALLBACK = void (*)(void* user, int length);

int FFMPInit(HWND channel0, HWND channel1, HWND channel2, HWND channel3);
int FFMPUninit();
void FFMPResetRenderers();

// `filename` in the ANSI code page (UTF-8 here); a relative name is taken inside `folder`.
VideoState* FFMPOpen(const char* filename, const wchar_t* folder, int unused1, int unused2, int audioDisable,
    int channel);
int FFMPClose(VideoState* is);
int FFMPIsChannelEnded(int channel);

void FFMPPause(VideoState* is);
void FFMPResume(VideoState* is);
void FFMPStep(VideoState* is);
void FFMPSeek(VideoState* is, double seconds);
void FFMPSetSpeed(VideoState* is, double rate);
VideoState* FFMPSetActive(VideoState* is, int active);
void FFMPRedisplay(VideoState* is);
// Whether the channel's renderer has a picture to present again.
bool FFMPHasPicture(VideoState* is);
void FFMPSetVolume(int volume);
void FFMPSetTimeOffset(double seconds);
double FFMPGetCurrentTime(VideoState* is);

void FFMPSetSeiCallback(FFMP_SEI_CALLBACK callback, void* user);
void FFMPCopySeiData(int length, void* destination);
