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

// The memory of the network a header describes, read the way the reader
// reads it (0 for a header it refuses anyway); large networks are left to
// the unit tests, so that every run here stays fast and small.
double octets_decrits(const std::vector<std::uint8_t>& o) {
    if (o.size() < 33) return 0;
    auto entier = [&](std::size_t i) {
        return static_cast<std::int32_t>(o[i] | o[i + 1] << 8 | o[i + 2] << 16 |
                                         static_cast<std::uint32_t>(o[i + 3]) << 24);
    };
    const int nb_couches = entier(8);
    if (nb_couches < 1 || nb_couches > 4) return 0;
    std::vector<int> tailles;
    for (int L = 0; L <= nb_couches; ++L) {
        tailles.push_back(entier(12 + 4 * static_cast<std::size_t>(L)));
        if (tailles.back() < 1) return 0;
    }
    return TANN::octets_pour(tailles, o[32] != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    hasard_initialiser(1);
    const std::vector<std::uint8_t> octets(donnees, donnees + taille);
    if (octets_decrits(octets) > 8e6) return 0;
    bool incomplet = true;
    std::unique_ptr<TANN> r;
    try {
        r = decoder_reseau(octets, &incomplet);
    } catch (const erreur_indice&) {
        return 0;  // beyond the memory budget: refused before any allocation
    } catch (const erreur_fichier&) {
        return 0;  // less than half of its records: refused before any allocation
    }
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
