/*
 * Turns the error codes listed in one fixed table into English sentences. FormatMessageW validates
 * its flags, looks the code up through SystemErrorText, appends the line end and hands the text
 * out in the caller's buffer or in a newly allocated block. Each failure path sets the last error
 * before returning 0. LocalFree is the matching release for an allocated block.
 */
#include "core/SystemMessage.h"

#include "core/GlobalMemory.h"
#include "core/LastError.h"

#include <algorithm>
#include <cwchar>

namespace morvel {

std::wstring SystemErrorText(DWORD error)
{
    struct Text {
        DWORD code;
        const wchar_t* text;
    };
    // Each code appears once and no text is empty, which matters because FormatMessageW takes an
    // empty result to mean that the code is unknown. A new entry must keep both rules and leave
    // out the line end.
    static constexpr Text kTexts[] = {
        { ERROR_SUCCESS, L"The operation completed successfully." },
        { ERROR_INVALID_FUNCTION, L"Incorrect function." },
        { ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified." },
        { ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified." },
        { ERROR_ACCESS_DENIED, L"Access is denied." },
        { ERROR_INVALID_HANDLE, L"The handle is invalid." },
        { ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command." },
        { ERROR_NO_MORE_FILES, L"There are no more files." },
        { ERROR_WRITE_PROTECT, L"The media is write protected." },
        { ERROR_NOT_READY, L"The device is not ready." },
        { ERROR_GEN_FAILURE, L"A device attached to the system is not functioning." },
        { ERROR_SHARING_VIOLATION, L"The process cannot access the file because it is being used by another process." },
        { ERROR_HANDLE_EOF, L"Reached the end of the file." },
        { ERROR_NOT_SUPPORTED, L"The request is not supported." },
        { ERROR_FILE_EXISTS, L"The file exists." },
        { ERROR_INVALID_PARAMETER, L"The parameter is incorrect." },
        { ERROR_DISK_FULL, L"There is not enough space on the disk." },
        { ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small." },
        { ERROR_INVALID_NAME, L"The filename, directory name, or volume label syntax is incorrect." },
        { ERROR_MOD_NOT_FOUND, L"The specified module could not be found." },
        { ERROR_DIR_NOT_EMPTY, L"The directory is not empty." },
        { ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists." },
        { ERROR_BAD_EXE_FORMAT, L"The file is not a program this system can run." },
        { ERROR_FILENAME_EXCED_RANGE, L"The filename or extension is too long." },
        { ERROR_MORE_DATA, L"More data is available." },
        { ERROR_NOT_OWNER, L"Attempt to release mutex not owned by caller." },
        { ERROR_RESOURCE_DATA_NOT_FOUND, L"The specified image file did not contain a resource section." },
        { ERROR_RESOURCE_TYPE_NOT_FOUND, L"The specified resource type cannot be found in the image file." },
        { ERROR_RESOURCE_NAME_NOT_FOUND, L"The specified resource name cannot be found in the image file." },
    };
    for (const Text& t : kTexts) {
        if (t.code == error)
            return t.text;
    }
    return {};
}

} // namespace morvel

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*)
{
    // The buffer is required in both modes: it is either the destination itself or the place where
    // the address of the new block is stored.
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || (flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::wstring found = morvel::SystemErrorText(messageId);
    if (found.empty()) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    // The line end is added here and not in the table, so direct callers of SystemErrorText get
    // the bare sentence. "Access is denied." has 17 characters and becomes 19.
    const std::wstring text = found + L"\r\n";
    const DWORD length = static_cast<DWORD>(text.size());
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // `size` is then the least number of characters to allocate.
        const SIZE_T characters = std::max<SIZE_T>(length + 1, size);
        // The result is used directly as a pointer, hence GMEM_FIXED. For a 19-character text and
        // a size of 0, the block holds 20 characters; a size of 100 gives 100, with the rest
        // zeroed.
        auto* block = static_cast<LPWSTR>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, characters * sizeof(wchar_t)));
        if (!block) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::wmemcpy(block, text.c_str(), length + 1);
        *reinterpret_cast<LPWSTR*>(buffer) = block;
        return length;
    }
    // The terminator needs room too, so a text of 19 characters fails with a size of 19 and fits
    // with 20. On failure the buffer is left untouched.
    if (size <= length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(buffer, text.c_str(), length + 1);
    return length;
}

// Forwards to GlobalFree because FormatMessageW gets its blocks from GlobalAlloc; the two must
// stay paired. Null returns null without reaching GlobalFree.
HLOCAL LocalFree(HLOCAL memory)
{
    return memory ? static_cast<HLOCAL>(GlobalFree(static_cast<HGLOBAL>(memory))) : nullptr;
}
