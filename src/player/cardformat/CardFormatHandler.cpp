/*
 * Moves the drive source into a local box and blocks until it closes.
 */
#include "CardFormatHandler.h"

#include "MsgBoxDlg2.h"

void RunCardFormatDialog(CDriveTable::Source drives)
{
    CMsgBoxDlg2 box(nullptr, std::move(drives));
    box.m_strMsgKey = L"DlgMsgBox2_Find_Drive";
    box.DoModal();
}
