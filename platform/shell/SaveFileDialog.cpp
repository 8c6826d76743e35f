/*
 * Runs the save-file chooser for an OPENFILENAMEW and writes the chosen path back into it.
 * GetSaveFileNameW copies the caller's strings and filters into a request, waits modally, then
 * adds the default extension and checks the length. The structure and its buffers are changed only
 * after these checks, so a cancelled or refused call leaves them untouched.
 */
#include "shell/ModalWait.h"
#include "shell/Shell.h"
#include "shell/ShellHost.h"

#include <cwchar>

namespace morvel {

namespace {

// The filter block is pairs of strings, each ended by a 0, the whole by one more.
std::vector<std::pair<std::wstring, std::wstring>> ParseFilters(const wchar_t* block)
{
    std::vector<std::pair<std::wstring, std::wstring>> filters;
    if (!block)
        return filters;
    // "Text\0*.txt\0\0" gives the one pair ("Text", "*.txt"). Without the extra 0 at the end the
    // loop would read past the block. A last name with no patterns is dropped.
    while (*block) {
        std::wstring name = block;
        block += name.size() + 1;
        if (!*block)
            break;
        std::wstring patterns = block;
        block += patterns.size() + 1;
        filters.emplace_back(std::move(name), std::move(patterns));
    }
    return filters;
}

// Index of the first character after the last slash of either kind: 3 for "/a/b.txt", 0 for a bare
// name.
size_t NameStart(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

} // namespace

BOOL GetSaveFileNameW(LPOPENFILENAMEW info)
{
    if (!info || !info->lpstrFile || info->nMaxFile == 0)
        return FALSE;
    SaveFileRequest request;
    request.owner = info->hwndOwner;
    request.title = info->lpstrTitle ? info->lpstrTitle : L"";
    request.initialFolder = info->lpstrInitialDir ? info->lpstrInitialDir : L"";
    // lpstrFile is input as well as output: it holds the suggested name on entry. The length is
    // bounded in case the buffer has no terminator.
    request.initialName.assign(info->lpstrFile, wcsnlen(info->lpstrFile, info->nMaxFile));
    request.filters = ParseFilters(info->lpstrFilter);
    request.filterIndex = info->nFilterIndex;
    request.confirmOverwrite = (info->Flags & OFN_OVERWRITEPROMPT) != 0;

    std::optional<std::wstring> chosen = WaitModally(request.owner, ShellHost::Current().ChooseSaveFile(request));
    if (!chosen || chosen->empty())
        return FALSE;
    std::wstring path = *chosen;
    const size_t nameStart = NameStart(path);
    // The search starts at the name, so a dot in a folder does not count: "/x.d/report" with "txt"
    // becomes "/x.d/report.txt".
    if (info->lpstrDefExt && *info->lpstrDefExt && path.find(L'.', nameStart) == std::wstring::npos)
        path += L"." + std::wstring(info->lpstrDefExt);
    // A path that does not fit is refused rather than cut short into another file's name.
    if (path.size() + 1 > info->nMaxFile)
        return FALSE;
    std::wmemcpy(info->lpstrFile, path.c_str(), path.size() + 1);
    const size_t dot = path.find_last_of(L'.');
    info->nFileOffset = static_cast<WORD>(nameStart);
    // For "/a/b.txt" the dot is at 4 and the extension at 5. A dot before the name belongs to a
    // folder and gives 0.
    info->nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot >= nameStart ? dot + 1 : 0);
    if (info->lpstrFileTitle && info->nMaxFileTitle) {
        // Unlike the path, the title is cut to fit, with one character kept for the terminator.
        const std::wstring title = path.substr(nameStart, info->nMaxFileTitle - 1);
        std::wmemcpy(info->lpstrFileTitle, title.c_str(), title.size() + 1);
    }
    return TRUE;
}

} // namespace morvel
