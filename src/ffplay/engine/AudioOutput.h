// The sound device of the engine (one per process) and what the callback plays.
#pragma once

struct VideoState;

// Sets the device's parameters (signed 16-bit samples) for a channel whose sound goes out.
void audio_prepare_output(VideoState* is, int rate, int channels, int deviceBufferBytes);
// Starts the device when it is open.
void audio_start(VideoState* is);
