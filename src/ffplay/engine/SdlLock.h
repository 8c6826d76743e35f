// Scoped lock of an SDL mutex.
#pragma once

#include <SDL/SDL_mutex.h>

// Locks on construction and unlocks on every scope exit; the mutex is borrowed and must outlive
// the object.
class SdlLock {
public:
    explicit SdlLock(SDL_mutex* mutex) : m_mutex(mutex) { SDL_mutexP(m_mutex); }
    ~SdlLock() { SDL_mutexV(m_mutex); }
    SdlLock(const SdlLock&) = delete;
    SdlLock& operator=(const SdlLock&) = delete;

private:
    SDL_mutex* m_mutex;
};
