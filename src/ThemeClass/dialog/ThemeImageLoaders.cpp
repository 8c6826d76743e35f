// Image loaders: a control's skin images read again by its skin name and handed to its image
// setters, without the rest of its keys. A NULL control reads nothing.
#include "ThemeSkinKey.h"

#include "ThemeButton.h"
#include "ThemeSlider.h"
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

void CThemeDialog::LoadSliderImages(CThemeSlider* slider, CString name)
{
    using S = CThemeSlider;
    static const skin::SkinKeys<S> keys {
        skin::keys::Image<S>(L"(Back)", &S::SetBackImage),
        skin::keys::Image<S>(L"(BackProg)", &S::SetBackProgImage),
        skin::keys::Image<S>(L"(Bar)", &S::SetBarImage),
    };
    skin::ApplySkinKeys(*this, slider, name, keys);
}

// The slider's track in three pieces, each a plain and a progress image: the middle under
// `name`, the ends under `leftName` and `rightName`.
void CThemeDialog::LoadSliderImageSets(CThemeSlider* slider, CString leftName, CString name, CString rightName, CRect position)
{
    if (!slider)
        return;
    slider->SetSkinRect(position.left, position.top, position.right, position.bottom);
    const CRect place = gf_DecodeWndPosRect(position.left, position.top, position.right, position.bottom, this);
    slider->MoveWindow(place.left, place.top, place.Width(), place.Height(), TRUE);

    using S = CThemeSlider;
    using skin::keys::Image;
    static const skin::SkinKeys<S> middle { Image<S>(L"(Back)", &S::SetBackImage), Image<S>(L"(BackProg)", &S::SetBackProgImage) };
    static const skin::SkinKeys<S> left { Image<S>(L"(Back)", &S::SetBackLeftImage), Image<S>(L"(BackProg)", &S::SetBackProgLeftImage) };
    static const skin::SkinKeys<S> right { Image<S>(L"(Back)", &S::SetBackRightImage), Image<S>(L"(BackProg)", &S::SetBackProgRightImage) };
    skin::ApplySkinKeys(*this, slider, name, middle);
    skin::ApplySkinKeys(*this, slider, leftName, left);
    skin::ApplySkinKeys(*this, slider, rightName, right);
}
