// The settings dialog's card-format button (BtnFormater, 1405, hidden on every page): its
// OnBnClickedBtnFormater calls RunCardFormatDialog(). Link player_drivebox.
#pragma once

#include "DriveTable.h"

// Runs the drive selection box with no parent and the skin section "DlgMsgBox2_Find_Drive",
// modal. `drives` lists the drives it offers; by default the machine's removable drives (tests
// pass their image-backed drives only). The box's result carries nothing and is not returned.
void RunCardFormatDialog(CDriveTable::Source drives = {});
