// CSharedFile: a file in one global memory block, which Detach hands out (for the clipboard,
// say) and SetHandle takes in. It grows by at least the given step, doubling for long writes
// so that building a large block stays linear.
#pragma once

#include "core/CFile.h"
#include "core/GlobalMemory.h"

class CSharedFile : public CFile {
public:
    explicit CSharedFile(UINT allocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT growBytes = 4096);
    ~CSharedFile() override;

    // The block, now the caller's (its size may exceed the file's length); the file is empty.
    HGLOBAL Detach();
    // Takes the block over as the file's contents; allowGrow FALSE keeps writes within it.
    void SetHandle(HGLOBAL memory, BOOL allowGrow = TRUE);

    BOOL Open(LPCWSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    void Close() override;
    UINT Read(void* buffer, UINT count) override;
    // FALSE, with nothing written, when the block cannot grow.
    BOOL Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const { return m_size; }
    ULONGLONG GetPosition() const override { return m_position; }

private:
    bool Reserve(size_t bytes);
    void Free();

    UINT m_allocFlags;
    UINT m_growBytes;
    HGLOBAL m_memory { nullptr };
    size_t m_capacity { 0 };
    size_t m_size { 0 };
    size_t m_position { 0 };
    bool m_allowGrow { true };
};
