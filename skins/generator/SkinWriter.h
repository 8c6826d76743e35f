// Writes one skin variant: every key of every section and control into the five files, and
// every image they or the windows' code name into the folder.
#pragma once

#include "Palette.h"
#include "SkinModel.h"

#include <filesystem>
#include <vector>

namespace skingen {

void WriteSkin(const std::vector<Section>& sections, const Palette& palette, const std::filesystem::path& folder);

} // namespace skingen
