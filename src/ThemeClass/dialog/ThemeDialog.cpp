/*
 * Constructs the dialog from a template id, which it keeps, and resets its skin.
 */
#include "ThemeDialog.h"

IMPLEMENT_DYNAMIC(CThemeDialog, CDialog)

CThemeDialog::CThemeDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
    , m_nTemplateId(nIDTemplate)
{
    ResetSkin();
}
