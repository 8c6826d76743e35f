/*
 * Holds the arithmetic that keeps positions inside their ranges. Setters store the new limits
 * first and clamp the position afterwards, so a shrinking range pulls the position along. An upper
 * limit below the lower one is raised to it, which keeps min <= max for the clamps.
 */
#include "controls/RangeModels.h"

#include <algorithm>
#include <utility>

namespace morvel {

int ScrollModel::MaxPosition() const
{
    // A range of 0 to 99 with a page of 10 stops at 99 - 9 = 90, where the last page just fits.
    int pageSpan = m_page > 0 ? static_cast<int>(m_page) - 1 : 0;
    return std::max(m_min, m_max - pageSpan);
}

int ScrollModel::Clamp(int pos) const
{
    return std::clamp(pos, m_min, MaxPosition());
}

int ScrollModel::SetInfo(const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        m_max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE) {
        // Both ends count, hence the + 1. The range is applied first, so the page is limited by
        // the new span.
        long long span = static_cast<long long>(m_max) - m_min + 1;
        m_page = static_cast<UINT>(std::min<long long>(info.nPage, span));
    }
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    if (info.fMask & SIF_TRACKPOS)
        m_track = info.nTrackPos;
    // Runs even without SIF_POS, because a new range or page can move the last allowed position.
    m_pos = Clamp(m_pos);
    return m_pos;
}

void ScrollModel::GetInfo(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = m_page;
    if (info.fMask & SIF_POS)
        info.nPos = m_pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = m_track;
}

int ScrollModel::SetPosition(int pos)
{
    int previous = m_pos;
    m_pos = Clamp(pos);
    return previous;
}

void ScrollModel::SetRange(int min, int max)
{
    SetInfo(SCROLLINFO { sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0 });
}

void TrackbarModel::SetRange(int min, int max)
{
    m_min = min;
    m_max = std::max(min, max);
    m_pos = Clamp(m_pos);
}

int TrackbarModel::SetPageSize(int size)
{
    return std::exchange(m_page, size);
}

int TrackbarModel::SetLineSize(int size)
{
    return std::exchange(m_line, size);
}

LRESULT ProgressModel::SetRange(int min, int max)
{
    LRESULT previous = MAKELRESULT(static_cast<WORD>(m_min), static_cast<WORD>(m_max));
    m_min = min;
    m_max = std::max(min, max);
    m_pos = std::clamp(m_pos, m_min, m_max);
    return previous;
}

int ProgressModel::SetPosition(int pos)
{
    return std::exchange(m_pos, std::clamp(pos, m_min, m_max));
}

int ProgressModel::SetStep(int step)
{
    return std::exchange(m_step, step);
}

int ProgressModel::StepIt()
{
    int previous = m_pos;
    // Widened so the sum cannot overflow. In 0 to 100 with step 10, position 95 gives 105 and
    // wraps to 5; with step -10, position 5 gives -5 and wraps to 95.
    long long next = static_cast<long long>(m_pos) + m_step;
    if (next > m_max)
        next = m_min + (next - m_max);
    else if (next < m_min)
        next = m_max - (m_min - next);
    // A step larger than the range can still land outside after wrapping.
    m_pos = std::clamp(static_cast<int>(next), m_min, m_max);
    return previous;
}

} // namespace morvel
