// What the engine and the channel windows need of the player main window: its handle, the device
// model text, the messages posted to it, and the few members the channel windows read.
#pragma once

#include "Win32.h"

#include <atomic>
#include <mutex>
#include <string>

// The title the engine finds the main window by.
inline constexpr const wchar_t* kMainWindowTitle = L"MORVEL Player";

// Messages the engine and the channel windows post to the main window.
inline constexpr UINT WM_USER_GPS_DATA = WM_USER + 6;
inline constexpr UINT WM_USER_POPUP_LISTBOX = WM_USER + 8;
inline constexpr UINT WM_USER_FPS = 0xFA0;
inline constexpr UINT WM_USER_FILE_CLOSE = 0x1388;
inline constexpr UINT WM_MOVIEWND_MOUSEMOVE = 0x1600;
inline constexpr UINT WM_MOVIEWND_LBUTTONDOWN = 0x1601;
inline constexpr UINT WM_MOVIEWND_LBUTTONUP = 0x1602;
inline constexpr UINT WM_USER_RESET_RENDERER = 0x2717;
inline constexpr UINT WM_USER_PLAY_NEXT = 0x2719;

// Target of every message the engine posts; written by the engine at start and by the main window.
extern std::atomic<HWND> g_main_hwnd;

// The device model text of the recording folder. The main window rewrites it on the UI thread while
// the engine's event loop reads it, so every access takes a copy under a lock.
class ModelName {
public:
    void Set(std::string text)
    {
        std::lock_guard lock(m_lock);
        m_text = std::move(text);
    }
    std::string Get() const
    {
        std::lock_guard lock(m_lock);
        return m_text;
    }

private:
    mutable std::mutex m_lock;
    std::string m_text;
};
extern ModelName g_model_name;

// The main-window state the channel windows read (on the UI thread). The main window implements it.
class IPlayerMainWindow {
public:
    virtual int PlayState() const = 0;          // 0 playing, 1 paused, 2 stopped
    virtual int ConvertState() const = 0;       // 0 magnifier converter running, 1 suspended, 2 stopped
    virtual int MagnifierHold() const = 0;      // 1 while the magnifier point is held
    virtual int ChannelFullScreen() const = 0;  // 1 while a channel is full screen
    virtual int WindowExpanded() const = 0;     // 1 while the play list is shown
    // 1 when `channel` was the full-screen channel and the main window took it back, else 0.
    virtual int StopFullScreen(int channel, int keepOthersHidden) = 0;

protected:
    ~IPlayerMainWindow() = default;
};
