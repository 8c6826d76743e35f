/*
 * Collects the skin's sections in one list: the main window first, then settings, graph and map,
 * the message boxes last.
 */
#include "SkinModel.h"

namespace skingen {

std::vector<Section> AllSections()
{
    std::vector<Section> sections;
    sections.push_back(MainWindowSection());
    sections.push_back(SettingSection());
    sections.push_back(GraphSection());
    sections.push_back(MapSection());
    for (Section& box : MessageBoxSections())
        sections.push_back(std::move(box));
    return sections;
}

} // namespace skingen
