// GDK key values to virtual-key codes.
#pragma once

namespace morvel::gtk {

// The virtual key of an unshifted key value (as the first keyboard group gives it), 0 when
// the key has none.
int VirtualKeyFromKeyval(unsigned keyval);

} // namespace morvel::gtk
