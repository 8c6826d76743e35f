/*
 * Decides which names and paths from a server or a caller may be used, and makes refused text
 * printable. A path passes when each of its components passes the single-name test, and the check
 * of a local target runs that path test before it touches the disk, so a ".." is refused before
 * lstat sees it. The functions keep no state and can be called in any order.
 */
#include "VeskFtpNames.h"

#include <sys/stat.h>

namespace {

bool IsControl(wchar_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

} // namespace

bool IsPlainRemoteName(const CString& name)
{
    if (name.IsEmpty() || name == L"." || name == L"..")
        return false;
    for (wchar_t c : name.str()) {
        if (c == L'/' || c == L'\\' || IsControl(c))
            return false;
    }
    return true;
}

CString EscapeControls(const CString& text)
{
    CString out;
    for (wchar_t c : text.str()) {
        if (IsControl(c))
            out.AppendFormat(L"\\x%02X", static_cast<unsigned>(c));
        else
            out.AppendChar(c);
    }
    return out;
}

bool IsPlainRelativePath(const CString& relative)
{
    if (relative.IsEmpty())
        return false;
    CString component;
    // The added "/" ends the last component, so the loop tests it as well. An empty component
    // fails: "a//b" and "a/" are both refused.
    for (wchar_t c : relative.str() + L"/") {
        if (c == L'/' || c == L'\\') {
            if (!IsPlainRemoteName(component))
                return false;
            component.Empty();
        } else {
            component.AppendChar(c);
        }
    }
    return true;
}

bool IsSafeLocalTarget(const CString& folder, const CString& relative)
{
    if (!IsPlainRelativePath(relative))
        return false;
    std::string path = morvel::NativePath(folder.view());
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string rest = morvel::NativePath(relative.view());
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = rest.find('/', start);
        path += '/';
        path += rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        struct stat st {};
        // lstat looks at the link itself, where stat would follow it. For "a/b.bin" the walk tests
        // folder/a, then folder/a/b.bin; the folder itself is not tested.
        if (lstat(path.c_str(), &st) != 0)
            return true; // nothing below a missing part can be a link yet
        if (S_ISLNK(st.st_mode))
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

std::string QuotedReplyPath(std::string_view reply)
{
    const size_t open = reply.find('"');
    if (open == std::string_view::npos)
        return {};
    std::string path;
    for (size_t i = open + 1; i < reply.size(); ++i) {
        if (reply[i] == '"') {
            if (i + 1 < reply.size() && reply[i + 1] == '"') {
                path += '"';
                ++i;
                continue;
            }
            break;
        }
        path += reply[i];
    }
    return path;
}
