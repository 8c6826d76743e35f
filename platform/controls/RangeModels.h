// The ranges behind scroll bars, track bars and progress bars. Each keeps the clamping rules
// of its control; none knows about windows or painting.
#pragma once

#include "controls/ControlDefs.h"

namespace morvel {

// A scroll bar: range, page and position; the position stays where a full page still fits.
class ScrollModel {
public:
    // The position after the change.
    int SetInfo(const SCROLLINFO& info);
    void GetInfo(SCROLLINFO& info) const;
    // The previous position.
    int SetPosition(int pos);
    void SetRange(int min, int max);
    void SetTrackPosition(int pos) { m_track = pos; }

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    UINT Page() const { return m_page; }
    int Position() const { return m_pos; }
    int MaxPosition() const;

private:
    int Clamp(int pos) const;

    int m_min { 0 };
    int m_max { 0 };
    UINT m_page { 0 };
    int m_pos { 0 };
    int m_track { 0 };
};

// A track bar: the thumb stays inside [min, max]; page and line sizes steer the keyboard.
class TrackbarModel {
public:
    void SetRange(int min, int max);
    void SetMin(int min) { SetRange(min, m_max); }
    void SetMax(int max) { SetRange(m_min, max); }
    void SetPosition(int pos) { m_pos = Clamp(pos); }
    // The previous size.
    int SetPageSize(int size);
    int SetLineSize(int size);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_pos; }
    int PageSize() const { return m_page; }
    int LineSize() const { return m_line; }
    int Clamp(int pos) const { return pos < m_min ? m_min : pos > m_max ? m_max : pos; }

private:
    int m_min { 0 };
    int m_max { 100 };
    int m_pos { 0 };
    int m_page { 20 };
    int m_line { 1 };
};

// A progress bar: the position stays inside [min, max]; stepping past the end starts over.
class ProgressModel {
public:
    // Each returns what the control's message answers: the previous range or position.
    LRESULT SetRange(int min, int max);
    int SetPosition(int pos);
    int DeltaPosition(int delta) { return SetPosition(m_pos + delta); }
    int SetStep(int step);
    int StepIt();

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_pos; }
    int Step() const { return m_step; }

private:
    int m_min { 0 };
    int m_max { 100 };
    int m_pos { 0 };
    int m_step { 10 };
};

} // namespace morvel
