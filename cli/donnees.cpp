#include "cli/donnees.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "cli/emplacements.h"
#include "cli/options.h"
#include "core/catalogue.h"
#include "core/demarrage.h"
#include "core/generation.h"
#include "core/tableau.h"
#include "expression/exp_arith.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/messages.h"
#include "platform/nombres.h"

source_donnees source_de(const demande& d) {
    source_donnees s;
    s.fichier = d.donnees.value_or("");
    if (d.entree) {
        s.genre = genre_donnees::catalogue;
        s.entree = *d.entree;
    } else {
        s.genre = lu_comme_tableau(s.fichier, d.tableau) ? genre_donnees::tableau : genre_donnees::valeurs;
        s.tableau = d.tableau;
    }
    return s;
}

namespace {
// The messages the engines show while a source is generated (an expression's
// syntax), kept instead of shown.
class messages_retenus {
public:
    messages_retenus() : precedent_(definir_afficheur([this](const std::string& t) { textes_.push_back(t); })) {}
    ~messages_retenus() { definir_afficheur(precedent_); }
    messages_retenus(const messages_retenus&) = delete;
    messages_retenus& operator=(const messages_retenus&) = delete;
    const std::vector<std::string>& textes() const { return textes_; }

private:
    std::vector<std::string> textes_;
    afficheur precedent_;
};

// The entry, its name in messages, and where the window reads it.
struct entree_lue {
    fonction f;
    std::string nom;
};

entree_lue entree_du_catalogue(const source_donnees& s, const emplacements& e) {
    const std::string chemin =
        s.fichier.empty() ? catalogue_a_lire(e.donnees, e.programme, e.utilisateur) : s.fichier;
    if (!fichier_existe(chemin)) throw erreur_donnees("Le catalogue « " + chemin + " » n'existe pas.");
    catalogue c;
    charger_catalogue(chemin, c);
    if (s.entree >= c.nombre)
        throw erreur_donnees("Le catalogue « " + chemin + " » n'a pas d'entrée " + entier_texte(s.entree) + " : il en a " +
                             entier_texte(c.nombre) + (c.nombre > 0 ? ", de 0 à " + entier_texte(c.nombre - 1) : "") + ".");
    return {c.fonctions[static_cast<std::size_t>(s.entree)],
            "« " + chemin + " », entrée " + entier_texte(s.entree)};
}

// A values file named on the command line is taken from the working folder.
entree_lue fichier_de_valeurs(const source_donnees& s) {
    entree_lue l;
    l.f.fichier = true;
    std::error_code erreur;
    const std::filesystem::path absolu = std::filesystem::absolute(s.fichier, erreur);
    l.f.expr = erreur ? s.fichier : absolu.string();
    l.nom = "« " + s.fichier + " »";
    return l;
}
// The range of "EVALUATION" that a values file or a table leaves as it was:
// the start-up's.
plage_courbe plage_de_demarrage() {
    return {lire_reel(reel_general(demarrage::xmin_fonction)), lire_reel(reel_general(demarrage::xmax_fonction)),
            demarrage::echantillons_evaluation};
}

// A table entry's fault, said of the entry; its samples are none here, not
// those of before.
[[noreturn]] void tableau_de_l_entree_illisible(const erreur_fichier& x, const std::string& nom) {
    std::string texte = x.what();
    const std::string fin = echantillons_d_avant;
    if (texte.ends_with(fin)) texte.resize(texte.size() - fin.size());
    throw erreur_fichier(nom + " : " + texte);
}

// An entry generated as "generer" does it.
donnees_generees entree_generee(const source_donnees& s, const emplacements& e) {
    entree_lue l = s.genre == genre_donnees::catalogue ? entree_du_catalogue(s, e) : fichier_de_valeurs(s);
    fonction& f = l.f;
    const bool tableau = est_tableau(f);
    // The edits a values file leaves as they were: the start-up's.
    textes_fonction textes{reel_general(demarrage::xmin_fonction), reel_general(demarrage::xmax_fonction), "", ""};
    if (f.fichier && !tableau) {
        const std::string chemin = chemin_valeurs(f.expr, e.donnees);
        if (!fichier_existe(chemin))
            throw erreur_donnees("Le fichier de valeurs « " + chemin + " » n'existe pas" +
                                 (s.genre == genre_donnees::catalogue ? " (" + l.nom + ")." : "."));
    } else if (!f.fichier) {
        textes = textes_de_fonction(f);
    }
    const lecteurs_fonction lire{[&] { return lire_reel(textes.xmin); }, [&] { return lire_reel(textes.xmax); },
                                 [&] { return lire_entier(textes.nechant); }, [&] { return lire_reel(textes.bruit); }};
    donnees_generees d;
    d.nom = l.nom;
    lecture_tableau lue;
    try {
        messages_retenus messages;
        std::unique_ptr<arbre> expression;
        generer_fonction(f, d.echantillons, e.donnees, lire, expression, {}, &lue);
        if (!messages.textes().empty()) throw erreur_donnees(l.nom + " : " + messages.textes().front());
    } catch (const erreur_fichier& x) {
        if (!tableau) throw;
        tableau_de_l_entree_illisible(x, l.nom);
    }
    if (tableau) {
        const reglages_tableau r = reglages_de_l_entree(f, e.donnees);
        if (d.echantillons.vide()) throw erreur_donnees(message_sans_echantillon(l.nom, r, lue));
        d.notes = notes_de_lecture(r, lue);
    }
    if (d.echantillons.vide()) throw erreur_donnees(l.nom + " ne donne aucun échantillon.");
    d.amplitude = f.amplitude;
    d.plage = {lire_reel(textes.xmin), lire_reel(textes.xmax), demarrage::echantillons_evaluation};
    return d;
}

// A table named on the command line, read once: its first rows for the
// settings, then the whole of it, as the import window reads it.
donnees_generees tableau_lu(const source_donnees& s) {
    const std::vector<std::uint8_t> octets = lire_octets_tableau(s.fichier);
    const reglages_tableau r = reglages_demandes(octets, s.fichier, s.tableau);
    donnees_generees d;
    d.nom = "« " + s.fichier + " »";
    lecture_tableau l;
    try {
        l = lire_tableau(octets, r, d.echantillons);
    } catch (const erreur_fichier& x) {
        throw erreur_fichier(message_sans_colonne(x.what(), r.y));
    }
    if (d.echantillons.vide()) throw erreur_donnees(message_sans_echantillon(d.nom, r, l));
    d.amplitude = l.amplitude;
    d.plage = plage_de_demarrage();
    d.notes = notes_de_lecture(r, l);
    return d;
}
}  // namespace

donnees_generees charger_donnees(const source_donnees& s, const emplacements& e) {
    return s.genre == genre_donnees::tableau ? tableau_lu(s) : entree_generee(s, e);
}
