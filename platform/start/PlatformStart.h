// The platform's start: wires its modules together before the first window exists. CWinApp's
// entry (AfxWinMain) and the test fixture call it; nothing here runs on its own.
#pragma once

namespace morvel {

// Installs the drawing module's default handling of painting, erasing, non-client frames and
// control colours, the presentation of layered windows, the standard control classes and the
// browser control's class.
// Calls after the first do nothing.
void StartPlatform();

} // namespace morvel
