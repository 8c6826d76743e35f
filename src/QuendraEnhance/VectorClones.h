#pragma once

// The hottest vector loops get an AVX2 clone beside the baseline build; the dynamic
// loader binds whichever the processor runs.
#define ENHANCE_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
