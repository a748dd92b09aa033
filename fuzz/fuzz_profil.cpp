// libFuzzer target of the profile-file reader and the catalogue read from it:
// any bytes read as a profile whose text reads back the same (or, only after
// a byte-order mark, cannot be decoded), and whatever catalogue they hold,
// written alone and read again, is the same catalogue.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/profil.h"
#include "core/catalogue.h"

namespace {

[[noreturn]] void echec(const char* promesse) {
    std::fprintf(stderr, "broken: %s\n", promesse);
    std::abort();
}

bool memes(const fonction& a, const fonction& b) {
    return a.fichier == b.fichier && a.expr == b.expr && a.xmin == b.xmin && a.xmax == b.xmax &&
           a.nechant == b.nechant && a.bruit == b.bruit;
}

void aller_retour_du_catalogue(const fichier_profil& p) {
    catalogue c;
    try {
        lire_catalogue(p, c);
    } catch (const erreur_conversion&) {
    } catch (const erreur_arithmetique&) {  // a real beyond single precision
    }
    if (c.nombre < 0 || c.nombre > catalogue::capacite) echec("entry count");
    if (c.selection < -1 || c.selection >= c.nombre) echec("selection");
    fichier_profil seul;
    ecrire_catalogue(c, seul);
    catalogue relu;
    lire_catalogue(fichier_profil::depuis_octets(seul.en_octets()), relu);
    if (relu.nombre != c.nombre || relu.selection != c.selection) echec("catalogue round trip: count");
    for (int i = 0; i < c.nombre; ++i) {
        if (!memes(relu.fonctions[i], c.fonctions[i])) echec("catalogue round trip: entry");
        if (etiquette(i, c.fonctions[i]).empty()) echec("label");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const octets o(donnees, donnees + taille);
    fichier_profil p;
    try {
        p = fichier_profil::depuis_octets(o);
    } catch (const erreur_decodage&) {
        const codage_texte c = decoder_texte(std::string_view(reinterpret_cast<const char*>(donnees), taille)).codage;
        if (c != codage_texte::utf8_bom && c != codage_texte::utf16le && c != codage_texte::utf16be)
            echec("only a text after a mark can fail to decode");
        return 0;
    }
    const octets texte = p.en_octets();
    const fichier_profil relu = fichier_profil::depuis_octets(texte);
    if (relu.en_octets() != texte) echec("profile text round trip");
    for (const char* section : {"General", "0", "1", "61"})
        for (const char* cle : {"nb_fonctions", "sel", "expr", "xmin"})
            if (p.lire_texte(section, cle, "d") != relu.lire_texte(section, cle, "d")) echec("value read back");
    aller_retour_du_catalogue(p);
    return 0;
}
