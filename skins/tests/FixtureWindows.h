// Skinned windows shaped like the program's, built from test templates of their own: the
// main window's frame with its buttons, labels, sliders and marker, a message box, and a
// message box holding the framework's list box and combo box. They load a section of the
// current theme folder the way the program's windows do.
#pragma once

#include "ThemeButton.h"
#include "ThemeCombo.h"
#include "ThemeDialog.h"
#include "ThemeListBox.h"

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

// A message box's body with a list box and a closed combo box, both with the framework's own
// looks unless the section gives them keys ("ListRows", "ComboChoice"), at fixed places: the
// list box at (24, 60, 184, 150), the combo box at (200, 60, 356, 80).
class FixtureListsBox : public CThemeDialog {
public:
    explicit FixtureListsBox(CString section);

    CThemeListBox* List() const { return m_pList; }
    CThemeCombo* Combo() const { return m_pCombo; }

protected:
    BOOL OnInitDialog() override;

private:
    CString m_Section;
    CThemeListBox* m_pList { nullptr };
    CThemeCombo* m_pCombo { nullptr };
};

void RegisterFixtureTemplates();

} // namespace skins::testing
