// The keys of a themed dialog's own section, for the skins and their completeness tests.
// Each is a fixed string beginning with "Dlg"; the files are those of the theme folder.
#pragma once

#include "ThemeSkinKey.h"

#include <span>

namespace skin {

struct DialogSkinKey {
    SkinFile file;
    const wchar_t* key;
};

// Every key CThemeDialog::ApplyDialogSkin may read, in its reading order. Which are read
// depends on the values ("Dlg(Pos)" only without "Dlg(Child)", the frame pieces only with
// "Dlg(Resize)" 1, "Dlg(Back)" of ConfigImage.ini only without it) and on the system: the
// frame's four corners appear twice, as read from Vista on and as the XP keys read before.
std::span<const DialogSkinKey> DialogSkinKeys();

} // namespace skin
