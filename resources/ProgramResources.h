// The program's own resources: dialog templates, bitmaps and cursors under their resource ids
// (ResourceIds.h). The program registers them at start, before it creates a window; so do the
// tests that use them. Calls after the first do nothing.
#pragma once

namespace morvel {

void RegisterProgramResources();

} // namespace morvel
