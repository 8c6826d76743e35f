// The key tables of the themed control kinds, one per class, in reading order. Internal to
// the skin framework: others read them through ThemeSkinKeyNames.
#pragma once

#include "ThemeSkinKey.h"

class CThemeButton;
class CThemeCheck;
class CThemeCombo;
class CThemeEdit;
class CThemeGrid;
class CThemeGroup;
class CThemeListBox;
class CThemeListCtrl;
class CThemeMenu;
class CThemePicture;
class CThemeProgress;
class CThemeScroll;
class CThemeSlider;
class CThemeStatic;

namespace skin {

const SkinKeys<CThemeStatic>& StaticSkinKeys();
const SkinKeys<CThemeGroup>& GroupSkinKeys();
const SkinKeys<CThemePicture>& PictureSkinKeys();
const SkinKeys<CThemeButton>& ButtonSkinKeys();
const SkinKeys<CThemeCheck>& CheckSkinKeys();
const SkinKeys<CThemeProgress>& ProgressSkinKeys();
const SkinKeys<CThemeMenu>& MenuSkinKeys();
const SkinKeys<CThemeSlider>& SliderSkinKeys();
const SkinKeys<CThemeScroll>& ScrollSkinKeys();
const SkinKeys<CThemeEdit>& EditSkinKeys();
const SkinKeys<CThemeListBox>& ListBoxSkinKeys();
const SkinKeys<CThemeCombo>& ComboSkinKeys();
const SkinKeys<CThemeListCtrl>& ListCtrlSkinKeys();
const SkinKeys<CThemeGrid>& GridSkinKeys();

} // namespace skin
