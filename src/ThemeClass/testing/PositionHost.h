// A host window for the slider and the scroll bar that writes down the position notifications
// (WM_NOTIFY with ST_POS_NOTIFY) and every other message of the skinned controls it gets.
#pragma once

#include "ControlHost.h"
#include "ThemePosNotify.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace skin::testing {

struct PositionNote {
    UINT code { 0 };
    int pos { 0 };
    bool operator==(const PositionNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PositionNote& note)
{
    const char* name = note.code == NM_CUSTOMDRAW ? "custom" : note.code == NM_RELEASEDCAPTURE ? "released" : "other";
    return out << "{" << name << " " << note.pos << "}";
}

class PositionHost : public ControlHost {
public:
    std::vector<PositionNote> notes;

    // The positions of the NM_CUSTOMDRAW notes, in order.
    std::vector<int> Moves() const
    {
        std::vector<int> moves;
        for (const PositionNote& note : notes)
            if (note.code == NM_CUSTOMDRAW)
                moves.push_back(note.pos);
        return moves;
    }
    int Releases() const
    {
        int count = 0;
        for (const PositionNote& note : notes)
            count += note.code == NM_RELEASEDCAPTURE;
        return count;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* notify = reinterpret_cast<const ST_POS_NOTIFY*>(lParam);
            EXPECT_EQ(notify->hdr.idFrom, wParam);
            EXPECT_EQ(notify->nPos, notify->nPosAgain);
            EXPECT_EQ(static_cast<WPARAM>(::GetDlgCtrlID(notify->hdr.hwndFrom)), wParam);
            notes.push_back({ notify->hdr.code, notify->nPos });
            return 0;
        }
        return ControlHost::WindowProc(message, wParam, lParam);
    }
};

} // namespace skin::testing
