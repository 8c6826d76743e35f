/*
 * Presents FFmpeg's audio encoders through the ACM calls, with a fixed table of drivers whose
 * entry addresses serve as both driver IDs and open handles. Entries whose encoder the linked
 * FFmpeg lacks are passed over at each call, so no registration or set-up comes first. A format
 * request goes from acmFormatSuggest through the table to a driver's suggest function, which
 * builds the target as raw bytes: a WAVEFORMATEX followed by the codec's own fields. The requested
 * channels, rate and sample size are then checked against that result, or applied to it for PCM.
 * Nothing is encoded here, and no state changes between calls.
 */
#include "vfw/Acm.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

// What a driver makes of a PCM source: the target's fixed fields, or false when it can't.
using SuggestFn = bool (*)(const WAVEFORMATEX& source, std::vector<uint8_t>& target);

// Stays outside the anonymous namespace because Acm.h declares this type and makes pointers to it
// the handle types.
struct AcmDriver {
    const char* encoder; // FFmpeg encoder name; null for the PCM converter
    WORD tag;
    const wchar_t* tagName;
    WORD extraBytes; // cbSize of the formats it suggests
    SuggestFn suggest;
};

namespace {

// Carries over channels and rate, the two values a codec keeps from its source. The other fields
// start at zero, so a driver that sets no wBitsPerSample, such as GSM or MP3, reports 0 bits.
WAVEFORMATEX Base(const WAVEFORMATEX& source, WORD tag)
{
    WAVEFORMATEX format {};
    format.wFormatTag = tag;
    format.nChannels = source.nChannels;
    format.nSamplesPerSec = source.nSamplesPerSec;
    return format;
}

// Lays out the header and the codec's fields as one block, as callers of the ACM expect. cbSize
// must be set before the call: it decides both the size of the block and how many bytes are read
// from extra.
void Store(std::vector<uint8_t>& target, const WAVEFORMATEX& format, const void* extra = nullptr)
{
    target.resize(sizeof format + format.cbSize);
    std::memcpy(target.data(), &format, sizeof format);
    if (extra)
        std::memcpy(target.data() + sizeof format, extra, format.cbSize);
}

bool Is16BitPcm(const WAVEFORMATEX& source) { return source.wBitsPerSample == 16; }

// ADPCM blocks grow with the rate: 256 bytes per channel at 11 kHz, 512 at 22 kHz, 1024 above.
WORD AdpcmBlock(const WAVEFORMATEX& source)
{
    // A 22050 Hz stereo source gets 512 * 2 = 1024 bytes.
    const WORD perChannel = source.nSamplesPerSec <= 11025 ? 256 : source.nSamplesPerSec <= 22050 ? 512 : 1024;
    return WORD(perChannel * source.nChannels);
}

// Copies the source's own layout. Clearing cbSize keeps the result at 18 bytes whatever the source
// claims to carry, and acmFormatSuggest recomputes the block size and byte rate after applying the
// caller's wishes.
bool SuggestPcm(const WAVEFORMATEX& source, std::vector<uint8_t>& target)
{
    WAVEFORMATEX format = source;
    format.cbSize = 0;
    Store(target, format);
    return true;
}

bool SuggestMsAdpcm(const WAVEFORMATEX& source, std::vector<uint8_t>& target)
{
    WAVEFORMATEX format = Base(source, WAVE_FORMAT_ADPCM);
    format.wBitsPerSample = 4;
    format.nBlockAlign = AdpcmBlock(source);
    // Each channel spends 7 bytes of the block on its header, which already holds two samples; the
    // remaining bytes hold two 4-bit samples each. For 11025 Hz mono: (256 - 7) * 8 / 4 + 2 = 500
    // samples.
    const WORD samplesPerBlock = WORD((format.nBlockAlign - 7 * source.nChannels) * 8 / (4 * source.nChannels) + 2);
    // The product is taken in 64 bits because rate times block size can exceed 32. For 11025 Hz
    // mono: 11025 * 256 / 500 gives 5644, rounded down.
    format.nAvgBytesPerSec = DWORD(uint64_t(source.nSamplesPerSec) * format.nBlockAlign / samplesPerBlock);
    format.cbSize = 32;
    const int16_t coefficients[7][2] = { { 256, 0 }, { 512, -256 }, { 0, 0 }, { 192, 64 }, { 240, 0 }, { 460, -208 },
        { 392, -232 } };
    // The 32 bytes of cbSize: samples per block and the number of coefficient pairs in 4 bytes,
    // then seven pairs of 4 bytes each.
    uint8_t extra[32];
    const WORD header[2] = { samplesPerBlock, 7 };
    std::memcpy(extra, header, 4);
    std::memcpy(extra + 4, coefficients, 28);
    Store(target, format, extra);
    return true;
}

bool SuggestImaAdpcm(const WAVEFORMATEX& source, std::vector<uint8_t>& target)
{
    WAVEFORMATEX format = Base(source, WAVE_FORMAT_IMA_ADPCM);
    format.wBitsPerSample = 4;
    format.nBlockAlign = AdpcmBlock(source);
    // The IMA header takes 4 bytes per channel and holds one sample, hence the 4 and the + 1 where
    // Microsoft's variant has 7 and 2. For 11025 Hz mono: (256 - 4) * 8 / 4 + 1 = 505 samples,
    // stored as the format's two extra bytes.
    const WORD samplesPerBlock = WORD((format.nBlockAlign - 4 * source.nChannels) * 8 / (4 * source.nChannels) + 1);
    format.nAvgBytesPerSec = DWORD(uint64_t(source.nSamplesPerSec) * format.nBlockAlign / samplesPerBlock);
    format.cbSize = 2;
    Store(target, format, &samplesPerBlock);
    return true;
}

// One body serves A-law and mu-law, which differ here just in their tag. Each sample becomes one
// byte, so 8000 Hz stereo gives a 2-byte block and 16000 bytes per second.
template <WORD Tag>
bool SuggestG711(const WAVEFORMATEX& source, std::vector<uint8_t>& target)
{
    if (!Is16BitPcm(source))
        return false;
    WAVEFORMATEX format = Base(source, Tag);
    format.wBitsPerSample = 8;
    format.nBlockAlign = source.nChannels;
    format.nAvgBytesPerSec = source.nSamplesPerSec * source.nChannels;
    Store(target, format);
    return true;
}

// Accepts 8000 Hz mono alone, so its numbers can be constants: 320 samples fill 65 bytes, and 8000
// / 320 * 65 = 1625 bytes per second.
bool SuggestGsm(const WAVEFORMATEX& source, std::vector<uint8_t>& target)
{
    if (!Is16BitPcm(source) || source.nChannels != 1 || source.nSamplesPerSec != 8000)
        return false;
    WAVEFORMATEX format = Base(source, WAVE_FORMAT_GSM610);
    format.nBlockAlign = 65;
    format.nAvgBytesPerSec = 1625;
    format.cbSize = 2;
    const WORD samplesPerBlock = 320;
    Store(target, format, &samplesPerBlock);
    return true;
}

bool SuggestMp3(const WAVEFORMATEX& source, std::vector<uint8_t>& target)
{
    // A rate outside this list is refused rather than rounded to a neighbour.
    static constexpr DWORD kRates[] = { 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000 };
    if (!Is16BitPcm(source) || std::find(std::begin(kRates), std::end(kRates), source.nSamplesPerSec) == std::end(kRates))
        return false;
    WAVEFORMATEX format = Base(source, WAVE_FORMAT_MPEGLAYER3);
    // The bit rate follows the sample rate and doubles for stereo: 44100 Hz stereo gets 64 * 2 =
    // 128 kbps. One kbps is 125 bytes per second, which makes that 16000.
    const DWORD kbps = (source.nSamplesPerSec <= 12000 ? 16 : source.nSamplesPerSec <= 24000 ? 32 : 64) * source.nChannels;
    format.nAvgBytesPerSec = kbps * 125;
    format.nBlockAlign = 1;
    format.cbSize = 12;
    // MPEG-1 frames (32 kHz and up) hold 1152 samples, the lower rates' 576.
    const DWORD frameSamples = source.nSamplesPerSec >= 32000 ? 1152 : 576;
    // wID (MPEG), fdwFlags (a DWORD: padding off), nBlockSize, nFramesPerBlock, nCodecDelay.
    const WORD extra[6] = { 1, 2, 0, WORD(frameSamples * kbps * 125 / source.nSamplesPerSec), 1, 1393 };
    // For 44100 Hz stereo the block size in extra is 1152 * 128 * 125 / 44100 = 417, rounded down
    // because padding is off.
    Store(target, format, extra);
    return true;
}

// PCM must stay first, since acmFormatTagEnumW takes entry 0 as the PCM tag. The extra byte count
// of an entry must match the cbSize its suggest function sets, or acmMetrics and the tag details
// would report a wrong buffer size.
const AcmDriver kDrivers[] = {
    { nullptr, WAVE_FORMAT_PCM, L"PCM", 0, SuggestPcm },
    { "adpcm_ms", WAVE_FORMAT_ADPCM, L"Microsoft ADPCM", 32, SuggestMsAdpcm },
    { "adpcm_ima_wav", WAVE_FORMAT_IMA_ADPCM, L"IMA ADPCM", 2, SuggestImaAdpcm },
    { "pcm_alaw", WAVE_FORMAT_ALAW, L"CCITT A-Law", 0, SuggestG711<WAVE_FORMAT_ALAW> },
    { "pcm_mulaw", WAVE_FORMAT_MULAW, L"CCITT u-Law", 0, SuggestG711<WAVE_FORMAT_MULAW> },
    { "libgsm_ms", WAVE_FORMAT_GSM610, L"GSM 6.10", 2, SuggestGsm },
    { "libmp3lame", WAVE_FORMAT_MPEGLAYER3, L"MPEG Layer-3", 12, SuggestMp3 },
};

bool Installed(const AcmDriver& driver)
{
    return !driver.encoder || avcodec_find_encoder_by_name(driver.encoder);
}

// Compares addresses without reading through the pointer, so null or a foreign handle is simply
// not found. An entry whose encoder is absent is refused too.
bool Known(const AcmDriver* driver)
{
    for (const AcmDriver& each : kDrivers)
        if (driver == &each)
            return Installed(each);
    return false;
}

// These limits hold for all suggest functions. At least one channel keeps the ADPCM divisions from
// dividing by zero, and at most two keeps their block sizes within a WORD.
bool IsPcmSource(const WAVEFORMATEX* source)
{
    return source && source->wFormatTag == WAVE_FORMAT_PCM && source->nChannels >= 1 && source->nChannels <= 2
        && (source->wBitsPerSample == 8 || source->wBitsPerSample == 16) && source->nSamplesPerSec >= 1000
        && source->nSamplesPerSec <= 192000;
}

DWORD Support(const AcmDriver& driver)
{
    return driver.encoder ? ACMDRIVERDETAILS_SUPPORTF_CODEC : ACMDRIVERDETAILS_SUPPORTF_CONVERTER;
}

} // namespace

