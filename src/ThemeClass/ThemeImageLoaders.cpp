// Image loaders: a control's skin images read again by its skin name and handed to its image
// setters, without the rest of its keys. A NULL control reads nothing.
#include "ThemeSkinKey.h"

#include "ThemeButton.h"
#include "ThemeStatic.h"

void CThemeDialog::LoadButtonBackImage(CThemeButton* button, CString name)
{
    static const skin::SkinKeys<CThemeButton> keys { skin::keys::Image<CThemeButton>(L"(Back)", &CThemeButton::SetBackImage) };
    skin::ApplySkinKeys(*this, button, name, keys);
}

void CThemeDialog::LoadStaticBackImage(CThemeStatic* label, CString name)
{
    static const skin::SkinKeys<CThemeStatic> keys { skin::keys::Image<CThemeStatic>(L"(Back)", &CThemeStatic::SetBackImage) };
    skin::ApplySkinKeys(*this, label, name, keys);
}
