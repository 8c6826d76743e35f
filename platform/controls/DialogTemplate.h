// Dialog templates as declarative tables, registered by resource id.
//
//   static const morvel::DialogTemplateRegistration dialog177 { {
//       .id = 177, .style = WS_POPUP | DS_SETFONT, .exStyle = WS_EX_APPWINDOW,
//       .rect = { 0, 0, 244, 134 }, .font = { L"MS Shell Dlg", 8 },
//       .controls = {
//           { .className = L"Button", .id = 1000, .style = WS_TABSTOP, .rect = { 223, 7, 14, 11 }, .text = L"X" },
//       } } };
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace morvel {

// Position and size in dialog units, as a template states them.
struct DialogRect {
    short x { 0 };
    short y { 0 };
    short cx { 0 };
    short cy { 0 };
};

struct DialogFont {
    std::wstring face;
    int pointSize { 0 };
};

// One control, in creation order (which is also the tab and z-order).
struct DialogItem {
    std::wstring className;
    int id { 0 };
    // WS_CHILD is implied; WS_VISIBLE is not (a template states it, as resource compilers do).
    DWORD style { 0 };
    DWORD exStyle { 0 };
    DialogRect rect;
    std::wstring text;
    // Initial strings of a list or combo box.
    std::vector<std::wstring> items;
};

struct DialogTemplate {
    int id { 0 };
    DWORD style { 0 };
    DWORD exStyle { 0 };
    DialogRect rect;
    DialogFont font;
    std::wstring title;
    // Window class of the dialog itself; empty means the standard dialog class.
    std::wstring className;
    std::vector<DialogItem> controls;
};

// The process-wide table of templates.
class DialogTemplates {
public:
    // False (and an error trace) when the id is taken: the first registration stays.
    static bool Register(DialogTemplate dialog);
    static void Unregister(int id);
    // Integer resource names only (MAKEINTRESOURCE); null when unknown.
    static const DialogTemplate* Find(LPCWSTR name);
    static const DialogTemplate* Find(int id);
};

// Registers a template from a translation unit's static initialisation.
struct DialogTemplateRegistration {
    explicit DialogTemplateRegistration(DialogTemplate dialog) { DialogTemplates::Register(std::move(dialog)); }
};

} // namespace morvel