MMRESULT acmDriverEnum(ACMDRIVERENUMCB fnCallback, DWORD_PTR dwInstance, DWORD)
{
    if (!fnCallback)
        return MMSYSERR_INVALPARAM;
    // A callback that returns 0 ends the walk, which still counts as success. The const_cast only
    // fits the handle type; the entries are never written.
    for (const AcmDriver& driver : kDrivers)
        if (Installed(driver) && !fnCallback(const_cast<AcmDriver*>(&driver), dwInstance, Support(driver)))
            break;
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverOpen(HACMDRIVER* phad, HACMDRIVERID hadid, DWORD)
{
    if (!phad)
        return MMSYSERR_INVALPARAM;
    *phad = nullptr;
    if (!Known(hadid))
        return MMSYSERR_INVALHANDLE;
    *phad = hadid;
    // The ID itself becomes the handle. Nothing is allocated, so opening twice yields the same
    // handle and acmDriverClose has nothing to free.
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverClose(HACMDRIVER had, DWORD)
{
    return Known(had) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT acmFormatTagEnumW(HACMDRIVER had, ACMFORMATTAGDETAILSW* paftd, ACMFORMATTAGENUMCBW fnCallback,
    DWORD_PTR dwInstance, DWORD)
{
    if (!paftd || !fnCallback || paftd->cbStruct < sizeof(ACMFORMATTAGDETAILSW))
        return MMSYSERR_INVALPARAM;
    if (!Known(had))
        return MMSYSERR_INVALHANDLE;
    // A codec converts from PCM, so PCM is its first tag as well.
    const AcmDriver* tags[] = { &kDrivers[0], had };
    DWORD index = 0;
    for (const AcmDriver* tag : tags) {
        // The PCM converter would otherwise list its single tag twice.
        if (index == 1 && had == &kDrivers[0])
            break;
        // Built afresh for each tag, so whatever the callback changed in the caller's structure
        // doesn't carry over.
        ACMFORMATTAGDETAILSW details {};
        details.cbStruct = sizeof details;
        details.dwFormatTagIndex = index++;
        details.dwFormatTag = tag->tag;
        details.cbFormatSize = sizeof(WAVEFORMATEX) + tag->extraBytes;
        // Describes the driver and not the tag, so the PCM tag of a codec is reported with the
        // codec flag.
        details.fdwSupport = Support(*had);
        details.cStandardFormats = 1;
        // The zeroed structure and the - 1 keep the name terminated even if it were cut.
        std::wcsncpy(details.szFormatTag, tag->tagName, std::size(details.szFormatTag) - 1);
        *paftd = details;
        if (!fnCallback(had, paftd, dwInstance, details.fdwSupport))
            break;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT acmFormatSuggest(HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst, DWORD cbwfxDst, DWORD fdwSuggest)
{
    constexpr DWORD kFlags = ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_NCHANNELS
        | ACM_FORMATSUGGESTF_NSAMPLESPERSEC | ACM_FORMATSUGGESTF_WBITSPERSAMPLE;
    if (fdwSuggest & ~kFlags)
        return MMSYSERR_INVALFLAG;
    if (!pwfxDst || cbwfxDst < sizeof(WAVEFORMATEX) || !pwfxSrc)
        return MMSYSERR_INVALPARAM;
    if (had && !Known(had))
        return MMSYSERR_INVALHANDLE;
    if (!IsPcmSource(pwfxSrc))
        return ACMERR_NOTPOSSIBLE;
    // The wishes are read from the same buffer that receives the answer. It is written only on
    // success, so a failed call leaves it as it was.
    const WAVEFORMATEX wanted = *pwfxDst;
    for (const AcmDriver& driver : kDrivers) {
        // PCM passes even when another driver is given, because a codec can also be asked for its
        // PCM tag.
        if ((had && had != &driver && driver.tag != WAVE_FORMAT_PCM) || !Installed(driver))
            continue;
        // With a tag requested, the entry must carry it. Without one, the given driver answers, or
        // the PCM converter when had is null. An ADPCM handle with the PCM tag requested is thus
        // answered by the first entry.
        if ((fdwSuggest & ACM_FORMATSUGGESTF_WFORMATTAG) ? wanted.wFormatTag != driver.tag
                                                          : (had ? had != &driver : driver.tag != WAVE_FORMAT_PCM))
            continue;
        std::vector<uint8_t> target;
        if (!driver.suggest(*pwfxSrc, target))
            continue;
        WAVEFORMATEX format;
        std::memcpy(&format, target.data(), sizeof format);
        // Only the PCM converter changes channels, rate or sample size.
        const bool converter = driver.tag == WAVE_FORMAT_PCM;
        if (fdwSuggest & ACM_FORMATSUGGESTF_NCHANNELS) {
            // A codec must already match the wish, otherwise the search moves on. Asking for 16
            // bits rules out MP3, whose format says 0.
            if (wanted.nChannels != format.nChannels && !converter)
                continue;
            format.nChannels = wanted.nChannels;
        }
        if (fdwSuggest & ACM_FORMATSUGGESTF_NSAMPLESPERSEC) {
            if (wanted.nSamplesPerSec != format.nSamplesPerSec && !converter)
                continue;
            format.nSamplesPerSec = wanted.nSamplesPerSec;
        }
        if (fdwSuggest & ACM_FORMATSUGGESTF_WBITSPERSAMPLE) {
            if (wanted.wBitsPerSample != format.wBitsPerSample && !converter)
                continue;
            format.wBitsPerSample = wanted.wBitsPerSample;
        }
        if (converter) {
            // These two depend on the values just changed. A 44100 Hz 16-bit stereo source wanted
            // as 22050 Hz 8-bit mono ends with a block of 1 and 22050 bytes per second.
            format.nBlockAlign = WORD(format.wBitsPerSample / 8 * format.nChannels);
            format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
        }
        std::memcpy(target.data(), &format, sizeof format);
        // The earlier check covered the bare header alone; Microsoft ADPCM needs 18 + 32 = 50
        // bytes. A short buffer ends the call instead of trying another driver.
        if (cbwfxDst < target.size())
            return MMSYSERR_INVALPARAM;
        std::memcpy(pwfxDst, target.data(), target.size());
        return MMSYSERR_NOERROR;
    }
    return ACMERR_NOTPOSSIBLE;
}

MMRESULT acmMetrics(HACMOBJ hao, UINT uMetric, LPVOID pMetric)
{
    if (!pMetric)
        return MMSYSERR_INVALPARAM;
    if (hao && !Known(hao))
        return MMSYSERR_INVALHANDLE;
    DWORD value = 0;
    switch (uMetric) {
    case ACM_METRIC_COUNT_DRIVERS:
        // Adds one per match, so a valid handle gives 1 and null gives the number of installed
        // drivers.
        for (const AcmDriver& driver : kDrivers)
            value += (!hao || hao == &driver) && Installed(driver);
        break;
    case ACM_METRIC_MAX_SIZE_FORMAT:
        // PCM counts for a codec's handle as well, as one of its tags. For IMA ADPCM the larger
        // size wins: 18 + 2 = 20.
        for (const AcmDriver& driver : kDrivers)
            if ((!hao || hao == &driver || driver.tag == WAVE_FORMAT_PCM) && Installed(driver))
                value = std::max<DWORD>(value, sizeof(WAVEFORMATEX) + driver.extraBytes);
        break;
    default:
        return MMSYSERR_NOTSUPPORTED;
    }
    std::memcpy(pMetric, &value, sizeof value);
    return MMSYSERR_NOERROR;
}
