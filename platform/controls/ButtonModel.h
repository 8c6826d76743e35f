// The state of a button control: kind, check state, pushed look and focus. Clicking advances
// the check state of the automatic kinds; radio groups are the window code's business.
#pragma once

#include "core/WinTypes.h"

namespace morvel {

class ButtonModel {
public:
    explicit ButtonModel(DWORD style) { SetStyle(style); }

    void SetStyle(DWORD style);
    DWORD Kind() const { return m_kind; }
    bool IsPushButton() const;
    bool IsCheckable() const;
    bool IsRadio() const;
    bool IsAutomatic() const;

    UINT Check() const { return m_check; }
    void SetCheck(UINT state);
    // The check change a click makes on an automatic button.
    void Click();

    bool Pushed() const { return m_pushed; }
    void SetPushed(bool pushed) { m_pushed = pushed; }
    bool Focused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }

    // BM_GETSTATE's answer.
    UINT State() const;

private:
    DWORD m_kind { 0 };
    UINT m_check { 0 };
    bool m_pushed { false };
    bool m_focused { false };
};

} // namespace morvel
