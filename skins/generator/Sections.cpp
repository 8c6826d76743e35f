#include "SkinModel.h"

namespace skingen {

std::vector<Section> AllSections()
{
    std::vector<Section> sections;
    sections.push_back(MainWindowSection());
    return sections;
}

} // namespace skingen
