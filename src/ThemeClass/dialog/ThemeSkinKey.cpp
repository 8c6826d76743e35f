/*
 * Connects the key tables to the profile files: a key's file kind picks the reader and the field
 * of the entry that receives the value. ApplySkinKeys calls ReadSkinEntry for each row and applies
 * the row only for a non-zero count, so the return value decides whether a setter runs.
 * ThemeSkinKeyNames lists the same tables without a dialog or control.
 */
#include "ThemeSkinKey.h"

#include "ThemeSkinKeyTables.h"

#include <cwchar>

namespace skin {

const wchar_t* SkinFileName(SkinFile file)
{
    switch (file) {
    case SkinFile::Text:
        return L"ConfigText.ini";
    case SkinFile::Color:
        return L"ConfigColor.ini";
    case SkinFile::Image:
        return L"ConfigImage.ini";
    case SkinFile::Pos:
        return L"ConfigPos.ini";
    case SkinFile::Value:
        return L"ConfigValue.ini";
    }
    // Reached only by a value outside the enumeration; the result is still a valid string, not a
    // null pointer.
    return L"";
}

// Compares the text, not the pointers, and is case-sensitive. The file counts too, since "(Pos)"
// exists in both ConfigPos.ini and ConfigValue.ini.
bool SkinKeyName::operator==(const SkinKeyName& other) const
{
    return file == other.file && std::wcscmp(property, other.property) == 0;
}

int ReadSkinEntry(const CThemeDialog& dialog, SkinFile file, const CString& key, SkinEntry* entry)
{
    const CString section = dialog.GetSection();
    switch (file) {
    case SkinFile::Text:
        return CThemeDialog::GetConfigText(section, key, &entry->text);
    case SkinFile::Color:
        return CThemeDialog::GetConfigColor(section, key, &entry->color);
    case SkinFile::Pos:
        return CThemeDialog::GetConfigPos(section, key, &entry->rect);
    case SkinFile::Value:
        return CThemeDialog::GetConfigValue(section, key, &entry->value);
    case SkinFile::Image: {
        CString name;
        const int count = CThemeDialog::GetConfigImage(section, key, &name);
        // The file holds a name, the setters want a path. A missing key leaves the text empty and
        // returns 0, so the row is skipped.
        if (count != 0)
            entry->text = dialog.GetImageFilePath(name);
        return count;
    }
    }
    return 0;
}

} // namespace skin

std::vector<skin::SkinKeyName> ThemeSkinKeyNames(int kind)
{
    using namespace skin;
    switch (kind) {
    case THEME_CTRL_STATIC:
        return KeyNamesOf(StaticSkinKeys());
    case THEME_CTRL_GROUP:
        return KeyNamesOf(GroupSkinKeys());
    case THEME_CTRL_BUTTON:
        return KeyNamesOf(ButtonSkinKeys());
    case THEME_CTRL_CHECK:
    // Both kinds share one table, so a key added for check boxes is listed for radio buttons as
    // well.
    case THEME_CTRL_RADIO:
        return KeyNamesOf(CheckSkinKeys());
    case THEME_CTRL_EDIT:
        return KeyNamesOf(EditSkinKeys());
    case THEME_CTRL_LISTBOX:
        return KeyNamesOf(ListBoxSkinKeys());
    case THEME_CTRL_COMBO:
        return KeyNamesOf(ComboSkinKeys());
    case THEME_CTRL_PROGRESS:
        return KeyNamesOf(ProgressSkinKeys());
    case THEME_CTRL_LISTCTRL:
        return KeyNamesOf(ListCtrlSkinKeys());
    case THEME_CTRL_SLIDER:
        return KeyNamesOf(SliderSkinKeys());
    case THEME_CTRL_SCROLL:
        return KeyNamesOf(ScrollSkinKeys());
    case THEME_CTRL_PICTURE:
        return KeyNamesOf(PictureSkinKeys());
    case THEME_CTRL_GRID:
        return KeyNamesOf(GridSkinKeys());
    case THEME_CTRL_MENU:
        return KeyNamesOf(MenuSkinKeys());
    default:
        return {};
    }
}
