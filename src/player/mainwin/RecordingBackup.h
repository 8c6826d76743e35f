// Backing up the playing recording: the played file and its front or rear partner are copied
// into the folder Backup of the user's home folder, replacing copies of the same name. A copy
// is written beside its target and renamed over it, so a failed copy keeps the earlier one;
// nothing is ever deleted and nothing is written outside the folder.
#pragma once

#include "Win32.h"

// "<home>/Backup"; empty when the user has no home folder.
CString BackupFolder();

// The partner of a channel file: in the file name only, every "_F_" becomes "_R_", or when the
// name holds none, every "_R_" becomes "_F_". Empty when the name has no partner (it would
// name the file itself).
CString PartnerFilePath(const CString& playFile);

enum class BackupOutcome {
    Copied,        // the file (and its partner, when it has one on disk) copied
    NoFolder,      // no home folder, or the Backup folder cannot be made
    CopyFailed,    // a copy failed; earlier copies are intact
};

struct BackupResult {
    BackupOutcome Outcome { BackupOutcome::Copied };
    int FilesCopied { 0 };
    CString Failed; // the file whose copy failed
};

// Copies `playFile` (under its name on disk) and, unless the recording has one channel, its
// partner when that exists, into `folder` (BackupFolder() when empty).
BackupResult BackupRecording(const CString& playFile, int channelCount, CString folder = CString());
