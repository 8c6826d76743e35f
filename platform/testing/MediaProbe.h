// What FFmpeg's own tools and decoders make of a written file: ffprobe's stream fields, and a
// decoded picture as blue-green-red rows, top first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace morvel::testing {

// key=value lines of `ffprobe -show_entries stream=...` for one stream ("v:0", "a:0"); empty when
// ffprobe can't read the file.
inline std::map<std::string, std::string> ProbeStream(const std::filesystem::path& file, const char* stream)
{
    const std::string command = std::string("ffprobe -v error -count_frames -select_streams ") + stream
        + " -show_entries stream=codec_name,codec_type,width,height,r_frame_rate,nb_read_frames,nb_frames"
          " -of default=noprint_wrappers=1 '"
        + file.string() + "' 2>/dev/null";
    std::map<std::string, std::string> fields;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            if (const size_t equals = text.find('='); equals != std::string::npos)
                fields[text.substr(0, equals)] = text.substr(equals + 1);
        }
        ::pclose(pipe);
    }
    return fields;
}

struct DecodedPicture {
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> bgr;
    const uint8_t* At(int x, int y) const { return &bgr[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

// Decodes the packets in order with the decoder for `codec` and returns the last picture.
inline std::optional<DecodedPicture> DecodeLast(AVCodecID codec, const std::vector<std::vector<uint8_t>>& packets)
{
    const AVCodec* decoder = avcodec_find_decoder(codec);
    AVCodecContext* context = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    if (!context || avcodec_open2(context, decoder, nullptr) < 0) {
        avcodec_free_context(&context);
        return std::nullopt;
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::optional<DecodedPicture> last;
    const auto receive = [&] {
        while (avcodec_receive_frame(context, frame) >= 0) {
            DecodedPicture picture { frame->width, frame->height, {} };
            // The converter writes whole words past a row's end: it gets padded rows, copied out
            // packed.
            const size_t row = size_t(frame->width) * 3;
            const size_t stride = (row + 63) / 64 * 64;
            std::vector<uint8_t> padded(stride * size_t(frame->height) + 64);
            SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                frame->height, AV_PIX_FMT_BGR24, SWS_POINT, nullptr, nullptr, nullptr);
            uint8_t* planes[1] = { padded.data() };
            const int strides[1] = { int(stride) };
            sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
            sws_freeContext(sws);
            picture.bgr.resize(row * size_t(frame->height));
            for (size_t y = 0; y < size_t(frame->height); ++y)
                std::copy_n(padded.data() + y * stride, row, picture.bgr.data() + y * row);
            last = std::move(picture);
        }
    };
    for (const auto& bytes : packets) {
        if (bytes.empty())
            continue;
        av_new_packet(packet, int(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), packet->data);
        avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        receive();
    }
    avcodec_send_packet(context, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return last;
}

} // namespace morvel::testing
