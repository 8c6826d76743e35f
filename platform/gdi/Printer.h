// Printer device contexts and print jobs: each page is drawn as vectors on a cairo PDF or
// PostScript surface (by the output file's extension, ".ps" for PostScript), text through pango
// staying text. The device has 600 dots per inch on an A4 page. Fills, lines, rectangles and
// text are drawn (gdi/PrintTarget.h); pixel copies are not.
#pragma once

#include "gdi/GdiTypes.h"

#include <functional>
#include <string>


struct DOCINFOW {
    int cbSize;
    LPCWSTR lpszDocName;
    LPCWSTR lpszOutput;
    LPCWSTR lpszDatatype;
    DWORD fwType;
};
using LPDOCINFOW = DOCINFOW*;
constexpr int SP_ERROR = -1;
constexpr int DT_RASPRINTER = 2;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

// A printer context writing to `outputFile` (created at StartDoc); null without a file name.
HDC CreatePrinterDC(LPCWSTR outputFile);
int StartDocW(HDC hdc, const DOCINFOW* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
#define StartDoc StartDocW

namespace morvel {

// A printer context whose pages go to the temporary PDF `tempFile`; at a successful EndDoc
// `send` takes the file over (sends it to the printer and removes it), otherwise the file is
// removed. EndDoc fails when `send` does.
HDC CreateSendingPrinterDC(const std::wstring& tempFile, std::function<bool(const std::wstring& file)> send);

} // namespace morvel
