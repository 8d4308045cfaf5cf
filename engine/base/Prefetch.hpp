#pragma once
// PrefetchLines: asks the processor for the cache lines of [first, end) ahead of their use. A loop
// over objects spread over the heap (the physics step's bodies and their transforms) calls it a
// few objects ahead, so those objects' loads overlap the work on the current one. A hint only: it
// changes no value, and a wrong address costs nothing but the hint.
namespace engine {

inline void PrefetchLines(const void* first, const void* end) {
    // Addresses at most a line apart from first to the last byte reach every line in between; for
    // the members of one object the count is known when compiled, and the loop unrolls.
    const char* a = static_cast<const char*>(first);
    const char* last = static_cast<const char*>(end) - 1;
    for (; a < last; a += 64)
        __builtin_prefetch(a);
    __builtin_prefetch(last);
}

}  // namespace engine
