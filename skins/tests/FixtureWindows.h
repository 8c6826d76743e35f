// Skinned windows shaped like the program's, built from test templates of their own: the
// main window's frame with its buttons, labels, sliders and marker, and a message box. They
// load a section of the current theme folder the way the program's windows do.
#pragma once

#include "ThemeButton.h"
#include "ThemeDialog.h"

#include <vector>

namespace skins::testing {

class FixtureMainWindow : public CThemeDialog {
public:
    FixtureMainWindow();

    // Places the controls the program's main window lays out itself, for a spread side panel.
    void LayOutSpread();
    CThemeButton* Button(const wchar_t* name) const;

protected:
    BOOL OnInitDialog() override;

private:
    std::vector<std::pair<CString, CWnd*>> m_Controls;
};

class FixtureMessageBox : public CThemeDialog {
public:
    explicit FixtureMessageBox(CString section);

protected:
    BOOL OnInitDialog() override;

private:
    CString m_Section;
};

void RegisterFixtureTemplates();

} // namespace skins::testing
