// The video compression manager: the installed FFmpeg video encoders, listed as compressors of
// type "vidc" under their four-character codes. A compressor opened for query answers whether it
// takes an input format; AVIMakeCompressedStream opens one to compress.
#pragma once

#include "gdi/GdiTypes.h"
#include "vfw/AviFile.h"

struct ICINFO {
    DWORD dwSize;
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwVersion;
    DWORD dwVersionICM;
    WCHAR szName[16];
    WCHAR szDescription[128];
    WCHAR szDriver[128];
};

struct Compressor;
using HIC = Compressor*;

constexpr DWORD ICTYPE_VIDEO = mmioFOURCC('v', 'i', 'd', 'c');
constexpr UINT ICMODE_COMPRESS = 1;
constexpr UINT ICMODE_DECOMPRESS = 2;
constexpr UINT ICMODE_FASTDECOMPRESS = 3;
constexpr UINT ICMODE_QUERY = 4;
constexpr UINT ICMODE_FASTCOMPRESS = 5;

constexpr DWORD VIDCF_QUALITY = 0x0001;
constexpr DWORD VIDCF_TEMPORAL = 0x0004;
constexpr DWORD VIDCF_FASTTEMPORALC = 0x0020;
constexpr DWORD ICVERSION = 0x0104;

constexpr UINT ICM_USER = 0x4000;
constexpr UINT ICM_COMPRESS_GET_FORMAT = ICM_USER + 4;
constexpr UINT ICM_COMPRESS_GET_SIZE = ICM_USER + 5;
constexpr UINT ICM_COMPRESS_QUERY = ICM_USER + 6;

constexpr LRESULT ICERR_OK = 0;
constexpr LRESULT ICERR_UNSUPPORTED = -1;
constexpr LRESULT ICERR_BADFORMAT = -2;
constexpr LRESULT ICERR_BADHANDLE = -8;

// The fccHandler-th compressor of fccType when fccHandler is below 256 ("vidc" or 0 for any),
// else the one with that code; FALSE past the end.
BOOL ICInfo(DWORD fccType, DWORD fccHandler, ICINFO* lpicinfo);
// Codes compare without case; null when no installed encoder has the code.
HIC ICOpen(DWORD fccType, DWORD fccHandler, UINT wMode);
// Bytes copied into lpicinfo.
LRESULT ICGetInfo(HIC hic, ICINFO* picinfo, DWORD cb);
// ICM_COMPRESS_QUERY (input BITMAPINFOHEADER*, output or null), ICM_COMPRESS_GET_FORMAT and
// ICM_COMPRESS_GET_SIZE; other messages are unsupported.
LRESULT ICSendMessage(HIC hic, UINT msg, DWORD_PTR dw1, DWORD_PTR dw2);
LRESULT ICClose(HIC hic);

inline LRESULT ICCompressQuery(HIC hic, const BITMAPINFOHEADER* input, const BITMAPINFOHEADER* output)
{
    return ICSendMessage(hic, ICM_COMPRESS_QUERY, DWORD_PTR(input), DWORD_PTR(output));
}
