// The play list's rows of the recording list: category, date, display name, value and path,
// with the record as the row's item data.
#include "FileListLoader.h"

#include "FileManage.h"
#include "ListCtrlOp.h"

void CFileListLoader::RefreshList()
{
    if (!m_pPlayList)
        return;
    m_pPlayList->DeleteAllItems();
    m_pPlayList->ClearCurrentRow();
    for (ST_FILE_DATA* node = m_FileManage.m_pHead ? m_FileManage.m_pHead->pNext : nullptr; node && node != m_FileManage.m_pTail;
         node = node->pNext)
        AddListRow(node);
}

void CFileListLoader::AddListRow(const ST_FILE_DATA* pData)
{
    CString value;
    value.Format(L"%d", pData->nValue);
    const CString texts[5] { pData->strCategory, pData->strDate, pData->strDispName, value, pData->strPath };
    InsertListRow(texts, pData);
}

void CFileListLoader::InsertListRow(const CString (&texts)[5], const ST_FILE_DATA* pData)
{
    if (!m_pPlayList)
        return;
    const int row = m_pPlayList->InsertItem(0, texts[0].GetString());
    if (row < 0)
        return;
    for (int column = 1; column < 5; ++column)
        m_pPlayList->SetItemText(row, column, texts[column].GetString());
    m_pPlayList->SetItemData(0, reinterpret_cast<DWORD_PTR>(pData));
}
