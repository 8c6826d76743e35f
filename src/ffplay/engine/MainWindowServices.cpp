/*
 * Defines the shared main-window handle, null until set, and the model text.
 */
#include "MainWindowServices.h"

std::atomic<HWND> g_main_hwnd { nullptr };
ModelName g_model_name;
