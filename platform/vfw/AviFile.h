// AVIFile: AVI files and their streams, read by type and sample index. Our own RIFF reader
// stands behind it; writing is vfw/AviWrite.h. Stream lengths count the samples present in
// the file, which a truncated or hostile header may overstate.
#pragma once

#include "core/WinTypes.h"

// Mode flags of AVIFileOpen; reading ignores the sharing flags.
#ifndef OF_READ
#define OF_READ 0x00000000
#define OF_WRITE 0x00000001
#define OF_READWRITE 0x00000002
#define OF_SHARE_DENY_WRITE 0x00000020
#define OF_SHARE_DENY_NONE 0x00000040
#define OF_CREATE 0x00001000
#endif

// Four-character codes as RIFF stores them: the first character in the low byte.
constexpr DWORD mmioFOURCC(char c0, char c1, char c2, char c3)
{
    return DWORD(BYTE(c0)) | DWORD(BYTE(c1)) << 8 | DWORD(BYTE(c2)) << 16 | DWORD(BYTE(c3)) << 24;
}

constexpr DWORD streamtypeVIDEO = mmioFOURCC('v', 'i', 'd', 's');
constexpr DWORD streamtypeAUDIO = mmioFOURCC('a', 'u', 'd', 's');
constexpr DWORD streamtypeMIDI = mmioFOURCC('m', 'i', 'd', 's');
constexpr DWORD streamtypeTEXT = mmioFOURCC('t', 'x', 't', 's');

constexpr HRESULT MAKE_AVIERR(int error) { return static_cast<HRESULT>(0x80040000u | (0x4000u + static_cast<unsigned>(error))); }
constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT AVIERR_UNSUPPORTED = MAKE_AVIERR(101);
constexpr HRESULT AVIERR_BADFORMAT = MAKE_AVIERR(102);
constexpr HRESULT AVIERR_MEMORY = MAKE_AVIERR(103);
constexpr HRESULT AVIERR_INTERNAL = MAKE_AVIERR(104);
constexpr HRESULT AVIERR_BADFLAGS = MAKE_AVIERR(105);
constexpr HRESULT AVIERR_BADPARAM = MAKE_AVIERR(106);
constexpr HRESULT AVIERR_BADSIZE = MAKE_AVIERR(107);
constexpr HRESULT AVIERR_BADHANDLE = MAKE_AVIERR(108);
constexpr HRESULT AVIERR_FILEREAD = MAKE_AVIERR(109);
constexpr HRESULT AVIERR_FILEWRITE = MAKE_AVIERR(110);
constexpr HRESULT AVIERR_FILEOPEN = MAKE_AVIERR(111);
constexpr HRESULT AVIERR_COMPRESSOR = MAKE_AVIERR(112);
constexpr HRESULT AVIERR_NOCOMPRESSOR = MAKE_AVIERR(113);
constexpr HRESULT AVIERR_READONLY = MAKE_AVIERR(114);
constexpr HRESULT AVIERR_NODATA = MAKE_AVIERR(115);
constexpr HRESULT AVIERR_BUFFERTOOSMALL = MAKE_AVIERR(116);
constexpr HRESULT AVIERR_CANTCOMPRESS = MAKE_AVIERR(117);
constexpr HRESULT AVIERR_USERABORT = MAKE_AVIERR(198);
constexpr HRESULT AVIERR_ERROR = MAKE_AVIERR(199);

struct AVISTREAMINFOW {
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwFlags;
    DWORD dwCaps;
    WORD wPriority;
    WORD wLanguage;
    DWORD dwScale;
    DWORD dwRate;
    DWORD dwStart;
    DWORD dwLength;
    DWORD dwInitialFrames;
    DWORD dwSuggestedBufferSize;
    DWORD dwQuality;
    DWORD dwSampleSize;
    RECT rcFrame;
    DWORD dwEditCount;
    DWORD dwFormatChangeCount;
    WCHAR szName[64];
};
using AVISTREAMINFO = AVISTREAMINFOW;
using LPAVISTREAMINFOW = AVISTREAMINFOW*;

// The interfaces behind the handles, reference counted; a stream keeps its file alive.
struct IAVIStream {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT Info(AVISTREAMINFOW* psi, LONG lSize) = 0;
    // Samples from lStart (stream positions begin at dwStart). A null buffer asks for the size.
    virtual HRESULT Read(LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, LONG* plBytes, LONG* plSamples) = 0;
    // Streams of a file opened for writing (vfw/AviWrite.h); read streams refuse.
    virtual HRESULT SetFormat(LONG lPos, LPVOID lpFormat, LONG cbFormat) { return AVIERR_READONLY; }
    virtual HRESULT Write(LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, DWORD dwFlags, LONG* plSampWritten,
        LONG* plBytesWritten)
    {
        return AVIERR_READONLY;
    }

protected:
    virtual ~IAVIStream() = default;
};

struct IAVIFile {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The lParam-th stream of type fccType, or of any type when fccType is 0.
    virtual HRESULT GetStream(IAVIStream** ppStream, DWORD fccType, LONG lParam) = 0;
    virtual HRESULT CreateStream(IAVIStream** ppStream, AVISTREAMINFOW* psi) { return AVIERR_READONLY; }

protected:
    virtual ~IAVIFile() = default;
};

using PAVIFILE = IAVIFile*;
using PAVISTREAM = IAVIStream*;

void AVIFileInit();
void AVIFileExit();

HRESULT AVIFileOpenW(PAVIFILE* ppfile, LPCWSTR szFile, UINT uMode, const void* lpHandler);
ULONG AVIFileAddRef(PAVIFILE pfile);
ULONG AVIFileRelease(PAVIFILE pfile);
HRESULT AVIFileGetStream(PAVIFILE pfile, PAVISTREAM* ppavi, DWORD fccType, LONG lParam);

ULONG AVIStreamAddRef(PAVISTREAM pavi);
ULONG AVIStreamRelease(PAVISTREAM pavi);
HRESULT AVIStreamInfoW(PAVISTREAM pavi, LPAVISTREAMINFOW psi, LONG lSize);
LONG AVIStreamStart(PAVISTREAM pavi);
LONG AVIStreamLength(PAVISTREAM pavi);
HRESULT AVIStreamRead(PAVISTREAM pavi, LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, LONG* plBytes, LONG* plSamples);

inline HRESULT AVIFileOpen(PAVIFILE* ppfile, LPCWSTR szFile, UINT uMode, const void* lpHandler)
{
    return AVIFileOpenW(ppfile, szFile, uMode, lpHandler);
}
inline HRESULT AVIStreamInfo(PAVISTREAM pavi, LPAVISTREAMINFOW psi, LONG lSize) { return AVIStreamInfoW(pavi, psi, lSize); }
