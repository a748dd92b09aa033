#pragma once
// What the system says of the machine's memory.
#include <cstdint>

// The machine's physical memory in bytes; 0 when the system does not tell.
std::uint64_t memoire_physique();

// The seam of tests that try the memory budget at its edge without a
// machine's worth of memory: the figure memoire_physique gives from then
// on; 0 gives the system's own again.
void definir_memoire_physique(std::uint64_t octets);
