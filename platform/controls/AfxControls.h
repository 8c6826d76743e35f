// The MFC control classes over the standard controls.
#pragma once

#include "controls/CButton.h"
#include "controls/CComboBox.h"
#include "controls/CEdit.h"
#include "controls/CHeaderCtrl.h"
#include "controls/CListBox.h"
#include "controls/CListCtrl.h"
#include "controls/CProgressCtrl.h"
#include "controls/CScrollBar.h"
#include "controls/CSliderCtrl.h"
#include "controls/CStatic.h"
