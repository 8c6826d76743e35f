/*
 * Finds a path's last separator by scanning back from its end, and closes folder names; an empty
 * folder becomes "\".
 */
#include "SkinPaths.h"

namespace skin {

int LastSeparator(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i) {
        if (IsSeparator(path.GetAt(i)))
            return i;
    }
    return -1;
}

CString WithSeparator(CString folder)
{
    if (!EndsWithSeparator(folder))
        folder += L'\\';
    return folder;
}

} // namespace skin
