// Small recordings for the engine tests, made once per test run with the ffmpeg tool in a temporary
// folder: H.264 and HEVC with PCM sound, AAC sound, two video streams, user-data SEI.
#pragma once

#include <string>

namespace morvel::testing {

struct EngineFixtures {
    std::string folder;
    std::string h264Pcm;      // 160x120, 10 fps, 3 s, 16-bit stereo PCM at 48 kHz
    std::string hevcPcm;      // 160x120, 25 fps, 2 s, 16-bit mono PCM at 22.05 kHz
    std::string h264Aac;      // AAC sound: refused
    std::string twoVideos;    // 160x120 and 96x64 video streams, no sound
    std::string h264Long;     // 160x120, 10 fps, 20 s, PCM: plays while the test looks
    std::string pcmWave;      // 0.5 s of stereo 16-bit PCM at 48 kHz
    std::string h264Raw;      // Annex B H.264 without SEI, for user data to be injected
};

// Generated on first use; the folder is removed at exit.
const EngineFixtures& Fixtures();

} // namespace morvel::testing
