// The audio compression manager: one driver per installed FFmpeg audio encoder that takes PCM
// (and the PCM converter itself), each with the format tags it writes. A driver suggests the
// target format it would make of a PCM source, as the recorder's audio set-up asks.
#pragma once

#include "core/WinTypes.h"

#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
using LPWAVEFORMATEX = WAVEFORMATEX*;

using MMRESULT = UINT;
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT ACMERR_NOTPOSSIBLE = 512;

constexpr WORD WAVE_FORMAT_PCM = 0x0001;
constexpr WORD WAVE_FORMAT_ADPCM = 0x0002;
constexpr WORD WAVE_FORMAT_ALAW = 0x0006;
constexpr WORD WAVE_FORMAT_MULAW = 0x0007;
constexpr WORD WAVE_FORMAT_IMA_ADPCM = 0x0011;
constexpr WORD WAVE_FORMAT_GSM610 = 0x0031;
constexpr WORD WAVE_FORMAT_MPEGLAYER3 = 0x0055;

struct AcmDriver;
using HACMDRIVERID = AcmDriver*;
using HACMDRIVER = AcmDriver*;
using HACMOBJ = AcmDriver*;

constexpr DWORD ACM_DRIVERENUMF_NOLOCAL = 0x40000000;
constexpr DWORD ACM_DRIVERENUMF_DISABLED = 0x80000000;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_CODEC = 0x00000001;
constexpr DWORD ACMDRIVERDETAILS_SUPPORTF_CONVERTER = 0x00000002;

constexpr DWORD ACM_FORMATSUGGESTF_WFORMATTAG = 0x00010000;
constexpr DWORD ACM_FORMATSUGGESTF_NCHANNELS = 0x00020000;
constexpr DWORD ACM_FORMATSUGGESTF_NSAMPLESPERSEC = 0x00040000;
constexpr DWORD ACM_FORMATSUGGESTF_WBITSPERSAMPLE = 0x00080000;

constexpr UINT ACM_METRIC_COUNT_DRIVERS = 1;
constexpr UINT ACM_METRIC_MAX_SIZE_FORMAT = 50;

constexpr size_t ACMFORMATTAGDETAILS_FORMATTAG_CHARS = 48;
struct ACMFORMATTAGDETAILSW {
    DWORD cbStruct;
    DWORD dwFormatTagIndex;
    DWORD dwFormatTag;
    DWORD cbFormatSize;
    DWORD fdwSupport;
    DWORD cStandardFormats;
    WCHAR szFormatTag[ACMFORMATTAGDETAILS_FORMATTAG_CHARS];
};
using ACMFORMATTAGDETAILS = ACMFORMATTAGDETAILSW;

using ACMDRIVERENUMCB = BOOL (*)(HACMDRIVERID hadid, DWORD_PTR dwInstance, DWORD fdwSupport);
using ACMFORMATTAGENUMCBW = BOOL (*)(HACMDRIVERID hadid, ACMFORMATTAGDETAILSW* paftd, DWORD_PTR dwInstance,
    DWORD fdwSupport);

MMRESULT acmDriverEnum(ACMDRIVERENUMCB fnCallback, DWORD_PTR dwInstance, DWORD fdwEnum);
MMRESULT acmDriverOpen(HACMDRIVER* phad, HACMDRIVERID hadid, DWORD fdwOpen);
MMRESULT acmDriverClose(HACMDRIVER had, DWORD fdwClose);
// The driver's format tags, PCM first.
MMRESULT acmFormatTagEnumW(HACMDRIVER had, ACMFORMATTAGDETAILSW* paftd, ACMFORMATTAGENUMCBW fnCallback,
    DWORD_PTR dwInstance, DWORD fdwEnum);
// The format that the driver (any driver when had is null) makes of a PCM source, of the tag in
// pwfxDst when ACM_FORMATSUGGESTF_WFORMATTAG is set; ACMERR_NOTPOSSIBLE when none does.
MMRESULT acmFormatSuggest(HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst, DWORD cbwfxDst,
    DWORD fdwSuggest);
// ACM_METRIC_COUNT_DRIVERS and ACM_METRIC_MAX_SIZE_FORMAT (a DWORD each).
MMRESULT acmMetrics(HACMOBJ hao, UINT uMetric, LPVOID pMetric);

inline MMRESULT acmFormatTagEnum(HACMDRIVER had, ACMFORMATTAGDETAILSW* paftd, ACMFORMATTAGENUMCBW fnCallback,
    DWORD_PTR dwInstance, DWORD fdwEnum)
{
    return acmFormatTagEnumW(had, paftd, fnCallback, dwInstance, fdwEnum);
}
