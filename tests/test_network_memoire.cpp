// The memory a network takes, counted by the engine before it allocates
// anything, against what its construction really allocates: this program's
// operator new counts every request while a construction runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/memoire.h"
#include "test_network_outils.h"

namespace {
bool compter = false;
double octets_demandes = 0;
double allocations = 0;
}  // namespace

// GCC takes free() after a replaced operator new for a mismatch; it is the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (compter) {
        octets_demandes += static_cast<double>(n);
        allocations += 1;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
struct forme {
    std::vector<int> tailles;
    bool connection;
};
void PrintTo(const forme& f, std::ostream* os) {
    ecrire_tailles(*os, f.tailles) << (f.connection ? " connection" : "");
}

class Memoire : public ::testing::TestWithParam<forme> {};

// The count is every byte asked for, plus the allocator's 16 bytes of
// bookkeeping per array: nothing the network holds is left out.
TEST_P(Memoire, CountIsWhatConstructionAllocates) {
    const forme f = GetParam();
    octets_demandes = allocations = 0;
    compter = true;
    auto r = std::make_unique<TANN>(static_cast<int>(f.tailles.size()) - 1, f.tailles, f.connection);
    compter = false;
    EXPECT_EQ(TANN::octets_pour(f.tailles, f.connection), octets_demandes + 16 * allocations);
    // Learning allocates nothing more.
    octets_demandes = allocations = 0;
    compter = true;
    r->retropropager();
    r->corriger(1, true, true);
    r->effacer_variations();
    compter = false;
    EXPECT_EQ(allocations, 0);
}

INSTANTIATE_TEST_SUITE_P(Formes, Memoire,
                         ::testing::Values(forme{{1, 1}, false}, forme{{1, 2, 1}, false},
                                           forme{{10, 2, 1}, true}, forme{{3, 7, 5, 2}, true},
                                           forme{{2, 3, 4, 5, 6}, false}, forme{{1, 100000, 1}, false}));

TEST(Budget, HalfThePhysicalMemoryAtLeast256Mio) {
    const double physique = static_cast<double>(memoire_physique());
    EXPECT_GT(physique, 0);  // the system tells it here
    EXPECT_EQ(budget_reseau(), std::max(256.0 * 1024 * 1024, physique / 2));
}
}  // namespace
