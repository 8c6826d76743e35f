// Device loss on demand, for tests: a lost device answers D3DERR_DEVICELOST until the loss ends, then
// D3DERR_DEVICENOTRESET until it is Reset.
#pragma once

struct IDirect3DDevice9;

namespace morvel::d3d9 {

void LoseDevice(IDirect3DDevice9* device);
void LoseAllDevices();
void EndDeviceLoss(IDirect3DDevice9* device);

} // namespace morvel::d3d9
