/*
 * Keeps heap blocks in one process-wide table keyed by handle, and answers the Global* calls by
 * looking the handle up there. Allocation enters a block, lock and unlock count its users, and
 * reallocation swaps its bytes or re-keys it. One mutex guards the table and the token counter;
 * the contents of a block are used outside it, so callers must arrange their own access to them.
 */
#include "core/GlobalMemory.h"

#include "core/LastError.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    // The size asked for. The buffer can be larger: one byte for a request of 0, or the old length
    // after a fixed block shrinks.
    SIZE_T size { 0 };
    bool movable { false };
    // Stays 0 for fixed blocks, which GlobalLock does not count.
    UINT locks { 0 };
};

// Blocks by handle: a fixed block's handle is its address, a movable one's a token of its own.
struct BlockTable {
    std::mutex lock;
    std::unordered_map<HGLOBAL, Block> blocks;
    uintptr_t nextToken { 0x10 };
};

BlockTable& Table()
{
    static BlockTable table;
    return table;
}

// Never null, so that a block of 0 bytes has an address of its own as Windows gives it.
std::unique_ptr<unsigned char[]> Allocate(SIZE_T bytes, bool zero)
{
    // The nothrow form turns exhausted memory into null, which the callers report through the last
    // error.
    auto memory = std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[std::max<SIZE_T>(bytes, 1)]);
    if (memory && zero)
        std::memset(memory.get(), 0, std::max<SIZE_T>(bytes, 1));
    return memory;
}

HGLOBAL MovableToken(BlockTable& table)
{
    // Odd multiples of 8: never an address new[] hands out for a fixed block.
    table.nextToken += 16;
    // The counter starts at 0x10, so the first tokens are 0x28 and 0x38, that is 5 and 7 times 8.
    // Call with the table lock held.
    return reinterpret_cast<HGLOBAL>(table.nextToken | 0x8);
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    auto memory = Allocate(bytes, flags & GMEM_ZEROINIT);
    if (!memory) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    const bool movable = flags & GMEM_MOVEABLE;
    // The address must be read before the next line moves the buffer into the table.
    HGLOBAL handle = movable ? MovableToken(table) : reinterpret_cast<HGLOBAL>(memory.get());
    table.blocks[handle] = Block { std::move(memory), bytes, movable, 0 };
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.blocks.find(memory);
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    Block& existing = found->second;
    if (!existing.movable && !(flags & GMEM_MOVEABLE)) {
        // A fixed block may not move: it only shrinks in place.
        if (bytes > existing.size) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        // Only the recorded size changes. After shrinking from 100 to 40 bytes, a later request
        // for 60 in place is refused, because it is compared with 40.
        existing.size = bytes;
        return memory;
    }
    // Allocated before the old block is touched, so a failure loses nothing. Zeroing covers the
    // whole new buffer and the copy then overwrites its start, which leaves just the added tail
    // zero.
    auto resized = Allocate(bytes, flags & GMEM_ZEROINIT);
    if (!resized) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block block = std::move(found->second);
    std::memcpy(resized.get(), block.bytes.get(), std::min(block.size, bytes));
    block.bytes = std::move(resized);
    block.size = bytes;
    if (block.movable) {
        // The handle and lock count carry over, but the bytes have moved: an address obtained from
        // GlobalLock earlier is now stale.
        found->second = std::move(block);
        return memory;
    }
    // A fixed block's handle is its address, so new bytes mean a new key, and the old handle stops
    // working.
    table.blocks.erase(found);
    HGLOBAL handle = reinterpret_cast<HGLOBAL>(block.bytes.get());
    table.blocks[handle] = std::move(block);
    return handle;
}

LPVOID GlobalLock(HGLOBAL memory)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.blocks.find(memory);
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (found->second.movable)
        ++found->second.locks;
    return found->second.bytes.get();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.blocks.find(memory);
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Block& block = found->second;
    if (!block.movable || block.locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // With two locks, the first call leaves 1 and returns TRUE; the second reaches 0 and returns
    // FALSE.
    if (--block.locks > 0)
        return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL memory)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.blocks.find(memory);
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return found->second.size;
}

HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (!memory)
        return nullptr;
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    // Erasing the entry releases its bytes through the unique_ptr, whatever the lock count.
    if (table.blocks.erase(memory) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID address)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    // Scans every block, and matches only the start of one; an address inside a block is not
    // found.
    for (const auto& [handle, block] : table.blocks)
        if (block.bytes.get() == address)
            return handle;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}
