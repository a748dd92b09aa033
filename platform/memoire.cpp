/*
 * Multiplies the page count by the page size that sysconf reports, unless a non-zero imposed
 * figure takes precedence; a failed query gives 0.
 */
#include "platform/memoire.h"

#include <unistd.h>

namespace {
std::uint64_t memoire_imposee = 0;
}  // namespace

void definir_memoire_physique(std::uint64_t octets) { memoire_imposee = octets; }

std::uint64_t memoire_physique() {
    if (memoire_imposee) return memoire_imposee;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long taille_page = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || taille_page <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(taille_page);
}
