// Hot pixel loops are compiled twice, for AVX2 and for any x86-64, and the loader picks one. The
// sanitizers instrument the loader's chooser, which runs before they are ready, so they get one copy.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) \
    && !defined(__SANITIZE_THREAD__)
#define MORVEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MORVEL_VECTOR_CLONES
#endif
