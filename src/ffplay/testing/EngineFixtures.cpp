/*
 * Creates the test recordings by running the ffmpeg tool through the shell and hands out their
 * paths. The first call of Fixtures constructs a static FixtureFolder, whose member initialiser
 * runs make_fixtures; later calls return the same paths. A failed ffmpeg run throws, so no caller
 * gets a partly filled set.
 */
#include "EngineFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

namespace morvel::testing {

namespace {

void run_ffmpeg(const std::string& arguments, const std::string& output)
{
    // The arguments go to the shell unquoted so that it splits them into words; only the output
    // path is quoted.
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments + " '" + output + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("fixture failed: " + command);
}

// Both strings end at an open "rate=", so the caller must continue with a number, as in
// "10:duration=3".
const std::string kVideo = "-f lavfi -i testsrc2=size=160x120:rate=";
const std::string kTone = " -f lavfi -i sine=frequency=440:sample_rate=";

EngineFixtures make_fixtures()
{
    namespace fs = std::filesystem;
    EngineFixtures f;
    // The process id keeps test programs running at the same time out of each other's folders.
    f.folder = (fs::temp_directory_path() / ("engine-fixtures-" + std::to_string(::getpid()))).string();
    fs::create_directories(f.folder);
    f.h264Pcm = f.folder + "/h264_pcm.mov";
    f.hevcPcm = f.folder + "/hevc_pcm.mkv";
    f.h264Aac = f.folder + "/h264_aac.mp4";
    f.twoVideos = f.folder + "/two_videos.mkv";
    f.h264Long = f.folder + "/h264_long.mov";
    f.pcmWave = f.folder + "/tone.wav";
    f.h264Raw = f.folder + "/plain.h264";
    // A key frame at least every 10 frames is one per second at 10 fps.
    const std::string x264 = " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p";
    // The sine source is mono; -ac 2 makes it stereo.
    run_ffmpeg(kVideo + "10:duration=3" + kTone + "48000:duration=3 -ac 2" + x264 + " -c:a pcm_s16le", f.h264Pcm);
    run_ffmpeg(kVideo + "25:duration=2" + kTone + "22050:duration=2 -c:v libx265 -preset ultrafast"
            " -x265-params log-level=error -pix_fmt yuv420p -c:a pcm_s16le",
        f.hevcPcm);
    run_ffmpeg(kVideo + "10:duration=2" + kTone + "48000:duration=2" + x264 + " -c:a aac", f.h264Aac);
    run_ffmpeg(kVideo + "10:duration=2 -f lavfi -i testsrc=size=96x64:rate=10:duration=2 -map 0 -map 1" + x264,
        f.twoVideos);
    run_ffmpeg(kVideo + "10:duration=20" + kTone + "48000:duration=20 -ac 2" + x264 + " -c:a pcm_s16le", f.h264Long);
    run_ffmpeg(kTone + "48000:duration=0.5 -ac 2 -c:a pcm_s16le", f.pcmWave);
    // NAL unit type 6 is SEI, which the filter strips from the encoder's output.
    run_ffmpeg(kVideo + "10:duration=2" + x264 + " -bsf:v filter_units=remove_types=6 -f h264", f.h264Raw);
    return f;
}

struct FixtureFolder {
    EngineFixtures fixtures = make_fixtures();
    ~FixtureFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(fixtures.folder, ignored);
    }
};

} // namespace

const EngineFixtures& Fixtures()
{
    static FixtureFolder folder;
    return folder.fixtures;
}

} // namespace morvel::testing
