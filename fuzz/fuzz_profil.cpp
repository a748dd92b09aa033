// libFuzzer target of the profile-file reader and the catalogue read from it:
// any bytes read as a profile whose text reads back the same (or, only after
// a byte-order mark, cannot be decoded), and whatever catalogue they hold,
// written back into its file and read again, is the same catalogue (and
// written alone too, when it was read whole).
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

catalogue lu(const fichier_profil& p, bool* entier = nullptr) {
    catalogue c;
    try {
        const int laissees = lire_catalogue(p, c);
        if (entier) *entier = laissees == 0 && !c.reste.nombre_brut && !c.reste.sel_brut;
    } catch (const erreur_conversion&) {
    } catch (const erreur_arithmetique&) {  // a real beyond single precision
    }
    return c;
}

void memes_catalogues(const catalogue& a, const catalogue& b, const char* promesse) {
    if (a.nombre != b.nombre || a.selection != b.selection) echec(promesse);
    for (int i = 0; i < a.nombre; ++i)
        if (!memes(a.fonctions[i], b.fonctions[i])) echec(promesse);
}

// Written back into the file it came from, as the close does, the catalogue
// reads again as it was, whatever loading left in the file; read whole, it
// is the same catalogue written alone too.
void aller_retour_du_catalogue(const fichier_profil& p) {
    bool entier = false;
    const catalogue c = lu(p, &entier);
    if (c.nombre < 0 || c.nombre > catalogue::capacite) echec("entry count");
    if (c.selection < -1 || c.selection >= c.nombre) echec("selection");
    for (int i = 0; i < c.nombre; ++i)
        if (etiquette(i, c.fonctions[i]).empty()) echec("label");
    fichier_profil reecrit = p;
    ecrire_catalogue(c, reecrit);
    memes_catalogues(lu(fichier_profil::depuis_octets(reecrit.en_octets())), c, "catalogue written back into its file");
    if (!entier) return;
    fichier_profil seul;
    ecrire_catalogue(c, seul);
    memes_catalogues(lu(fichier_profil::depuis_octets(seul.en_octets())), c, "catalogue written alone");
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
