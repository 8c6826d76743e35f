#pragma once

// The hottest vector loops get an AVX2 clone beside the baseline build; the dynamic
// loader binds whichever the processor runs. The sanitizers instrument the loader's chooser,
// which runs before they are ready, so sanitized builds get one copy.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) \
    && !defined(__SANITIZE_THREAD__)
#define ENHANCE_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define ENHANCE_VECTOR_CLONES
#endif
