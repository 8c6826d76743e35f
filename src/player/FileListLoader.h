// CFileListLoader: reads the date, time, channel and category of a recording out of its file
// name and adds the recording to a recording list. It never opens the file.
#pragma once

#include "FileData.h"

#include "core/CString.h"

class CFileManage;

class CFileListLoader {
public:
    explicit CFileListLoader(CFileManage& fileManage) : m_FileManage(fileManage) { }

    // Parses the path and adds its record; a path already listed is left alone.
    void AddFile(CString strPath);

    static ST_FILE_DATA ParseFileName(const CString& strPath);
    // The name before its last '.' followed by the name's last four characters.
    static CString RejoinExtension(CString strName);

private:
    CFileManage& m_FileManage;
};
