// Recordings for the main window's playback tests, made once per run with the ffmpeg tool in a
// temporary folder and named as a camera names them: three moments of a front and a rear file
// (the front red with a tone, the rear blue and silent), and the files that must not play.
#pragma once

#include <array>
#include <string>

namespace playback::testing {

struct Moment {
    std::string front;
    std::string rear;
};

struct Recordings {
    std::string folder;
    // Three seconds each, 160 x 120 at 10 pictures per second, in time order.
    std::array<Moment, 3> moments;
    // Twelve seconds, the moment before the three above: long enough to be paused, sought and
    // watched to its end.
    Moment longMoment;
    std::string corrupt;      // bytes that are no recording
    std::string tooNarrow;    // 78 x 60
    std::string tooLow;       // 80 x 58
    std::string tooWide;      // 6146 x 64
    std::string largest;      // 6144 x 3072, one picture
    Moment wideRear;          // a 160 x 120 front with a 4098 x 64 rear
    std::string threeStreams; // one file holding three video streams
    std::string aacSound;     // a front whose sound is AAC, which the engine refuses; the moment before the three
};

// Generated on first use; the folder is removed at exit.
const Recordings& Fixtures();

// Runs the ffmpeg tool with the arguments, writing `output`; throws when it fails.
void RunFfmpeg(const std::string& arguments, const std::string& output);

} // namespace playback::testing
