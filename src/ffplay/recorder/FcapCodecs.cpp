// The recorder's compressor and audio-format lists, and the audio formats of a recording.
#include "FcapState.h"

#include "core/Trace.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace {

// Never less than a WAVEFORMATEX, even when the query fails, because callers lay that structure
// over buffers of this size. The larger size leaves room for the extra bytes some formats keep
// behind it.
size_t MaxFormatSize()
{
    DWORD size = 0;
    if (acmMetrics(nullptr, ACM_METRIC_MAX_SIZE_FORMAT, &size) != MMSYSERR_NOERROR || size < sizeof(WAVEFORMATEX))
        size = sizeof(WAVEFORMATEX);
    return size;
}

// What the enumeration callbacks share, passed through their instance argument. It lives on the
// stack of fcap_enum_audio, which is enough because the callbacks run before acmDriverEnum
// returns.
struct AudioEnum {
    fcap_state* state;
    WAVEFORMATEX source;
    std::vector<uint8_t> target;
};

BOOL OnFormatTag(HACMDRIVERID, ACMFORMATTAGDETAILSW* details, DWORD_PTR instance, DWORD)
{
    auto& context = *reinterpret_cast<AudioEnum*>(instance);
    auto& list = context.state->audio_formats;
    // FALSE ends the tags of this driver only. OnDriver still goes on to the next driver, which
    // stops here again at its first tag.
    if (list.size() >= FCAP_MAX_LIST)
        return FALSE;
    const WORD tag = WORD(details->dwFormatTag);
    // Several drivers may offer the same tag; the first one accepted gives the name.
    if (std::any_of(list.begin(), list.end(), [&](const fcap_audio_name& entry) { return entry.tag == tag; }))
        return TRUE;
    // The buffer is reused for each tag, so the previous suggestion is wiped first.
    std::fill(context.target.begin(), context.target.end(), 0);
    auto* target = reinterpret_cast<WAVEFORMATEX*>(context.target.data());
    target->wFormatTag = tag;
    // A tag is listed only when a conversion from the recording's PCM format exists, so the list
    // depends on the channels, rate and bits set at the time.
    if (acmFormatSuggest(nullptr, &context.source, target, DWORD(context.target.size()), ACM_FORMATSUGGESTF_WFORMATTAG)
        == MMSYSERR_NOERROR) {
        fcap_audio_name entry { tag, {} };
        std::wcsncpy(entry.name, details->szFormatTag, std::min(std::size(entry.name), std::size(details->szFormatTag)) - 1);
        list.push_back(entry);
    }
    return TRUE;
}

BOOL OnDriver(HACMDRIVERID id, DWORD_PTR instance, DWORD)
{
    HACMDRIVER driver = nullptr;
    // A driver that won't open is passed over; TRUE keeps the enumeration going.
    if (acmDriverOpen(&driver, id, 0) != MMSYSERR_NOERROR)
        return TRUE;
    ACMFORMATTAGDETAILSW details {};
    details.cbStruct = sizeof details;
    acmFormatTagEnumW(driver, &details, OnFormatTag, instance, 0);
    acmDriverClose(driver, 0);
    return TRUE;
}

WAVEFORMATEX PcmSource(const fcap_state& state)
{
    WAVEFORMATEX source {};
    source.wFormatTag = WAVE_FORMAT_PCM;
    source.nChannels = WORD(state.channels);
    source.nSamplesPerSec = DWORD(state.sample_rate);
    source.wBitsPerSample = WORD(state.bits);
    // 16 bits and 1 channel give 2 bytes per block, and at 11025 Hz 22050 bytes per second.
    source.nBlockAlign = WORD(state.bits / 8 * state.channels);
    source.nAvgBytesPerSec = source.nBlockAlign * source.nSamplesPerSec;
    return source;
}

} // namespace

