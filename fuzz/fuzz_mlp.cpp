// libFuzzer target of the network file reader: any bytes either give no
// network or a network that propagates, re-encodes and decodes again to the
// same bytes, reported incomplete exactly when the bytes stop short of it.
// Besides the sanitizers' findings it stops when a decoded network breaks its
// invariants or does not survive its own round trip.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"

namespace {

[[noreturn]] void echec(const char* promesse) {
    std::fprintf(stderr, "broken: %s\n", promesse);
    std::abort();
}

void verifier_forme(const TANN& r) {
    if (r.nb_couches < 1 || r.nb_couches > 4) echec("layer count");
    if (r.couche_sortie != r.nb_couches) echec("output layer index");
    if (r.nb_entrees != r.couches[0].nb_neurones) echec("input count");
    if (r.nb_sorties != r.couches[r.nb_couches].nb_neurones) echec("output count");
    for (int L = 1; L <= r.nb_couches; ++L)
        for (const neurone& z : r.couches[L].neurones)
            if (z.poids.size() != static_cast<std::size_t>(r.couches[L - 1].nb_neurones))
                echec("weights per neuron");
}

// The weights a header describes, read the way the reader reads it; large
// networks are left to the unit tests, so that every run here stays fast.
double poids_decrits(const std::vector<std::uint8_t>& o) {
    if (o.size() < 33) return 0;
    auto entier = [&](std::size_t i) {
        return static_cast<std::int32_t>(o[i] | o[i + 1] << 8 | o[i + 2] << 16 |
                                         static_cast<std::uint32_t>(o[i + 3]) << 24);
    };
    double total = 0;
    for (int L = 1; L < 5; ++L) total += static_cast<double>(entier(8 + 4 * L)) * entier(4 + 4 * L);
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    hasard_initialiser(1);
    const std::vector<std::uint8_t> octets(donnees, donnees + taille);
    if (poids_decrits(octets) > 1e5) return 0;
    bool incomplet = true;
    const std::unique_ptr<TANN> r = decoder_reseau(octets, &incomplet);
    if (!r) {
        if (incomplet) echec("no network is never an incomplete one");
        return 0;
    }
    verifier_forme(*r);
    const std::vector<std::uint8_t> encode = encoder_reseau(*r);
    // The bytes stop inside the records exactly when they are fewer than the
    // network's own file holds.
    if (incomplet != (octets.size() < encode.size())) echec("incomplete exactly when cut short");
    const std::unique_ptr<TANN> relu = decoder_reseau(encode, &incomplet);
    if (!relu) echec("a written network reads back");
    if (incomplet) echec("a written network reads back whole");
    if (encoder_reseau(*relu) != encode) echec("the round trip keeps every byte");
    try {
        for (int i = 0; i < r->nb_entrees; ++i) r->entree(i) = 0.5;
        r->propager();
    } catch (const erreur_arithmetique&) {
        // Overflow and undefined transfer settings are reported, not crashes.
    }
    return 0;
}
