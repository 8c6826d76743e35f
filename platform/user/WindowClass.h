// A registered window class.
#pragma once

#include "user/WinUser.h"

#include <memory>
#include <string>
#include <vector>

namespace morvel {

struct WindowClass {
    ATOM atom { 0 };
    std::wstring name;
    UINT style { 0 };
    WNDPROC proc { nullptr };
    int classExtra { 0 };
    int windowExtra { 0 };
    HINSTANCE instance { nullptr };
    HICON icon { nullptr };
    HICON smallIcon { nullptr };
    HCURSOR cursor { nullptr };
    HBRUSH background { nullptr };
    std::wstring menuName;
    std::vector<BYTE> extra;
};

// Class names compare case-insensitively; an integer name is an atom.
class ClassRegistry {
public:
    static ATOM Register(const WNDCLASSEXW& wc);
    static bool Unregister(LPCWSTR name);
    static std::shared_ptr<WindowClass> Find(LPCWSTR name);
};

} // namespace morvel
