// Dialog templates as declarative tables, registered by resource id from an explicit
// registration call. The fields follow the order of a resource script's DIALOGEX and CONTROL
// statements:
//
//   morvel::DialogTemplates::Register({ 177, { 0, 0, 244, 134 },
//       WS_POPUP | DS_SETFONT, WS_EX_APPWINDOW, L"", { L"MS Shell Dlg", 8 }, {
//           { L"X", 1000, L"Button", WS_VISIBLE | WS_TABSTOP, { 223, 7, 14, 11 } },
//           { L"OK", 999, L"Button", WS_VISIBLE | WS_TABSTOP, { 97, 116, 50, 14 } },
//       } });
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <utility>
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
    DialogItem(std::wstring text, int id, std::wstring className, DWORD style, DialogRect rect, DWORD exStyle = 0,
        std::vector<std::wstring> items = {})
        : text(std::move(text)), id(id), className(std::move(className)), style(style), rect(rect), exStyle(exStyle),
          items(std::move(items))
    {
    }

    std::wstring text;
    int id { 0 };
    std::wstring className;
    // WS_CHILD is implied; WS_VISIBLE is not (a template states it, as resource compilers do).
    DWORD style { 0 };
    DialogRect rect;
    DWORD exStyle { 0 };
    // Initial strings of a list or combo box.
    std::vector<std::wstring> items;
};

struct DialogTemplate {
    DialogTemplate(int id, DialogRect rect, DWORD style, DWORD exStyle, std::wstring title, DialogFont font,
        std::vector<DialogItem> controls, std::wstring className = {})
        : id(id), rect(rect), style(style), exStyle(exStyle), title(std::move(title)), font(std::move(font)),
          controls(std::move(controls)), className(std::move(className))
    {
    }

    int id { 0 };
    DialogRect rect;
    DWORD style { 0 };
    DWORD exStyle { 0 };
    std::wstring title;
    DialogFont font;
    std::vector<DialogItem> controls;
    // Window class of the dialog itself; empty means the standard dialog class.
    std::wstring className;
};

// The process-wide table of templates.
class DialogTemplates {
public:
    // False (and an error trace) when the id is taken: the first registration stays.
    static bool Register(DialogTemplate dialog);
    static void Unregister(int id);
    // Integer resource names only (MAKEINTRESOURCE); null when unknown. Creating a dialog from
    // an unknown template traces the id and fails.
    static const DialogTemplate* Find(LPCWSTR name);
    static const DialogTemplate* Find(int id);
};

// Registers a template when a test's own unit initialises; the program registers its templates
// from RegisterProgramResources instead.
struct DialogTemplateRegistration {
    explicit DialogTemplateRegistration(DialogTemplate dialog) { DialogTemplates::Register(std::move(dialog)); }
};

} // namespace morvel
