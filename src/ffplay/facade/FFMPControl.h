// The engine operations beside playback control: durations, positions and sizes, display state,
// zoom rectangle, full-screen channel and captures. Every one runs on the user-interface thread;
// a null state does nothing and returns 0 unless said otherwise.
#pragma once

#include "FFMpegPlayer.h"

// Whole seconds; 0 when the duration is unknown.
double FFMPGetDuration(VideoState* is);
// The share of the file read and decoded, 0 to 1; -1 for a null state or an ended channel.
double FFMPGetPosition(VideoState* is);
// The size of the decoded pictures; *width is 0 (and *height untouched) before the first picture.
void FFMPGetVideoSize(VideoState* is, int* width, int* height);
// Video streams in the file (UTF-8 name); 0 when it cannot be opened.
int FFMPCountVideoStreams(const char* filename);
// The size stated by the file's header for its n-th video stream, or its last one when it has fewer.
bool FFMPProbeVideoSize(const char* filename, int n, int* width, int* height);

int FFMPIsActive(VideoState* is);
void FFMPSetShow(VideoState* is, int show, int, int, int, int);
void FFMPSetZoomRect(VideoState* is, int left, int top, int right, int bottom);
void FFMPRedrawAll();
void FFMPSetFullScreenChannel(VideoState* is, HWND, int flag);
// 0xFFFF when no channel is full screen.
int FFMPGetFullScreenChannel();

void FFMPCaptureFrame(VideoState* is, BYTE* buffer, int width, int height, int* stride);
void FFMPCaptureRect(VideoState* is, BYTE* buffer, int x, int y, int* width, int* height, int* stride);
void FFMPCaptureRGB(VideoState* is, BYTE* buffer, int* width, int* height, int* stride);

// A seek target moved below the end: whole seconds are taken off until its whole part is below
// the file's whole-second duration. Unknown durations (0 or less) and NaN leave it as it is.
double ClampSeekTarget(double seconds, long long durationSeconds);
// A zoom rectangle in window client coordinates on the video surface, corners made even.
RECT MapZoomRect(int left, int top, int right, int bottom, SIZE client, SIZE surface);
