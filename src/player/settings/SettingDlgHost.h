// What the settings dialog reads and drives of the window that opens it (the main window) and
// of that window's map window. The main window implements the host; tests put a fake in its
// place.
#pragma once

#include "Afx.h"

// Posted by the dialog to its host window once it has closed; the host then destroys it.
inline constexpr UINT WM_USER_SETTING_DLG_CLOSED = WM_USER + 7;

// The map window as the settings dialog's OK sees it.
class ISettingMapWindow {
public:
    virtual ~ISettingMapWindow() = default;
    // Reloads the frame and control images from the current skin and repaints.
    virtual void ReloadMapSkin() = 0;
    virtual void ShowMapWindow() = 0;
    // Closes the map window, which then asks its owner to delete it.
    virtual void ExitMapWindow() = 0;
};

class ISettingDlgHost {
public:
    virtual ~ISettingDlgHost() = default;
    // The window the dialog is placed against and posts WM_USER_SETTING_DLG_CLOSED to.
    virtual CWnd* SettingHostWindow() = 0;
    // The device model read from the card and the full path of its settings program (either
    // may be empty).
    virtual CString DeviceModel() const = 0;
    virtual CString SettingProgram() const = 0;
    // The card's device folder (ending in a separator, or empty) and the version text that
    // names a firmware package (nothing fills it yet, so it is empty).
    virtual CString DeviceRoot() const = 0;
    virtual CString FirmwarePackageVersion() const = 0;
    // The side panel is spread.
    virtual BOOL IsPanelExpanded() const = 0;
    // The choices OK hands over: the skin index (0 black, 1 gray, 2 white) and the map switch.
    virtual void ApplyPlayerSettings(int skinIndex, BOOL gpsPopup) = 0;
    // Re-skins the host from the current skin folder and repaints it whole.
    virtual void ReloadHostSkin() = 0;
    // The play position of a channel as a ratio of its length (negative when nothing plays).
    virtual double PlayPositionRatio(int channel) const = 0;
    // The number of recordings in the host's list.
    virtual int RecordingCount() const = 0;
    // The map window, or null while there is none.
    virtual ISettingMapWindow* SettingMapWindow() = 0;
};
