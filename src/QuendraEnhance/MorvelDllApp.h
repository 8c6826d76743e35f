#pragma once

// The library's application object. Its one instance, theApp, is constructed when the
// library is loaded and destroyed when it is unloaded; it keeps no state, and the
// exports never touch it.
class CMorvelDllApp final {
public:
    CMorvelDllApp();

    bool InitInstance();
};

extern CMorvelDllApp theApp;
