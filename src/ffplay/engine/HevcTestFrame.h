// The program resource "BIN" 2000: an HEVC key picture the engine sends to a hardware decoder to see
// whether it decodes the recordings.
#pragma once

// Registers the resource (once); the engine calls it before looking the resource up.
void register_hevc_test_frame();
