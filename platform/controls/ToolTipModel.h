// The tools of a tooltip control and the pointer's walk over them: which tool the pointer is
// on, whether its tip is waiting, shown or put off until the pointer leaves. No window, no
// timers: the window turns the answers into timers, showing and hiding.
#pragma once

#include "controls/ToolTipDefs.h"

#include <string>
#include <vector>

namespace morvel {

class ToolTipModel {
public:
    struct Tool {
        UINT flags { 0 };
        HWND hwnd { nullptr };
        UINT_PTR id { 0 };
        RECT rect {};
        std::wstring text;
    };

    // A tool is known by its window and id; a second tool under the same key is refused.
    bool Add(const TTTOOLINFOW& info);
    bool Remove(HWND hwnd, UINT_PTR id);
    Tool* Find(HWND hwnd, UINT_PTR id);
    const Tool* At(size_t index) const { return index < m_tools.size() ? &m_tools[index] : nullptr; }
    size_t Count() const { return m_tools.size(); }

    // The tool under a point of `hwnd`'s client area: a TTF_IDISHWND tool covers its whole
    // window, any other its rectangle in its window.
    const Tool* HitTest(HWND hwnd, POINT client) const;

    // What the pointer's walk asks of the window.
    enum class Step { Nothing, StartWaiting, Hide };

    // The pointer moved to `tool` (null: off every tool).
    Step PointerAt(const Tool* tool);
    // A button went down: the tip hides and stays hidden until the pointer leaves the tool.
    Step ButtonPressed();
    // The tip's time is up: hidden until the pointer leaves the tool.
    void TimedOut() { m_putOff = true; }
    // The pointer left the current tool by a way the control was not told of.
    void Left();

    const Tool* Current() const;
    bool PutOff() const { return m_putOff; }

private:
    static bool SameTool(const Tool& tool, HWND hwnd, UINT_PTR id) { return tool.hwnd == hwnd && tool.id == id; }

    std::vector<Tool> m_tools;
    // The current tool by key, so that adding and removing tools never leaves it dangling.
    bool m_hasCurrent { false };
    HWND m_currentHwnd { nullptr };
    UINT_PTR m_currentId { 0 };
    bool m_putOff { false };
};

} // namespace morvel
