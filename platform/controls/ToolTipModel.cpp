/*
 * Keeps the list of tools and decides which one the pointer is on and what the window must do
 * about it. The window passes a point to HitTest, hands the result to PointerAt and acts on the
 * step it gets back. Presses and time-outs set a put-off flag that lasts until the pointer changes
 * tool or leaves. Pointers returned by the lookups point into the vector, so they hold only until
 * the next Add or Remove.
 */
#include "controls/ToolTipModel.h"

#include <algorithm>

namespace morvel {

namespace {

std::wstring ToolText(LPCWSTR text)
{
    // Texts the owner would answer on request, and resource ids, show no tip here.
    if (!text || text == LPSTR_TEXTCALLBACKW || IS_INTRESOURCE(text))
        return {};
    return text;
}

} // namespace

bool ToolTipModel::Add(const TTTOOLINFOW& info)
{
    if (Find(info.hwnd, info.uId))
        return false;
    // The text is copied, so the caller may free its buffer once Add returns.
    m_tools.push_back({ info.uFlags, info.hwnd, info.uId, info.rect, ToolText(info.lpszText) });
    return true;
}

bool ToolTipModel::Remove(HWND hwnd, UINT_PTR id)
{
    auto found = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& tool) { return SameTool(tool, hwnd, id); });
    if (found == m_tools.end())
        return false;
    m_tools.erase(found);
    // Without this a tool added later under the same key would at once count as current.
    if (m_hasCurrent && m_currentHwnd == hwnd && m_currentId == id)
        Left();
    return true;
}

ToolTipModel::Tool* ToolTipModel::Find(HWND hwnd, UINT_PTR id)
{
    auto found = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& tool) { return SameTool(tool, hwnd, id); });
    return found == m_tools.end() ? nullptr : &*found;
}

const ToolTipModel::Tool* ToolTipModel::HitTest(HWND hwnd, POINT client) const
{
    // The first match in the order of adding wins where rectangles overlap.
    for (const Tool& tool : m_tools) {
        if (tool.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(tool.id) == hwnd)
                return &tool;
        } else if (tool.hwnd == hwnd && PtInRect(&tool.rect, client)) {
            return &tool;
        }
    }
    return nullptr;
}

const ToolTipModel::Tool* ToolTipModel::Current() const
{
    if (!m_hasCurrent)
        return nullptr;
    auto found = std::find_if(m_tools.begin(), m_tools.end(), [&](const Tool& tool) { return SameTool(tool, m_currentHwnd, m_currentId); });
    return found == m_tools.end() ? nullptr : &*found;
}

ToolTipModel::Step ToolTipModel::PointerAt(const Tool* tool)
{
    // Comparing addresses is enough because both pointers lead into m_tools. Null equals null, so
    // moving about off every tool asks for nothing.
    const Tool* current = Current();
    if (tool == current)
        return Step::Nothing;
    // A press or time-out counts for one tool, so arriving on another may show a tip again.
    m_putOff = false;
    m_hasCurrent = tool != nullptr;
    m_currentHwnd = tool ? tool->hwnd : nullptr;
    m_currentId = tool ? tool->id : 0;
    return tool ? Step::StartWaiting : Step::Hide;
}

ToolTipModel::Step ToolTipModel::ButtonPressed()
{
    if (!m_hasCurrent)
        return Step::Nothing;
    m_putOff = true;
    return Step::Hide;
}

void ToolTipModel::Left()
{
    m_hasCurrent = false;
    m_currentHwnd = nullptr;
    m_currentId = 0;
    m_putOff = false;
}

} // namespace morvel
