/*
 * Hands the template id to CDialog and keeps it; child dialogs are gathered in call order, null
 * pointers skipped.
 */
#include "ThemeDialog.h"

IMPLEMENT_DYNAMIC(CThemeDialog, CDialog)

CThemeDialog::CThemeDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
    , m_nTemplateId(nIDTemplate)
{
}

CThemeDialog::~CThemeDialog() = default;

void CThemeDialog::AddChildDialog(CThemeDialog* child)
{
    if (child)
        m_ChildDialogs.push_back(child);
}
