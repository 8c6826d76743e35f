/*
 * Decides what may play, converts slider and volume positions, formats labels and finds
 * neighbouring moments in the list. The functions share no state; the two walks read rows solely
 * through the groupKeyOf callback and rely on rows of one moment being adjacent.
 */
#include "PlaybackRules.h"

#include <algorithm>
#include <array>

namespace player {

// Both limits are included, and a NaN fails the comparisons and is refused.
bool DurationPlayable(double seconds) { return seconds >= 0 && seconds <= kMaxDurationSeconds; }

bool FrontSizePlayable(int width, int height) { return width >= 80 && height >= 60 && width <= 6144 && height <= 3072; }

// True means unusable, the reverse of FrontSizePlayable.
bool ChannelSizeBad(int channelCount, int width, int height)
{
    const int maxWidth = channelCount == 2 ? 4096 : 6144;
    return width < 80 || width > maxWidth || height < 60 || height > 3072;
}

RateBand RateForPosition(int position)
{
    struct Band {
        int last;
        RateBand band;
    };
    // Bands are in ascending order and the first whose inclusive last reaches the position wins:
    // 28 to 32 snap to 30, 33 to 43 to 40. Negative positions take the first band, and INT_MAX
    // catches the rest.
    static constexpr std::array<Band, 7> kBands { {
        { 7, { 0, 0.1, L"X0.1 Speed" } },
        { 17, { 10, 0.2, L"X0.2 Speed" } },
        { 27, { 20, 0.5, L"X0.5 Speed" } },
        { 32, { 30, 1.0, L"X1.0 Speed" } },
        { 43, { 40, 1.5, L"X1.5 Speed" } },
        { 54, { 50, 2.0, L"X2.0 Speed" } },
        { INT_MAX, { 60, 3.0, L"X3.0 Speed" } },
    } };
    for (const Band& band : kBands)
        if (position <= band.last)
            return band.band;
    return kBands.back().band;
}

// Multiplying first keeps the fraction: level 100 gives 10000 / 128 = 78.
int VolumePercent(int level, bool muted) { return muted ? 0 : level * 100 / 128; }

// Position 3725.9 of 7200 shows 01:02:05 and 02:00:00. Hours are not wrapped at 24.
CString FormatPlayTime(double now, double total)
{
    const int totalSeconds = std::max(0, static_cast<int>(total));
    const int nowSeconds = now < 0 ? 0 : std::min(static_cast<int>(now), totalSeconds);
    CString text;
    text.Format(L"%02d:%02d:%02d  /  %02d:%02d:%02d", nowSeconds / 3600, nowSeconds / 60 % 60, nowSeconds % 60,
        totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60);
    return text;
}

CString FpsText(int front, int rear)
{
    CString text;
    if (rear != 0)
        text.Format(L"[FRONT : %2dfps] [REAR : %2dfps]", front, rear);
    else
        text.Format(L"[FPS : %2dfps]", front);
    return text;
}

// With moments A A B B and current 3, row 2 is skipped, row 1 is the first of A met, and row 0 is
// searched and returned. From row 1 the result is NoEarlierMoment, with row 0 in skipped.
Step PreviousMoment(int rowCount, int current, const GroupKeyOf& groupKeyOf)
{
    if (rowCount <= 0)
        return { StepResult::EmptyList };
    if (current <= 0 || current >= rowCount)
        return { StepResult::BeginningOfList };
    Step step { StepResult::NoEarlierMoment };
    const CString moment = groupKeyOf(current);
    int row = current - 1;
    // The bound is tested before the key, so groupKeyOf is not called with -1.
    for (; row >= 0 && groupKeyOf(row) == moment; --row)
        step.skipped.push_back(row);
    if (row < 0)
        return step;
    const CString earlier = groupKeyOf(row);
    while (row > 0 && groupKeyOf(row - 1) == earlier)
        step.searched.push_back(--row);
    step.result = StepResult::Row;
    step.row = row;
    return step;
}

Step NextMoment(int rowCount, int current, const GroupKeyOf& groupKeyOf)
{
    if (rowCount <= 0)
        return { StepResult::EmptyList };
    // With no current row the walk starts inside the first moment, so the result is the second
    // moment's first row, not row 0.
    const int start = current >= 0 && current < rowCount ? current : 0;
    Step step { StepResult::EndOfList };
    const CString moment = groupKeyOf(start);
    int row = start + 1;
    for (; row < rowCount && groupKeyOf(row) == moment; ++row)
        step.skipped.push_back(row);
    if (row >= rowCount)
        return step;
    step.result = StepResult::Row;
    step.row = row;
    return step;
}

} // namespace player
