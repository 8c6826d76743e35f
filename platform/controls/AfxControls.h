// The MFC control classes over the standard controls.
#pragma once

#include "controls/CButton.h"
#include "controls/CEdit.h"
#include "controls/CListBox.h"
#include "controls/CListCtrl.h"
#include "controls/CSliderCtrl.h"
