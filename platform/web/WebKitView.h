// The screen's page engine: a WebKitGTK web view that the GTK backend shows over the browser
// window's top-level window at the browser window's place. WebKit runs on the backend's GTK
// thread: calls from the UI thread are posted there in order, and only Evaluate and Snapshot
// wait for their answer. "res:" addresses are served from the program's resources
// (ResourceUrl.h), and a body with scroll="no" never scrolls.
#pragma once

#include "web/WebView.h"

namespace morvel::web {

// Makes the browser windows created from now on run WebKit when the installed backend is the
// GTK one; otherwise they keep the headless engine. The program calls it once at start.
void UseWebKitOnScreen();

} // namespace morvel::web
