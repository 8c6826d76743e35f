// One block of audio for the recorder's audio stream: a buffer made around given memory, or
// allocated (and then owned) at a given size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class fcapAudioBuffer {
public:
    // Around `buffer` (not owned); size 0 when there is none.
    fcapAudioBuffer(uint8_t* buffer, size_t size);
    // Allocated; no buffer (traced) when memory runs out.
    explicit fcapAudioBuffer(size_t size);
    virtual ~fcapAudioBuffer() = default;
    fcapAudioBuffer(const fcapAudioBuffer&) = delete;
    fcapAudioBuffer& operator=(const fcapAudioBuffer&) = delete;

    uint8_t* GetBuffer() const { return m_buffer; }
    size_t GetSize() const { return m_size; }
    bool OwnsBuffer() const { return m_owned != nullptr; }
    void Zero();

private:
    std::unique_ptr<uint8_t[]> m_owned;
    uint8_t* m_buffer { nullptr };
    size_t m_size { 0 };
};
