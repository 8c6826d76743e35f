// A stand-in for the player main window: titled as the engine expects, it records the messages
// posted to it, exposes the state the channel windows read and takes a full-screen channel back.
#pragma once

#include "KFFMpegPlayer.h"
#include "MainWindowServices.h"

#include <vector>

namespace morvel::testing {

// Takes the main window's place for the player and its channel windows. Tests set the public
// fields, which the interface's getters hand out, and afterwards look through the recorded
// messages and stop requests. For StopFullScreen to act, a test must first set the player pointer
// and the number of the full-screen channel.
class FakeMainWindow : public CWnd, public IPlayerMainWindow {
public:
    bool Create(RECT rect)
    {
        return CreateEx(0, AfxRegisterWndClass(0), kMainWindowTitle, WS_POPUP | WS_VISIBLE, rect, nullptr, 0);
    }

    int PlayState() const override { return playState; }
    int ConvertState() const override { return convertState; }
    int MagnifierHold() const override { return magnifierHold; }
    int ChannelFullScreen() const override { return channelFullScreen; }
    int WindowExpanded() const override { return windowExpanded; }
    int StopFullScreen(int channel, int keepOthersHidden) override
    {
        // Recorded before the check, so refused requests show up as well.
        stopRequests.push_back(channel);
        if (!player || channel != fullScreenChannel)
            return 0;
        // The player restores the windows first; the state fields follow.
        player->SetFullScreen(channel, 0, keepOthersHidden);
        channelFullScreen = 0;
        fullScreenChannel = -1;
        return 1;
    }

    std::vector<MSG> Posted(UINT message) const
    {
        std::vector<MSG> found;
        for (const MSG& msg : posted)
            if (msg.message == message)
                found.push_back(msg);
        return found;
    }

    int playState { 2 };
    int convertState { 0 };
    int magnifierHold { 0 };
    int channelFullScreen { 0 };
    int windowExpanded { 1 };
    int fullScreenChannel { -1 };
    KFFMpegPlayer* player { nullptr };
    std::vector<MSG> posted;
    std::vector<int> stopRequests;
    bool destroyed { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Sees sent and posted messages alike. System messages below WM_USER are left out of the
        // record but still reach the base class.
        if (message >= WM_USER)
            posted.push_back(MSG { m_hWnd, message, wParam, lParam, 0, {} });
        if (message == WM_DESTROY)
            destroyed = true;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace morvel::testing
