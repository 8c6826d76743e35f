// Menu templates as declarative tables, registered by resource id (type RT_MENU). The fields
// follow a resource script's MENU statement:
//
//   morvel::MenuTemplates::Register({ 300, {
//       { L"&File", {
//           { L"&Open", 301 },
//           { },                                    // separator
//           { L"Recent", { { L"One", 311, MF_CHECKED } } },
//       } },
//   } });
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace morvel {

struct MenuItemTemplate {
    // A separator.
    MenuItemTemplate() = default;
    // A command with MF_GRAYED, MF_CHECKED or MFT_RADIOCHECK flags.
    MenuItemTemplate(std::wstring text, UINT id, UINT flags = 0) : text(std::move(text)), id(id), flags(flags) { }
    // A popup.
    MenuItemTemplate(std::wstring text, std::vector<MenuItemTemplate> popup, UINT flags = 0)
        : text(std::move(text)), flags(flags), popup(std::move(popup)), isPopup(true)
    {
    }

    std::wstring text;
    UINT id { 0 };
    UINT flags { 0 };
    std::vector<MenuItemTemplate> popup;
    bool isPopup { false };
};

struct MenuTemplate {
    int id { 0 };
    std::vector<MenuItemTemplate> items;
};

// The process-wide table of menu templates.
class MenuTemplates {
public:
    // False (and an error trace) when the id is taken: the first registration stays.
    static bool Register(MenuTemplate menu);
    static void Unregister(int id);
    // Integer resource names only; null when unknown.
    static const MenuTemplate* Find(LPCWSTR name);
    static const MenuTemplate* Find(int id);
};

} // namespace morvel
