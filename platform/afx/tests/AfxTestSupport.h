// Shared pieces of the MFC layer's tests: the fixture and an event log.
#pragma once

#include "afx/AfxCore.h"
#include "afx/AfxControls.h"
#include "afx/AfxGdi.h"
#include "testing/PlatformTest.h"

#include <string>
#include <vector>

namespace morvel::afxtest {

using Log = std::vector<std::string>;

class AfxTest : public PlatformTest {
public:
    void Press(int key) { PressKey(key); }
    void ClickAt(POINT screen) { Click(screen); }
    void ClickCentre(HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        Click({ (r.left + r.right) / 2, (r.top + r.bottom) / 2 });
    }
};

} // namespace morvel::afxtest
