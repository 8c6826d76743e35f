// A themed control as the dialog owns it: the IThemeCtrl face of any themed class that has
// the skin name, skin rectangle and reset operations. The holder deletes the control.
#pragma once

#include "IThemeCtrl.h"

#include <concepts>
#include <memory>

template <class T>
class ThemeCtrlHolder final : public IThemeCtrl {
public:
    explicit ThemeCtrlHolder(std::unique_ptr<T> control) : m_control(std::move(control)) { }

    T* Get() const { return m_control.get(); }

    CWnd* GetWnd() override { return m_control.get(); }
    CString GetName() const override { return m_control->GetName(); }
    void SetName(CString name) override { m_control->SetName(name); }
    CRect GetSkinRect() const override { return m_control->GetSkinRect(); }
    void SetSkinRect(int left, int top, int right, int bottom) override { m_control->SetSkinRect(left, top, right, bottom); }
    void ResetSkin() override { m_control->ResetSkin(); }

    bool HasCaption() const override { return kHasCaption; }
    CString GetCaption() const override
    {
        if constexpr (kHasCaption)
            return m_control->GetCaption();
        return {};
    }
    void SetCaption(CString text) override
    {
        if constexpr (kHasCaption)
            m_control->SetCaption(text);
    }

private:
    static constexpr bool kHasCaption = requires(T& control, CString text) {
        { control.GetCaption() } -> std::convertible_to<CString>;
        control.SetCaption(text);
    };

    std::unique_ptr<T> m_control;
};
