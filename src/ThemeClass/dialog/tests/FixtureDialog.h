// A themed dialog built from a template that the test registers, for the tests of themed
// controls in place of template controls. Templates have no font, so one dialog unit is two
// pixels each way.
#pragma once

#include "ThemeDialog.h"
#include "ThemePath.h"
#include "controls/DialogTemplate.h"

#include <string>
#include <vector>

namespace skin::testing {

// A template under `id` for the object's lifetime.
class ScopedTemplate {
public:
    ScopedTemplate(int id, morvel::DialogRect rect, std::vector<morvel::DialogItem> controls) : m_id(id)
    {
        morvel::DialogTemplates::Unregister(id);
        morvel::DialogTemplates::Register({ id, rect, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, L"Fixture", {}, std::move(controls) });
    }
    ~ScopedTemplate() { morvel::DialogTemplates::Unregister(m_id); }
    ScopedTemplate(const ScopedTemplate&) = delete;
    ScopedTemplate& operator=(const ScopedTemplate&) = delete;

private:
    int m_id;
};

// A modeless themed dialog reading the section `section` of the current theme folder.
class FixtureDialog : public CThemeDialog {
public:
    explicit FixtureDialog(UINT templateId) : CThemeDialog(templateId) { }
    ~FixtureDialog() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }

    BOOL Open(UINT templateId, const CString& section, CWnd* parent = nullptr)
    {
        if (!Create(templateId, parent))
            return FALSE;
        SetSection(section);
        SetImagePath(g_strThemePath);
        SetConfigPath(g_strThemePath);
        return TRUE;
    }

    // The children with this id, template or themed, in z-order.
    std::vector<HWND> ChildrenWithId(UINT id) const
    {
        std::vector<HWND> found;
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (static_cast<UINT>(::GetDlgCtrlID(child)) == id)
                found.push_back(child);
        }
        return found;
    }

    // A child's rectangle in the dialog's client coordinates.
    CRect PlaceOf(HWND child) const
    {
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        return rect;
    }
};

inline std::wstring ClassOf(HWND window)
{
    wchar_t name[260] {};
    ::GetClassNameW(window, name, 260);
    return name;
}

} // namespace skin::testing
