// The wait cursor's nesting count, per UI thread.
#pragma once

// +1 shows the wait cursor (the first call keeps the cursor it replaces), -1 undoes one +1
// (the last puts the kept cursor back), 0 shows it again while any is open.
void AfxWaitCursor(int change);
bool AfxWaitCursorShown();