void fcap_enum_codecs(fcap_state& state)
{
    state.codecs.clear();
    // The query format: what a capture card hands over, 640 x 480 YV12 (12 bits per pixel).
    BITMAPINFOHEADER query {};
    query.biSize = sizeof query;
    query.biWidth = 640;
    query.biHeight = 480;
    query.biPlanes = 1;
    query.biBitCount = 12;
    query.biCompression = mmioFOURCC('Y', 'V', '1', '2');
    // 640 * 480 * 12 / 8 bytes.
    query.biSizeImage = 460800;
    ICINFO info {};
    for (DWORD i = 0; state.codecs.size() < FCAP_MAX_LIST && ICInfo(ICTYPE_VIDEO, i, &info); ++i) {
        HIC hic = ICOpen(info.fccType, info.fccHandler, ICMODE_QUERY);
        if (!hic)
            continue;
        ICINFO details {};
        ICGetInfo(hic, &details, sizeof details);
        // With no output format given, the question is only whether the compressor accepts this
        // input at all.
        if (ICCompressQuery(hic, &query, nullptr) == ICERR_OK) {
            fcap_codec_name entry { info.fccHandler, {} };
            // The name starts as zeros and the copy leaves its last character alone, so it stays
            // terminated.
            std::wcsncpy(entry.name, details.szDescription, std::size(entry.name) - 1);
            state.codecs.push_back(entry);
        }
        ICClose(hic);
    }
    fcap_enum_audio(state);
}

void fcap_enum_audio(fcap_state& state)
{
    state.audio_formats.clear();
    AudioEnum context { &state, PcmSource(state), std::vector<uint8_t>(MaxFormatSize()) };
    acmDriverEnum(OnDriver, DWORD_PTR(&context), ACM_DRIVERENUMF_DISABLED);
}

// Picks the target format from the tag in the settings, falling back to PCM. It looks the tag up
// in audio_formats, so fcap_enum_audio has to run first: with an empty list the result is PCM and
// no audio.
void fcap_setup_audio_format(fcap_state& state)
{
    const size_t size = MaxFormatSize();
    state.source_format.assign(size, 0);
    state.target_format.assign(size, 0);
    WAVEFORMATEX source = PcmSource(state);
    std::memcpy(state.source_format.data(), &source, sizeof source);
    auto* target = reinterpret_cast<WAVEFORMATEX*>(state.target_format.data());
    const bool listed = std::any_of(state.audio_formats.begin(), state.audio_formats.end(),
        [&](const fcap_audio_name& entry) { return entry.tag == state.audio_format_tag; });
    target->wFormatTag = listed ? state.audio_format_tag : WAVE_FORMAT_PCM;
    if (acmFormatSuggest(nullptr, &source, target, DWORD(size), ACM_FORMATSUGGESTF_WFORMATTAG) != MMSYSERR_NOERROR) {
        // The failed call may have left something in the buffer, so the PCM request starts from
        // zeros.
        std::fill(state.target_format.begin(), state.target_format.end(), 0);
        target->wFormatTag = WAVE_FORMAT_PCM;
        acmFormatSuggest(nullptr, &source, target, DWORD(size), ACM_FORMATSUGGESTF_WFORMATTAG);
    }
    // PCM as the target means that no audio stream is recorded.
    state.audio_on = target->wFormatTag != WAVE_FORMAT_PCM;
}

// Returns 0, or -1 when there is no destination or the compressor won't open. The destination
// needs room for as many characters as ICINFO::szDescription has, since wcsncpy pads with zeros
// and the last position is written too.
int fcap_get_codec_name(WCHAR* destination, DWORD handler)
{
    if (!destination)
        return -1;
    HIC hic = ICOpen(ICTYPE_VIDEO, handler, ICMODE_QUERY);
    if (!hic)
        return -1;
    ICINFO info {};
    ICGetInfo(hic, &info, sizeof info);
    ICClose(hic);
    std::wcsncpy(destination, info.szDescription, std::size(info.szDescription) - 1);
    destination[std::size(info.szDescription) - 1] = 0;
    return 0;
}
