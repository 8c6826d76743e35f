// A packet queue between a channel's read thread and one of its decoders: a FIFO of FFmpeg packets
// with its own mutex and condition variable. The FLUSH packet (put after a seek) is shared and
// recognised by its data pointer.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}
#include <SDL/SDL_mutex.h>

#include "Wakeup.h"

#include <atomic>
#include <climits>
#include <deque>

struct PacketFifo {
    std::deque<AVPacket*> packets;      // owned, except the shared FLUSH packet
    std::atomic<int> packet_count { 0 };
    std::atomic<int> byte_size { 0 };   // payload sizes + a fixed 80 bytes per packet
    std::atomic<int> abort { 0 };
    SDL_mutex* mutex { nullptr };
    SDL_cond* cond { nullptr };
    // The reader waiting for room: notified once a get leaves no more than these.
    Wakeup* room { nullptr };
    std::atomic<bool> room_wanted { false };
    int refill_packets { INT_MAX };
    int refill_bytes { INT_MAX };
};

// The marker put into a queue after a seek; its data pointer is the engine's text "FLUSH".
extern AVPacket* const g_flush_packet;
bool is_flush_packet(const AVPacket* packet);

void packet_fifo_start(PacketFifo* q);
// 0 queued; -1 the packet could not be copied (it is then released).
int packet_fifo_put(AVPacket* packet, PacketFifo* q);
// Queues an empty end-of-stream packet for `stream_index`, so that the decoder drains.
int packet_fifo_put_empty(PacketFifo* q, int stream_index);
// 1 a packet moved into `out`, 0 none (not blocking), -1 aborted.
int packet_fifo_get(int block, PacketFifo* q, AVPacket* out);
void packet_fifo_flush(PacketFifo* q);
void packet_fifo_abort(PacketFifo* q);
void packet_fifo_destroy(PacketFifo* q);
