// CThemeDialog: the base of every skinned window. This part holds the skin files' readers
// and writers, the resolution of skin image names and the dialog's two skin folders.
//
// The five skin files lie in the theme folder g_strThemePath: "ConfigText.ini" (texts, "\n"
// written as backslash and n), "ConfigColor.ini" ("r,g,b"), "ConfigImage.ini" (image names),
// "ConfigPos.ini" ("l,t,r,b" in the position encoding) and "ConfigValue.ini" (integers). A
// key is a skin name and a property in parentheses, such as "Dlg(Pos)"; each window reads its
// own section. The readers return the count of characters read (0: missing or empty, keep the
// default) and always write their out value. They use nothing of the dialog object.
#pragma once

#include "Afx.h"

#include <vector>

class CThemeDialog : public CDialog {
    DECLARE_DYNAMIC(CThemeDialog)

public:
    explicit CThemeDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CThemeDialog() override;

    // Skin values.
    static int GetConfigText(CString section, CString key, CString* text);
    static int GetConfigColor(CString section, CString key, COLORREF* color);
    static int GetConfigImage(CString section, CString key, CString* name);
    static int GetConfigPos(CString section, CString key, CRect* rect);
    static int GetConfigValue(CString section, CString key, int* value);

    static BOOL SetConfigText(CString section, CString key, CString text);
    static BOOL SetConfigColor(CString section, CString key, COLORREF color);
    static BOOL SetConfigImage(CString section, CString key, CString name);
    static BOOL SetConfigPos(CString section, CString key, int left, int top, int right, int bottom);
    static BOOL SetConfigValue(CString section, CString key, int value);
    // "Dlg(Pos)" of the dialog's section: its window rectangle in screen coordinates.
    BOOL SaveDialogPos();

    // One entry of an ini file: an absolute path as it is, any other in the user data folder.
    static int ReadProfileString(CString file, CString section, CString key, CString* value);
    static int ReadProfileInt(CString file, CString section, CString key, int* value);
    static int ReadProfileRect(CString file, CString section, CString key, CRect* rect);
    static int ReadProfileColor(CString file, CString section, CString key, COLORREF* color);

    // Up to four comma-separated signed integers (more fields are ignored; a field without
    // digits is 0; beyond the int range saturates). A colour keeps the low byte of each part.
    static CRect ParseRect(CString text);
    static COLORREF ParseColor(CString text);
    // TRUE when the rectangle never moves on resize: all four within -9999..9999 and either
    // all zero or positive, or all -1.
    static BOOL IsFixedPos(int left, int top, int right, int bottom);

    // The absolute path of a skin image: an absolute name as it is, else against the image
    // folder, which lies in the program folder unless it is absolute itself.
    CString GetImageFilePath(CString name) const;
    CString GetImagePath() const { return m_Property.strImagePath; }
    void SetImagePath(CString folder);
    void SetConfigPath(CString folder);

    // Names of the skin folders in the program folder (those holding "ConfigPos.ini" and with
    // no dot in their names), one a line.
    static CString EnumSkinFolders();
    // gf_SetThemePath, then this dialog's and its child dialogs' folders follow.
    void SetThemePathAll(CString path);

    CString GetName() const { return m_Property.strSkinName; }
    void SetName(CString name) { m_Property.strSkinName = name; }
    void AddChildDialog(CThemeDialog* child);

    // The dialog's skin properties (grown with the dialog's painting and layout).
    struct ST_DLG_PROPERTY {
        CString strImagePath;
        CString strConfigPath;
        CString strSection;
        CString strSkinName;
    };

protected:
    ST_DLG_PROPERTY m_Property;
    UINT m_nTemplateId { 0 };
    // Child dialogs placed by this one; not owned.
    std::vector<CThemeDialog*> m_ChildDialogs;
};
