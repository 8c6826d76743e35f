/*
 * Loads a picture file into a CBitmap, logging a separate message for a file that cannot be
 * opened, is empty or cannot be decoded.
 */
#include "ThemeDraw.h"

BOOL gf_LoadPictureFile(LPCWSTR fileName, CBitmap* bitmap)
{
    if (!bitmap)
        return FALSE;
    const CString name = fileName ? fileName : L"";
    CFile file;
    if (name.IsEmpty() || !file.Open(name, CFile::modeRead | CFile::shareDenyWrite)) {
        TRACE_ERR_AT("gf_LoadPictureFile", L"file open err: %s\n", name);
        return FALSE;
    }
    const ULONGLONG length = file.GetLength();
    file.Close();
    if (length == 0) {
        TRACE_ERR_AT("gf_LoadPictureFile", L"empty file: %s\n", name);
        return FALSE;
    }
    // Truncated, undecodable and oversized pictures are refused by the loader.
    HANDLE picture = LoadImageW(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!picture) {
        TRACE_ERR_AT("gf_LoadPictureFile", L"picture load err: %s\n", name);
        return FALSE;
    }
    // Only a successful load gets here, so on failure the caller's bitmap keeps its old picture.
    // Attach needs an empty object, hence DeleteObject first.
    bitmap->DeleteObject();
    bitmap->Attach(picture);
    return TRUE;
}
