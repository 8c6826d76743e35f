/*
 * Builds the sample recordings by running the ffmpeg tool through the shell and hands them out as
 * one shared set. Make puts together a command line per file from the Colour and Tone fragments,
 * RunFfmpeg turns a failed command into an exception, and Fixtures keeps the result in a function
 * static whose destructor deletes the folder.
 */
#include "PlaybackFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace playback::testing {

void RunFfmpeg(const std::string& arguments, const std::string& output)
{
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments + " '" + output + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("fixture failed: " + command);
}

namespace {

// Fragments are joined as plain text, so the leading space matters. yuv420p halves the colour
// planes, so sizes must be even.
const std::string kX264 = " -c:v libx264 -preset ultrafast -g 10 -pix_fmt yuv420p";

std::string Colour(const std::string& colour, const std::string& size, double seconds)
{
    return "-f lavfi -i color=c=" + colour + ":size=" + size + ":rate=10:duration=" + std::to_string(seconds);
}

// The codec options follow the input and apply to the output, so this must be the last input on
// the line.
std::string Tone(double seconds)
{
    return " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=" + std::to_string(seconds) + " -ac 2 -c:a pcm_s16le";
}

Recordings Make()
{
    namespace fs = std::filesystem;
    Recordings r;
    // The process id keeps test programs running at the same time out of each other's folder.
    r.folder = (fs::temp_directory_path() / ("playback-fixtures-" + std::to_string(::getpid()))).string();
    fs::create_directories(r.folder);
    const char* clocks[] = { "2019-01-02-10h-20m-30s", "2019-01-02-10h-21m-30s", "2019-01-02-10h-22m-30s" };
    for (size_t i = 0; i < r.moments.size(); ++i) {
        Moment& moment = r.moments[i];
        moment.front = r.folder + "/" + clocks[i] + "_F_normal.mov";
        moment.rear = r.folder + "/" + clocks[i] + "_R_normal.mov";
        RunFfmpeg(Colour("red", "160x120", 3) + Tone(3) + kX264 + " -shortest", moment.front);
        RunFfmpeg(Colour("blue", "160x120", 3) + kX264, moment.rear);
    }

    r.longMoment.front = r.folder + "/2019-01-02-10h-19m-30s_F_normal.mov";
    r.longMoment.rear = r.folder + "/2019-01-02-10h-19m-30s_R_normal.mov";
    RunFfmpeg(Colour("red", "160x120", 12) + Tone(12) + kX264 + " -shortest", r.longMoment.front);
    RunFfmpeg(Colour("blue", "160x120", 12) + kX264, r.longMoment.rear);

    r.corrupt = r.folder + "/2019-01-03-10h-00m-00s_F_normal.mp4";
    std::ofstream(r.corrupt, std::ios::binary) << std::string(4096, '\x5a');

    // This source has no duration and would run for ever; -frames:v ends it.
    const auto oneFile = [&](const char* clock, const std::string& size, int pictures) {
        const std::string path = r.folder + "/" + clock + "_normal.mov";
        RunFfmpeg("-f lavfi -i color=c=green:size=" + size + ":rate=10 -frames:v " + std::to_string(pictures) + kX264, path);
        return path;
    };
    r.tooNarrow = oneFile("2019-01-04-10h-00m-00s", "78x60", 5);
    r.tooLow = oneFile("2019-01-04-10h-01m-00s", "80x58", 5);
    r.tooWide = oneFile("2019-01-04-10h-02m-00s", "6146x64", 5);
    r.largest = oneFile("2019-01-04-10h-03m-00s", "6144x3072", 1);

    r.wideRear.front = r.folder + "/2019-01-05-10h-00m-00s_F_normal.mov";
    r.wideRear.rear = r.folder + "/2019-01-05-10h-00m-00s_R_normal.mov";
    RunFfmpeg(Colour("red", "160x120", 2) + kX264, r.wideRear.front);
    RunFfmpeg(Colour("blue", "4098x64", 2) + kX264, r.wideRear.rear);

    r.threeStreams = r.folder + "/2019-01-06-10h-00m-00s_normal.mkv";
    // Without the -map options ffmpeg would pick just one of the video streams.
    RunFfmpeg(Colour("red", "160x120", 2) + " " + Colour("blue", "160x120", 2) + " " + Colour("green", "160x120", 2) +
            " -map 0 -map 1 -map 2" + kX264,
        r.threeStreams);

    r.aacSound = r.folder + "/2019-01-02-10h-20m-00s_F_normal.mov";
    RunFfmpeg(Colour("red", "160x120", 2) + " -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2" + kX264 + " -c:a aac -shortest",
        r.aacSound);
    return r;
}

struct Folder {
    Recordings recordings = Make();
    ~Folder()
    {
        // The error_code overload reports failure without throwing, which would end the program
        // from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(recordings.folder, ignored);
    }
};

} // namespace

const Recordings& Fixtures()
{
    // If Make throws, the static stays unbuilt and the next call tries again; -y lets it overwrite
    // leftover files.
    static Folder folder;
    return folder.recordings;
}

} // namespace playback::testing
