// AVIFile writing: AVIFileOpenW with OF_WRITE | OF_CREATE gives a file whose streams are created,
// given a format and written sample by sample. Releasing the file and every stream finishes it:
// the legacy index with key frames, true stream lengths and, past the size of one RIFF part
// (1 GiB), OpenDML parts with their own indices. A compressed stream made on a video stream takes
// DIB pictures and writes what the chosen compressor makes of them.
#pragma once

#include "vfw/AviFile.h"

#include <cstdint>

struct CLSID;

// Chunk flags of AVIStreamWrite and the legacy index.
constexpr DWORD AVIIF_LIST = 0x00000001;
constexpr DWORD AVIIF_KEYFRAME = 0x00000010;
constexpr DWORD AVIIF_NOTIME = 0x00000100;

constexpr DWORD AVICOMPRESSF_INTERLEAVE = 0x00000001;
constexpr DWORD AVICOMPRESSF_DATARATE = 0x00000002;
constexpr DWORD AVICOMPRESSF_KEYFRAMES = 0x00000004;
constexpr DWORD AVICOMPRESSF_VALID = 0x00000008;

struct AVICOMPRESSOPTIONS {
    DWORD fccType;
    DWORD fccHandler;
    DWORD dwKeyFrameEvery;
    DWORD dwQuality;
    DWORD dwBytesPerSecond;
    DWORD dwFlags;
    LPVOID lpFormat;
    DWORD cbFormat;
    LPVOID lpParms;
    DWORD cbParms;
    DWORD dwInterleaveEvery;
};
using LPAVICOMPRESSOPTIONS = AVICOMPRESSOPTIONS*;

HRESULT AVIFileCreateStreamW(PAVIFILE pfile, PAVISTREAM* ppavi, AVISTREAMINFOW* psi);
// Sets the stream's format; lPos must be 0 (formats do not change within a stream).
HRESULT AVIStreamSetFormat(PAVISTREAM pavi, LONG lPos, LPVOID lpFormat, LONG cbFormat);
// Writes lSamples samples at lStart. A video stream written past its end gets empty frames for
// the skipped positions; writing before the end is refused.
HRESULT AVIStreamWrite(PAVISTREAM pavi, LONG lStart, LONG lSamples, LPVOID lpBuffer, LONG cbBuffer, DWORD dwFlags,
    LONG* plSampWritten, LONG* plBytesWritten);
// A stream that compresses what is written to it into psSource with the options' compressor.
HRESULT AVIMakeCompressedStream(PAVISTREAM* ppsCompressed, PAVISTREAM psSource, AVICOMPRESSOPTIONS* lpOptions,
    CLSID* pclsidHandler);
// Frees the format and parameter blocks that the options hold; the records themselves stay.
LONG AVISaveOptionsFree(int nStreams, AVICOMPRESSOPTIONS** plpOptions);
// 0x010A0000: version 1.10.
DWORD VideoForWindowsVersion();

inline HRESULT AVIFileCreateStream(PAVIFILE pfile, PAVISTREAM* ppavi, AVISTREAMINFOW* psi)
{
    return AVIFileCreateStreamW(pfile, ppavi, psi);
}

namespace morvel::vfw {

// Bytes of chunks one RIFF part holds before the file goes on in an "AVIX" part. 1 GiB; tests
// lower it to reach OpenDML with small files.
inline constexpr uint64_t kDefaultRiffLimit = uint64_t(1) << 30;
void SetRiffSizeLimit(uint64_t bytes);
uint64_t RiffSizeLimit();

} // namespace morvel::vfw
