// One registration function per resource file; RegisterProgramResources calls each once.
#pragma once

namespace morvel::resources {

void RegisterChannelDialogs();
void RegisterCursors();
void RegisterDownloadBitmaps();
void RegisterDownloadDialogs();
void RegisterMessageBoxDialogs();
// Written at build time by the skins' generator.
void RegisterDrawnImages();
void RegisterMainDialog();
void RegisterMapGraphDialogs();
// Written at build time from resources/map/.
void RegisterMapFiles();
void RegisterProgramIcon();
void RegisterSettingDialog();
void RegisterTestDialogs();

} // namespace morvel::resources
