/*
 * Defines the one application object, whose constructor runs an InitInstance that just returns
 * true.
 */
#include "MorvelDllApp.h"

CMorvelDllApp theApp;

CMorvelDllApp::CMorvelDllApp()
{
    InitInstance();
}

bool CMorvelDllApp::InitInstance()
{
    return true;
}
