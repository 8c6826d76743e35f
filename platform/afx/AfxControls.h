// The MFC control classes over the standard controls.
#pragma once

#include "afx/CButton.h"
#include "afx/CComboBox.h"
#include "afx/CEdit.h"
#include "afx/CHeaderCtrl.h"
#include "afx/CImageList.h"
#include "afx/CListBox.h"
#include "afx/CListCtrl.h"
#include "afx/CProgressCtrl.h"
#include "afx/CScrollBar.h"
#include "afx/CSliderCtrl.h"
#include "afx/CStatic.h"
#include "afx/CToolTipCtrl.h"
