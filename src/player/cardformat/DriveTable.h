// The drives the drive selection box offers: the removable drives with a recognised file system,
// each kept with the identity that FormatProcess checks before it writes. The box lists them in
// slot order as "root   ::   file system" and preselects the first, or the last one formatted
// exFAT (a camera card that still needs FAT32).
#pragma once

#include "Win32.h"

#include <functional>
#include <vector>

class CDriveTable {
public:
    using Source = std::function<std::vector<morvel::RemovableDrive>()>;
    static constexpr int kMaxDrives = 32;

    // Reads drives from `source`; by default the machine's removable drives.
    explicit CDriveTable(Source source = {});

    // Reads the drives again; at most kMaxDrives are kept.
    void Read();
    int GetCount() const { return static_cast<int>(m_drives.size()); }
    // The item text, "%s   ::   %s" of root and file-system name; empty for no drive.
    CString GetItemText(int index) const;
    const morvel::RemovableDrive* GetDrive(int index) const;
    // The drive chosen when the list is built; -1 when none is listed.
    int GetDefaultChoice() const;
    // Formats the drive at `index` as FAT32 when it is still the card that was listed. An index
    // naming no drive formats nothing and fails.
    BOOL Format(int index) const;

private:
    Source m_source;
    std::vector<morvel::RemovableDrive> m_drives;
};
