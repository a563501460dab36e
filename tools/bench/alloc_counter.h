#pragma once
// Counts heap allocations made by this program, so a benchmark can report (and check) that a measured loop
// allocates nothing. The global operator new of the benchmark program lives in alloc_counter.cpp.

#include <cstdint>

namespace vanter::bench {

/// Allocations since the program started.
uint64_t AllocationCount();

}  // namespace vanter::bench
