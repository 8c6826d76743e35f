// The picture queue of a channel: slots between the decode thread, which uploads each picture into
// the renderer surface of its slot, and the event loop, which shows them. A slot is free when it
// is neither queued nor on screen.
#include "ChannelComposer.h"
#include "EngineInternal.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kMaxDisplayWidth = 16383;

bool reduced_path(const VideoState* is)
{
    return g_surface_width < is->display_width || g_surface_height < is->display_height;
}

// Scales the frame to the surface size into the slot's buffers, for pictures larger than the surface.
void scale_into_slot(VideoState* is, AVFrame* frame, PictureSlot& slot)
{
    const AVPixelFormat target = g_rgb_mode ? g_rgb_pixel_format : AV_PIX_FMT_YUV420P;
    is->img_convert_ctx = sws_getCachedContext(is->img_convert_ctx, frame->width, frame->height, slot.pix_fmt,
        g_surface_width, g_surface_height, target, g_sws_flags, nullptr, nullptr, nullptr);
    if (!is->img_convert_ctx) {
        TRACE("Cannot initialize the conversion context\n");
        return;
    }
    uint8_t* planes[4] = {};
    int lineSizes[4] = {};
    if (g_rgb_mode) {
        planes[0] = slot.planes[0].data();
        lineSizes[0] = g_desktop_depth / 8 * g_surface_width;
    } else {
        planes[0] = slot.planes[0].data();
        planes[1] = slot.planes[2].data(); // U goes to the third buffer, V to the second
        planes[2] = slot.planes[1].data();
        lineSizes[0] = g_surface_width;
        lineSizes[1] = lineSizes[2] = g_surface_width / 2;
    }
    sws_scale(is->img_convert_ctx, frame->data, frame->linesize, 0, frame->height, planes, lineSizes);
}

// Pictures the renderer cannot take as they are (hardware frames, other layouts than 4:2:0) are
// converted to 4:2:0 planes in a buffer sized for the frame.
AVFrame* converted_frame(VideoState* is, AVFrame* frame)
{
    if (!is->hw_frame && !(is->hw_frame = av_frame_alloc()))
        return nullptr;
    const int size = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, frame->width, frame->height, 1);
    if (size <= 0)
        return nullptr;
    if (is->hw_buffer.size() < size_t(size))
        is->hw_buffer.resize(size_t(size));
    AVFrame* out = is->hw_frame;
    av_image_fill_arrays(out->data, out->linesize, is->hw_buffer.data(), AV_PIX_FMT_YUV420P, frame->width,
        frame->height, 1);
    is->hw_convert_ctx = sws_getCachedContext(is->hw_convert_ctx, frame->width, frame->height,
        AVPixelFormat(frame->format), frame->width, frame->height, AV_PIX_FMT_YUV420P, g_sws_flags, nullptr, nullptr,
        nullptr);
    if (!is->hw_convert_ctx) {
        TRACE("Cannot initialize the conversion context\n");
        return nullptr;
    }
    sws_scale(is->hw_convert_ctx, frame->data, frame->linesize, 0, frame->height, out->data, out->linesize);
    out->width = frame->width;
    out->height = frame->height;
    return out;
}

// The 4:2:0 picture into the slot's buffers (U in the third, V in the second), which are sized for
// the larger of the picture and the surface.
void copy_into_slot(PictureSlot& slot, const AVFrame* source, int width, int height)
{
    if (slot.planes[1].empty() || slot.planes[2].empty())
        return;
    width = std::min(width, slot.buffer_width);
    height = std::min(height, slot.buffer_height);
    const int chromaStride = (slot.buffer_width + 1) / 2;
    for (int y = 0; y < height; ++y)
        std::copy_n(source->data[0] + ptrdiff_t(y) * source->linesize[0], width,
            slot.planes[0].begin() + ptrdiff_t(y) * slot.buffer_width);
    for (int y = 0; y < (height + 1) / 2; ++y) {
        std::copy_n(source->data[1] + ptrdiff_t(y) * source->linesize[1], (width + 1) / 2,
            slot.planes[2].begin() + ptrdiff_t(y) * chromaStride);
        std::copy_n(source->data[2] + ptrdiff_t(y) * source->linesize[2], (width + 1) / 2,
            slot.planes[1].begin() + ptrdiff_t(y) * chromaStride);
    }
}

