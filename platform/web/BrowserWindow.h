// The browser control's window: a child window of class "WebBrowser" whose page engine
// (WebView.h) follows its place and visibility and goes with it.
//
//     HWND browser = CreateWindowExW(0, morvel::web::kBrowserClassName, L"", WS_CHILD | WS_VISIBLE,
//                                    0, 0, 400, 300, parent, HMENU(1010), nullptr, nullptr);
//     morvel::web::BrowserView(browser)->Navigate(L"res:///program/180");
#pragma once

#include "web/WebView.h"

namespace morvel::web {

inline constexpr wchar_t kBrowserClassName[] = L"WebBrowser";

// Registers the window class; the platform's start calls it. Calls after the first do nothing.
void RegisterBrowserClass();

// The engine of a browser window; null for any other window.
WebView* BrowserView(HWND browser);

} // namespace morvel::web
