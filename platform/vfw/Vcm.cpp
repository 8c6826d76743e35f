/*
 * Answers compressor queries from the codec table without running an encoder. ICInfo lists or
 * looks up codecs, and ICOpen wraps one in a small heap record that ICGetInfo and ICSendMessage
 * read and ICClose deletes. Format questions are settled by IsCompressibleInput, the same check
 * that the encoder makes when it opens, so both agree on which pictures are taken.
 */
#include "vfw/Vcm.h"

#include "vfw/VideoCodecs.h"
#include "vfw/VideoEncoder.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

struct Compressor {
    const morvel::vfw::VideoCodec* codec;
    UINT mode;
};

namespace {

// Zero stands for any type, and the code is taken in lower or upper case.
bool IsVideoType(DWORD fccType)
{
    return fccType == 0 || fccType == ICTYPE_VIDEO || fccType == mmioFOURCC('V', 'I', 'D', 'C');
}

ICINFO InfoOf(const morvel::vfw::VideoCodec& codec)
{
    ICINFO info {};
    info.dwSize = sizeof info;
    info.fccType = ICTYPE_VIDEO;
    info.fccHandler = codec.fourcc;
    info.dwFlags = VIDCF_QUALITY | VIDCF_TEMPORAL | VIDCF_FASTTEMPORALC;
    info.dwVersion = 1;
    info.dwVersionICM = ICVERSION;
    // One character less than the array is copied; the record was zeroed, so longer names are cut
    // and still terminated.
    std::wcsncpy(info.szName, codec.name, std::size(info.szName) - 1);
    std::wcsncpy(info.szDescription, codec.description, std::size(info.szDescription) - 1);
    std::swprintf(info.szDriver, std::size(info.szDriver), L"%hs", codec.encoder);
    return info;
}

} // namespace

BOOL ICInfo(DWORD fccType, DWORD fccHandler, ICINFO* lpicinfo)
{
    if (!lpicinfo || !IsVideoType(fccType))
        return FALSE;
    const morvel::vfw::VideoCodec* codec = nullptr;
    // Small values count through the installed codecs only, so an index depends on the machine.
    // With just libxvid absent, index 2 is FMP4 and index 4 is past the end.
    if (fccHandler < 256) {
        const auto installed = morvel::vfw::InstalledVideoCodecs();
        if (fccHandler < installed.size())
            codec = installed[fccHandler];
    } else {
        codec = morvel::vfw::FindInstalledVideoCodec(fccHandler);
    }
    if (!codec)
        return FALSE;
    *lpicinfo = InfoOf(*codec);
    return TRUE;
}

HIC ICOpen(DWORD fccType, DWORD fccHandler, UINT wMode)
{
    if (!IsVideoType(fccType) || (wMode != ICMODE_QUERY && wMode != ICMODE_COMPRESS && wMode != ICMODE_FASTCOMPRESS))
        return nullptr;
    const morvel::vfw::VideoCodec* codec = morvel::vfw::FindInstalledVideoCodec(fccHandler);
    return codec ? new Compressor { codec, wMode } : nullptr;
}

LRESULT ICGetInfo(HIC hic, ICINFO* picinfo, DWORD cb)
{
    if (!hic || !picinfo)
        return 0;
    const ICINFO info = InfoOf(*hic->codec);
    const size_t bytes = std::min<size_t>(cb, sizeof info);
    std::memcpy(picinfo, &info, bytes);
    return LRESULT(bytes);
}

// Both parameters are cast up front but read only after the message's own null checks.
LRESULT ICSendMessage(HIC hic, UINT msg, DWORD_PTR dw1, DWORD_PTR dw2)
{
    if (!hic)
        return ICERR_BADHANDLE;
    const auto* input = reinterpret_cast<const BITMAPINFOHEADER*>(dw1);
    auto* output = reinterpret_cast<BITMAPINFOHEADER*>(dw2);
    const auto sameSize = [&](const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b) {
        // Signs are ignored, so a top-down input matches an output of positive height.
        return a.biWidth == b.biWidth && std::abs(a.biHeight) == std::abs(b.biHeight);
    };
    switch (msg) {
    case ICM_COMPRESS_QUERY:
        if (!input || !morvel::vfw::IsCompressibleInput(*input))
            return ICERR_BADFORMAT;
        // The output is optional. Its code must equal the table's exactly; unlike ICOpen, this
        // does not ignore case.
        if (output && (output->biCompression != hic->codec->fourcc || !sameSize(*input, *output)))
            return ICERR_BADFORMAT;
        return ICERR_OK;
    case ICM_COMPRESS_GET_FORMAT:
        if (!input)
            return ICERR_BADFORMAT;
        // A null output asks for the size of the format record, and the input is not checked for
        // that.
        if (!output)
            return LRESULT(sizeof(BITMAPINFOHEADER));
        if (!morvel::vfw::IsCompressibleInput(*input))
            return ICERR_BADFORMAT;
        *output = BITMAPINFOHEADER { sizeof(BITMAPINFOHEADER), input->biWidth, std::abs(input->biHeight), 1, 24,
            hic->codec->fourcc, DWORD(input->biWidth * std::abs(input->biHeight) * 3), 0, 0, 0, 0 };
        return ICERR_OK;
    case ICM_COMPRESS_GET_SIZE:
        if (!input || !morvel::vfw::IsCompressibleInput(*input))
            return ICERR_BADFORMAT;
        // An upper bound for one packet: three bytes a pixel plus 4096. A 320 x 240 picture gives
        // 230400 + 4096 = 234496.
        return LRESULT(input->biWidth) * std::abs(input->biHeight) * 3 + 4096;
    default:
        return ICERR_UNSUPPORTED;
    }
}

LRESULT ICClose(HIC hic)
{
    // A null handle is accepted, as deleting null does nothing.
    delete hic;
    return ICERR_OK;
}
