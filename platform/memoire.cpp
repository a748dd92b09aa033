#include "platform/memoire.h"

#include <unistd.h>

std::uint64_t memoire_physique() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long taille_page = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || taille_page <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(taille_page);
}
