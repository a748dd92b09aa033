// libFuzzer target of the values-file reader: any bytes give, up to the first
// record that is not finite, every record as a sample, in ascending x, and
// an amplitude that fits them; and they read as text exactly when their
// strict decoding holds only printable characters and line breaks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/utf8.h"
#include "core/generation.h"

namespace {
[[noreturn]] void echec(const char* promesse) {
    std::fprintf(stderr, "broken: %s\n", promesse);
    std::abort();
}

// The text rule the long way: the whole decoding, then each code point.
bool texte_de_reference(std::string_view o) {
    if (o.size() < 8) return false;
    const texte_decode d = decoder_texte_strict(o);
    if (!d.decode()) return false;
    char32_t c;
    for (std::size_t i = 0; i < d.texte.size();) {
        const std::size_t n = decoder_utf8(d.texte, i, c);
        if (n == 0) return false;
        const bool saut = c == '\t' || c == '\n' || c == '\r';
        if (!saut && (c < 0x20 || (c >= 0x7F && c <= 0x9F))) return false;
        i += n;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    if (ressemble_a_du_texte(std::span(donnees, taille)) != texte_de_reference(octets)) echec("text as decoded");
    serie s;
    bool complet = true;
    float amplitude = 0;
    try {
        amplitude = lire_valeurs(std::span(donnees, taille), "fuzz.prv", s);
    } catch (const erreur_arithmetique&) {
        complet = false;  // stopped at a value that is not finite
    }
    const std::size_t n = static_cast<std::size_t>(s.nombre());
    if (n > taille / 8 || (complet && n != taille / 8)) echec("one sample per record");
    const auto& e = s.echantillons();
    double lo = INFINITY, hi = -INFINITY;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(e[i].x) || !std::isfinite(e[i].y)) echec("finite samples");
        if (i > 0 && e[i - 1].x > e[i].x) echec("ascending x");
        lo = std::min(lo, e[i].y);
        hi = std::max(hi, e[i].y);
    }
    if (complet && n == 0 && amplitude != amplitude_sans_echantillon) echec("amplitude without samples");
    if (complet && n > 0 && amplitude != static_cast<float>(hi - lo)) echec("amplitude of the samples");
    return 0;
}
