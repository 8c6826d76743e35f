// CFileException::ReportError, kept here since message boxes belong to this library.
#include "afx/CWinApp.h"
#include "core/FileException.h"

int CFileException::ReportError(UINT type, UINT) const
{
    return AfxMessageBox(GetErrorMessage(), type ? type : MB_OK | MB_ICONEXCLAMATION);
}
