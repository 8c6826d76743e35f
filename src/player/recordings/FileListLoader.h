// CFileListLoader: reads the date, time, channel and category of a recording out of its file
// name and adds the recording to a recording list. It never opens the file.
#pragma once

#include "FileData.h"

#include "core/CString.h"

class CFileManage;
class CListCtrlOp;

class CFileListLoader {
public:
    explicit CFileListLoader(CFileManage& fileManage) : m_FileManage(fileManage) { }
    // With the play list whose rows the row methods fill.
    CFileListLoader(CFileManage& fileManage, CListCtrlOp& playList) : m_FileManage(fileManage), m_pPlayList(&playList) { }

    // Parses the path and adds its record; a path already listed is left alone.
    void AddFile(CString strPath);

    static ST_FILE_DATA ParseFileName(const CString& strPath);
    // The name before its last '.' followed by the name's last four characters.
    static CString RejoinExtension(CString strName);

    // Rows of the play list (FileListLoaderRows.cpp, built with the play list); each row goes to
    // the top, so the list shows the records bottom-up. They do nothing without a play list.
    // All records as rows, the current row and node forgotten.
    void RefreshList();
    void AddListRow(const ST_FILE_DATA* pData);
    void InsertListRow(const CString (&texts)[5], const ST_FILE_DATA* pData);

private:
    CFileManage& m_FileManage;
    CListCtrlOp* m_pPlayList { nullptr };
};
