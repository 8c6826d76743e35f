/*
 * Keeps a snapshot of the removable drives and answers the selection box by index. The constructor
 * only stores the source, so the table is empty until Read is called. Item text and formatting
 * look the drive up through GetDrive, which turns a bad index into null.
 */
#include "DriveTable.h"

#include "Fat32Format.h"

CDriveTable::CDriveTable(Source source) : m_source(std::move(source))
{
    // Calling an empty std::function would throw.
    if (!m_source)
        m_source = [] { return morvel::EnumRemovableDrives(); };
}

void CDriveTable::Read()
{
    // Replaces the whole list, so pointers from an earlier GetDrive no longer hold.
    m_drives = m_source();
    if (m_drives.size() > kMaxDrives)
        m_drives.resize(kMaxDrives);
    for (int i = 0; i < GetCount(); ++i)
        TRACE(L"m_DriverLetter[%d] [%s] = CheckSystemType :: %s\r\n", i, m_drives[i].Root.c_str(), m_drives[i].FileSystem.c_str());
}

CString CDriveTable::GetItemText(int index) const
{
    const morvel::RemovableDrive* drive = GetDrive(index);
    if (!drive)
        return CString();
    CString text;
    text.Format(L"%s   ::   %s", drive->Root.c_str(), drive->FileSystem.c_str());
    return text;
}

const morvel::RemovableDrive* CDriveTable::GetDrive(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_drives[static_cast<size_t>(index)];
}

int CDriveTable::GetDefaultChoice() const
{
    int chosen = -1;
    for (int i = 0; i < GetCount(); ++i) {
        // The first drive is taken, then each exFAT drive overrides it: FAT32, exFAT, exFAT gives
        // 2.
        if (chosen < 0 || m_drives[static_cast<size_t>(i)].FileSystem == L"exFAT")
            chosen = i;
    }
    return chosen;
}

BOOL CDriveTable::Format(int index) const
{
    const morvel::RemovableDrive* drive = GetDrive(index);
    if (!drive) {
        TRACE(L"FormatProcess :: no drive chosen\r\n");
        return FALSE;
    }
    return FormatProcess(CString(drive->Root), drive->Identity);
}
