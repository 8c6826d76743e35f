/*
 * Passes packets between threads in order, with ownership travelling along: a put stores its own
 * reference and releases the caller's, a get moves that reference out. Start comes first because
 * it creates the mutex and condition variable; destroy comes last, once no thread can still be
 * waiting in a get. The counters change with the list under the mutex, so they match it whenever
 * the lock is free.
 */
#include "PacketQueue.h"

#include "SdlLock.h"

namespace {

constexpr int kPacketOverhead = 80;
char kFlushText[] = "FLUSH";

AVPacket* make_flush_packet()
{
    static AVPacket packet {};
    packet.data = reinterpret_cast<uint8_t*>(kFlushText);
    packet.pts = packet.dts = AV_NOPTS_VALUE;
    packet.stream_index = -1;
    return &packet;
}

// A 1000-byte packet counts as 1080, the marker as 80. Put and get must use the same figure, or
// byte_size drifts.
int packet_bytes(const AVPacket* packet) { return (is_flush_packet(packet) ? 0 : packet->size) + kPacketOverhead; }

void append(PacketFifo* q, AVPacket* packet)
{
    SdlLock lock(q->mutex);
    q->packets.push_back(packet);
    q->packet_count += 1;
    q->byte_size += packet_bytes(packet);
    SDL_CondSignal(q->cond);
}

} // namespace

AVPacket* const g_flush_packet = make_flush_packet();

bool is_flush_packet(const AVPacket* packet) { return packet->data == g_flush_packet->data; }

void packet_fifo_start(PacketFifo* q)
{
    q->packets.clear();
    q->packet_count = 0;
    q->byte_size = 0;
    q->abort = 0;
    q->mutex = SDL_CreateMutex();
    q->cond = SDL_CreateCond();
    append(q, g_flush_packet);
}

int packet_fifo_put(AVPacket* packet, PacketFifo* q)
{
    // The marker is queued as it is: a copy would have another data pointer and no longer be
    // recognised.
    if (is_flush_packet(packet)) {
        append(q, g_flush_packet);
        return 0;
    }
    AVPacket* own = av_packet_alloc();
    if (!own || av_packet_ref(own, packet) < 0 || av_packet_make_refcounted(own) < 0) {
        av_packet_free(&own);
        av_packet_unref(packet);
        return -1;
    }
    av_packet_unref(packet);
    append(q, own);
    return 0;
}

int packet_fifo_put_empty(PacketFifo* q, int stream_index)
{
    AVPacket* empty = av_packet_alloc();
    if (!empty)
        return -1;
    empty->stream_index = stream_index;
    append(q, empty);
    return 0;
}

int packet_fifo_get(int block, PacketFifo* q, AVPacket* out)
{
    SdlLock lock(q->mutex);
    for (;;) {
        // Checked before the list, so an abort wins even while packets are queued.
        if (q->abort)
            return -1;
        if (!q->packets.empty()) {
            AVPacket* packet = q->packets.front();
            q->packets.pop_front();
            q->packet_count -= 1;
            q->byte_size -= packet_bytes(packet);
            av_packet_unref(out);
            if (packet == g_flush_packet) {
                // Only the pointer is lent, without a buffer reference, so unreferencing `out`
                // later leaves the static text alone.
                out->data = g_flush_packet->data;
            } else {
                av_packet_move_ref(out, packet);
                av_packet_free(&packet);
            }
            // The exchange comes last: a request is used up only when both limits are met, and it
            // gives one notification.
            if (q->room && q->packet_count <= q->refill_packets && q->byte_size <= q->refill_bytes
                && q->room_wanted.exchange(false))
                q->room->Notify();
            return 1;
        }
        if (!block)
            return 0;
        SDL_CondWait(q->cond, q->mutex);
    }
}

void packet_fifo_flush(PacketFifo* q)
{
    if (!q->mutex)
        return;
    SdlLock lock(q->mutex);
    // The marker has static storage and must not be freed.
    for (AVPacket* packet : q->packets)
        if (packet != g_flush_packet)
            av_packet_free(&packet);
    q->packets.clear();
    q->packet_count = 0;
    q->byte_size = 0;
}

void packet_fifo_abort(PacketFifo* q)
{
    if (!q->mutex)
        return;
    SdlLock lock(q->mutex);
    q->abort = 1;
    SDL_CondSignal(q->cond);
}

void packet_fifo_destroy(PacketFifo* q)
{
    packet_fifo_flush(q);
    SDL_DestroyMutex(q->mutex);
    SDL_DestroyCond(q->cond);
    q->mutex = nullptr;
    q->cond = nullptr;
}
