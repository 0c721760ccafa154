// Counts every heap allocation of a benchmark program, so a benchmark can show that the code
// it measures allocates nothing. Include it in exactly one source file of the program: it
// replaces the global operator new.
#pragma once

#include <cstdlib>
#include <new>

namespace benchsupport {
inline long long allocations = 0;
}  // namespace benchsupport

// Not inlined: seen inline, GCC pairs a new-expression with free() and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++benchsupport::allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
