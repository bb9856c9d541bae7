// How much more memory this process can be given: what the system has available (its
// available memory and free swap) and, under an address-space limit, what is left of that.
// Linux promises more than it has, so an allocation that succeeds is no proof that its pages
// can be filled; a load that would pass this is refused before it starts.
#pragma once

#include <cstdint>

std::uint64_t MemoryWithinReach();
