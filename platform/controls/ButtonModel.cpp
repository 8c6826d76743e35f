/*
 * Keeps the check state consistent with the button's kind: kinds without a mark stay unchecked,
 * and SetCheck stores only values the kind can show. Click changes only the automatic kinds, and
 * State packs check, pushed look and focus into one value.
 */
#include "controls/ButtonModel.h"

#include "controls/ControlDefs.h"

namespace morvel {

void ButtonModel::SetStyle(DWORD style)
{
    m_kind = style & BS_TYPEMASK;
    // A check survives a change between checkable kinds, but is dropped for others.
    if (!IsCheckable())
        m_check = BST_UNCHECKED;
}

bool ButtonModel::IsPushButton() const
{
    switch (m_kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX:
    case BS_OWNERDRAW:
        return true;
    default:
        return false;
    }
}

bool ButtonModel::IsCheckable() const
{
    switch (m_kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool ButtonModel::IsRadio() const
{
    return m_kind == BS_RADIOBUTTON || m_kind == BS_AUTORADIOBUTTON;
}

bool ButtonModel::IsAutomatic() const
{
    return m_kind == BS_AUTOCHECKBOX || m_kind == BS_AUTO3STATE || m_kind == BS_AUTORADIOBUTTON;
}

void ButtonModel::SetCheck(UINT state)
{
    if (!IsCheckable())
        return;
    bool threeState = m_kind == BS_3STATE || m_kind == BS_AUTO3STATE;
    // A two-state button has no third look, so indeterminate becomes checked.
    if (state == BST_INDETERMINATE && !threeState)
        state = BST_CHECKED;
    m_check = state > BST_INDETERMINATE ? BST_CHECKED : state;
}

void ButtonModel::Click()
{
    switch (m_kind) {
    case BS_AUTOCHECKBOX:
        m_check = m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case BS_AUTO3STATE:
        // The cycle is unchecked 0, checked 1, indeterminate 2, then 0 again.
        m_check = (m_check + 1) % 3;
        break;
    case BS_AUTORADIOBUTTON:
        m_check = BST_CHECKED;
        break;
    default:
        break;
    }
}

UINT ButtonModel::State() const
{
    // The check values fill the low two bits and the flags lie above them: checked, pushed and
    // focused gives 1 + 4 + 8 = 13.
    return m_check | (m_pushed ? BST_PUSHED : 0) | (m_focused ? BST_FOCUS : 0);
}

} // namespace morvel