// A reference of its own to the frame's buffers, released with the last copy of the pointer; null
// when the frame's buffers are not reference-counted.
std::shared_ptr<const void> shared_reference(const AVFrame* frame)
{
    if (!frame->buf[0])
        return nullptr;
    AVFrame* reference = av_frame_clone(frame);
    if (!reference)
        return nullptr;
    return std::shared_ptr<const void>(reference, [](const void* held) {
        AVFrame* release = static_cast<AVFrame*>(const_cast<void*>(held));
        av_frame_free(&release);
    });
}

void upload_direct(VideoState* is, AVFrame* frame, int index)
{
    const bool plain420 = frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P;
    AVFrame* source = plain420 && !is->hw_decoding ? frame : converted_frame(is, frame);
    if (!source)
        return;
    // A decoded picture stays where the decoder put it: the surface refers to a new reference to it.
    std::shared_ptr<const void> owner = source == frame ? shared_reference(frame) : nullptr;
    with_renderer(is->channel, [&](D3D9RenderImpl& renderer) {
        if (owner)
            renderer.UploadYUVShared(index, source->data[0], source->data[1], source->data[2], frame->width,
                frame->height, source->linesize, owner);
        else
            renderer.UploadYUV(index, source->data[0], source->data[1], source->data[2], frame->width, frame->height,
                source->linesize);
    });
    if (g_keep_slot_pictures)
        copy_into_slot(is->pictq[index], source, frame->width, frame->height);
}

static_assert(kPictureSlots <= D3D9RenderImpl::kVideoSurfaces, "a slot per renderer surface");

// The first slot that holds no queued picture and is not on screen. With fewer than the queue's
// capacity queued there always is one.
int free_slot(const VideoState* is)
{
    for (int index = 0; index < kPictureSlots; ++index) {
        const bool queued = (is->pictq_size > 0 && index == is->pictq_rindex)
            || (is->pictq_size > 1 && index == is->pictq_next);
        if (!queued && index != is->pictq_shown)
            return index;
    }
    return -1;
}

// A channel is waiting for its slot's buffers; when the video queue is closed meanwhile it takes its
// own allocation event back, or else waits for the loop to finish the one it holds.
bool wait_for_buffers(VideoState* is, PictureSlot& slot)
{
    while (!slot.allocated && !is->videoq.abort)
        SDL_CondWait(is->pictq_cond, is->pictq_mutex);
    if (!is->videoq.abort)
        return true;
    if (take_back_engine_event(FFMP_EVENT_ALLOC, is))
        return false;
    while (!slot.allocated && !is->abort_request)
        SDL_CondWait(is->pictq_cond, is->pictq_mutex);
    return false;
}

} // namespace

