// Drives arbitrary bytes through the animated picture's loading: the GIF block walk (every
// frame counted, cut into a GIF of its own and freed) and CThemePicture::LoadFromMemory,
// then the drawing of a single picture. Animations are loaded, not played. Shared by the
// fuzzer and the corpus replay test; the platform must be started.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns the frames the walk found.
int DrivePictureLoading(const uint8_t* data, size_t size);
