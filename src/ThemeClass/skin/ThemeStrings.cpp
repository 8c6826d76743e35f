/*
 * Both searches return a zero-based index, or -1 when nothing is found or the searched-for text is
 * empty.
 */
#include "ThemeStrings.h"

int gf_ReverseFind(CString text, CString part)
{
    if (part.IsEmpty())
        return -1;
    const size_t found = text.str().rfind(part.str());
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int gf_ReverseFindInLeft(CString text, CString sub, int count)
{
    if (sub.IsEmpty() || count <= 0)
        return -1;
    const CString left = text.Left(count);
    int last = -1;
    // Moving on by one character lets hits overlap.
    for (int at = left.Find(sub.GetString()); at >= 0; at = left.Find(sub.GetString(), at + 1))
        last = at;
    return last;
}