int store_picture(VideoState* is, AVFrame* frame, double pts, int64_t pos)
{
    AVCodecContext* ctx = is->video_ctx;
    if (ctx->width && ctx->height) {
        is->decoder_width = ctx->width;
        is->decoder_height = ctx->height;
    }
    if (pts != 0)
        is->video_clock = pts;
    else
        pts = is->video_clock;
    const AVRational rate = av_guess_frame_rate(is->ic, is->video_st, frame);
    double duration = rate.num && rate.den ? av_q2d(av_inv_q(rate)) : av_q2d(ctx->time_base);
    duration += frame->repeat_pict * duration * 0.5;
    is->video_clock = is->video_clock + duration;

    int index = 0;
    {
        SdlLock lock(is->pictq_mutex);
        while (is->pictq_size >= kQueuedPictures && !is->videoq.abort)
            SDL_CondWait(is->pictq_cond, is->pictq_mutex);
        if (is->videoq.abort)
            return -1;
        index = is->pictq_windex = free_slot(is);
        PictureSlot& slot = is->pictq[index];
        slot.duration = duration;
        slot.pix_fmt = AVPixelFormat(frame->format);
        const bool tooSmall = slot.buffer_width < std::max(frame->width, g_surface_width)
            || slot.buffer_height < std::max(frame->height, g_surface_height);
        if (!slot.HasBuffers() || slot.reallocate || tooSmall) {
            slot.allocated = 0;
            slot.reallocate = 0;
            push_engine_event(FFMP_EVENT_ALLOC, is);
            if (!wait_for_buffers(is, slot))
                return -1;
        }
        if (!slot.HasBuffers() || frame->pict_type == AV_PICTURE_TYPE_NONE)
            return 0;
    }

    PictureSlot& slot = is->pictq[index];
    int width = slot.width, height = slot.height;
    if (reduced_path(is)) {
        width = g_surface_width;
        height = g_surface_height;
        scale_into_slot(is, frame, slot);
        with_renderer(is->channel, [&](D3D9RenderImpl& renderer) {
            renderer.UploadRGB(index, slot.planes[0].data(), slot.planes[2].data(), slot.planes[1].data(),
                g_surface_width, g_surface_height);
        });
    } else if (frame->width && frame->height) {
        width = is->decoder_width;
        height = is->decoder_height;
        upload_direct(is, frame, index);
    }
    acknowledge_suspension(is->channel);

    {
        SdlLock lock(is->pictq_mutex);
        slot.width = width;
        slot.height = height;
        slot.pts = pts;
        slot.pos = pos;
        slot.skip = is->seek_pending;
        if (is->pictq_size == 0)
            is->pictq_rindex = index;
        else
            is->pictq_next = index;
        is->pictq_size += 1;
    }
    request_refresh(is);
    return 0;
}

void allocate_picture_buffers(VideoState* is)
{
    // Sized for the larger of the picture and the surface, so that neither path writes past them.
    const int width = std::max<int>(is->decoder_width, g_surface_width);
    const int height = std::max<int>(is->decoder_height, g_surface_height);
    const size_t luma = size_t(width) * size_t(height);
    const size_t chroma = size_t((width + 1) / 2) * size_t((height + 1) / 2);

    SdlLock lock(is->pictq_mutex);
    PictureSlot& slot = is->pictq[is->pictq_windex];
    slot.width = is->decoder_width;
    slot.height = is->decoder_height;
    if (g_rgb_mode) {
        slot.planes[0].assign(size_t(std::max(g_desktop_depth / 8, 1)) * luma, 0);
        slot.planes[1].clear();
        slot.planes[2].clear();
    } else {
        slot.planes[0].assign(luma, 0);
        slot.planes[1].assign(chroma, 128);
        slot.planes[2].assign(chroma, 128);
    }
    slot.buffer_width = width;
    slot.buffer_height = height;
    slot.allocated = 1;
    SDL_CondSignal(is->pictq_cond);
}

int update_display_geometry(VideoState* is)
{
    int width = 640, height = 480;
    if (g_fullscreen_channel != kNoFullScreenChannel && g_surface_width != 0) {
        width = g_surface_width;
        height = g_surface_height;
    } else if (is->decoder_width > 0 && is->decoder_height > 0) {
        width = is->decoder_width;
        height = is->decoder_height;
    }
    is->display_width = std::min(width, kMaxDisplayWidth);
    is->display_height = height;

    const std::string model = g_model_name.Get();
    const bool mirrorRear = model == "Palvane 2.0" || model.find("KORV") != std::string::npos;
    with_renderer(is->channel, [&](D3D9RenderImpl& renderer) {
        if (reduced_path(is))
            renderer.SetVideoRect(0, 0, g_surface_width, g_surface_height);
        else
            renderer.SetVideoRect(0, 0, is->display_width, is->display_height);
        if (mirrorRear && is->channel == 1)
            renderer.SetMirror(is->display_width, is->display_height);
        else
            renderer.ResetTransform(is->display_width, is->display_height);
    });
    return 0;
}

void skip_pictures_before_seek(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    is->seek_pending = 1;
    for (PictureSlot& slot : is->pictq)
        slot.skip = 1;
}

void end_skipping_pictures(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    is->seek_pending = 0;
}

void picture_queue_advance(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    // Both the event loop and a recording's capture thread take pictures: the later of two
    // takers of the last picture finds the queue empty.
    if (is->pictq_size == 0)
        return;
    is->pictq_rindex = is->pictq_next;
    is->pictq_size -= 1;
    SDL_CondSignal(is->pictq_cond);
}
