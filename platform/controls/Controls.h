// The dialog manager and the standard controls, at the Win32 level.
#pragma once

#include "controls/ControlDefs.h"
#include "controls/DialogDefs.h"
#include "controls/DialogTemplate.h"
#include "controls/DialogUnits.h"
#include "controls/ImageList.h"
#include "controls/Dialogs.h"
#include "controls/ListViewDefs.h"
#include "controls/MenuTemplate.h"
#include "controls/Menus.h"
#include "controls/MessageBox.h"
#include "controls/ScrollBars.h"
#include "controls/StandardControls.h"
#include "controls/ToolTipDefs.h"
