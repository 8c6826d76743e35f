// The playback rules of the main window as plain arithmetic: which recordings are playable,
// the rate slider's bands, the volume and time texts, the frame-rate text, and the walk from one
// moment of the play list to the previous or next. The window applies the results.
#pragma once

#include "Win32.h"

#include <functional>
#include <vector>

namespace player {

// A recording plays when its duration lies within 0 to 100 hours.
inline constexpr double kMaxDurationSeconds = 360000.0;
bool DurationPlayable(double seconds);
// Channel 0's picture: 80 x 60 to 6144 x 3072.
bool FrontSizePlayable(int width, int height);
// A further channel's picture that keeps its window hidden: of a two-channel recording outside
// 80 x 60 to 4096 x 3072, of a four-channel one outside 80 x 60 to 6144 x 3072.
bool ChannelSizeBad(int channelCount, int width, int height);

// One band of the rate slider (positions 0 to 60, 30 = x1.0).
struct RateBand {
    int snapped;           // the slider goes to the middle of its band
    double rate;
    const wchar_t* notice; // "X1.5 Speed"
};
RateBand RateForPosition(int position);
inline constexpr int kNormalRatePos = 30;

// The volume notice's percentage of a level 0..128: 0 while muted, truncated otherwise.
int VolumePercent(int level, bool muted);

// "hh:mm:ss  /  hh:mm:ss" of a position and a duration in seconds, both truncated to whole
// seconds; a negative position counts as 0 and the position never passes the duration.
CString FormatPlayTime(double now, double total);
// The frame-rate label: both rates when the rear reports one, else the front's alone.
CString FpsText(int front, int rear);

// The walk from the current row to the neighbouring moment. `groupKeyOf(row)` gives a row's
// moment; `skipped` collects the rows of the current moment passed over (for the trace).
enum class StepResult { Row, BeginningOfList, NoEarlierMoment, EndOfList, EmptyList };
struct Step {
    StepResult result;
    int row { -1 };             // the first row of the moment reached, for StepResult::Row
    std::vector<int> skipped {};
    std::vector<int> searched {};  // rows of the earlier moment walked up to its first one
};
using GroupKeyOf = std::function<CString(int row)>;
// From `current` (none: -1) to the first row of the moment above it.
Step PreviousMoment(int rowCount, int current, const GroupKeyOf& groupKeyOf);
// From `current` (none: row 0) to the first row of the moment below it.
Step NextMoment(int rowCount, int current, const GroupKeyOf& groupKeyOf);

} // namespace player
