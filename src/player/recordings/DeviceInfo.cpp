/*
 * Looks for a camera's version file and settings program by trying fixed names or given patterns
 * in order and stopping at the first success. Version look-ups narrow from folder to file:
 * CheckUpperDir finds the parent, GetVersionInfo tries the names in it, and GetProductParam checks
 * and parses one file. Results are 1 or 0, with the values in the reference parameters.
 */
#include "DeviceInfo.h"

#include "FolderScan.h"

#include "core/CFile.h"
#include "core/CFileFind.h"
#include "core/CStdioFile.h"
#include "core/Path.h"
#include "core/Trace.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array<const wchar_t*, 3> kVersionFiles { L"ver.txt", L"ver.cfg", L"Parameter/ver.txt" };

// A version file is short text: no NUL byte, not larger than the bound.
bool LooksLikeVersionFile(const CString& file)
{
    CFile raw;
    if (!raw.Open(file.GetString(), CFile::modeRead | CFile::shareDenyNone))
        return false;
    if (raw.GetLength() > kMaxVersionFileBytes)
        return false;
    std::vector<char> bytes(static_cast<size_t>(raw.GetLength()));
    const UINT read = bytes.empty() ? 0 : raw.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // Only the bytes really read are searched, so the zero-filled tail left by a short read does
    // not count as a NUL. An empty file passes here and later gives 0 for want of lines.
    return std::find(bytes.begin(), bytes.begin() + read, '\0') == bytes.begin() + read;
}

CString WithoutKey(CString line, const wchar_t* key)
{
    line.Replace(key, L"");
    return line;
}

} // namespace

int GetProductParam(const CString& file, CString& version, CString& model)
{
    if (!LooksLikeVersionFile(file))
        return 0;
    CStdioFile text;
    if (!text.Open(file.GetString(), CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return 0;
    bool gotModel = false;
    bool gotVersion = false;
    CString line;
    while (text.ReadString(line)) {
        // A last line cut before its LF may keep the CR of its CR LF.
        if (!line.IsEmpty() && line[line.GetLength() - 1] == L'\r')
            line = line.Left(line.GetLength() - 1);
        // Until both values are seen, a repeated line overwrites the earlier one: Model=A,
        // Model=B, Version=1 gives B.
        if (line.Left(5) == L"Model") {
            model = WithoutKey(line, L"Model=");
            gotModel = true;
            TRACE(L"got model='%s'\n", model.GetString());
        } else if (line.Left(7) == L"Version") {
            version = WithoutKey(line, L"Version=");
            gotVersion = true;
            TRACE(L"got version='%s'\n", version.GetString());
        }
        if (gotModel && gotVersion) {
            text.Close();
            return 1;
        }
    }
    text.Close();
    return 0;
}

int GetVersionInfo(const CString& folder, CString& version, CString& model)
{
    // An empty folder would read the names relative to the working folder.
    if (folder.IsEmpty())
        return 0;
    const CString base = WithTrailingSeparator(folder);
    for (const wchar_t* name : kVersionFiles) {
        const CString path = base + name;
        TRACE(L"Check Version File: %s\n", path.GetString());
        // A file with only one of the two lines gives 0 but leaves its value in the output, where
        // it stays unless a later file replaces it.
        if (GetProductParam(path, version, model) == 1)
            return 1;
    }
    return 0;
}

int CheckUpperDir(const CString& path, CString& parent, CString& version, CString& model)
{
    if (!EndsWithSeparator(path)) {
        TRACE(L"No upper dir exist in path: %s\n", path.GetString());
        return 0;
    }
    // With the closing separator removed, the last one left ends the parent: "/card/DCIM/" becomes
    // "/card/DCIM", then "/card/". A lone "/" leaves nothing to search and gives 0.
    const CString trimmed = path.Left(path.GetLength() - 1);
    const size_t last = morvel::LastSeparator(trimmed.view());
    if (last == std::wstring_view::npos) {
        TRACE(L"No upper dir exist in path: %s\n", path.GetString());
        return 0;
    }
    TRACE(L"Checking upper dir\n");
    // The parent is set even when no version file is then found in it.
    parent = trimmed.Left(static_cast<int>(last) + 1);
    return GetVersionInfo(parent, version, model);
}

int CheckSettingProgram(const CString& folder, const CStringArray& patterns, CString& program)
{
    // An empty folder would search the working folder.
    if (folder.IsEmpty())
        return 0;
    const CString base = WithTrailingSeparator(folder);
    // Earlier patterns take precedence: a later one is tried only when those before it matched no
    // usable file.
    for (INT_PTR i = 0; i < patterns.GetSize(); ++i) {
        const CString candidate = base + patterns[i];
        TRACE(L"Check set program: %s\n", candidate.GetString());
        CString best;
        CFileFind finder;
        BOOL more = finder.FindFile(candidate.GetString());
        while (more) {
            // FindNextFile must run before the first match can be read, and it returns FALSE while
            // delivering the last one, so the body still handles that entry.
            more = finder.FindNextFile();
            if (finder.IsDirectory() || finder.MatchesMask(FILE_ATTRIBUTE_DEVICE))
                continue;
            // Keeping the lowest path makes the choice independent of the order in which the file
            // system lists entries.
            if (best.IsEmpty() || finder.GetFilePath().Compare(best) < 0)
                best = finder.GetFilePath();
        }
        finder.Close();
        if (!best.IsEmpty()) {
            program = best;
            TRACE(L"Found '%s' by patten '%s'\n", program.GetString(), patterns[i].GetString());
            return 1;
        }
    }
    return 0;
}
