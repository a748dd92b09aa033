#include "cli/donnees.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "cli/emplacements.h"
#include "cli/options.h"
#include "core/catalogue.h"
#include "core/demarrage.h"
#include "core/generation.h"
#include "expression/exp_arith.h"
#include "platform/fichiers.h"
#include "platform/messages.h"
#include "platform/nombres.h"

source_donnees source_de(const demande& d) {
    source_donnees s;
    if (d.entree) {
        s.genre = genre_donnees::catalogue;
        s.fichier = d.donnees.value_or("");
        s.entree = *d.entree;
    } else {
        s.genre = genre_donnees::valeurs;
        s.fichier = d.donnees.value_or("");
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
}  // namespace

donnees_generees charger_donnees(const source_donnees& s, const emplacements& e) {
    entree_lue l = s.genre == genre_donnees::catalogue ? entree_du_catalogue(s, e) : fichier_de_valeurs(s);
    fonction& f = l.f;
    // The edits a values file leaves as they were: the start-up's.
    textes_fonction textes{reel_general(demarrage::xmin_fonction), reel_general(demarrage::xmax_fonction), "", ""};
    if (f.fichier) {
        const std::string chemin = chemin_valeurs(f.expr, e.donnees);
        if (!fichier_existe(chemin))
            throw erreur_donnees("Le fichier de valeurs « " + chemin + " » n'existe pas" +
                                 (s.genre == genre_donnees::catalogue ? " (" + l.nom + ")." : "."));
    } else {
        textes = textes_de_fonction(f);
    }
    const lecteurs_fonction lire{[&] { return lire_reel(textes.xmin); }, [&] { return lire_reel(textes.xmax); },
                                 [&] { return lire_entier(textes.nechant); }, [&] { return lire_reel(textes.bruit); }};
    donnees_generees d;
    d.nom = l.nom;
    {
        messages_retenus messages;
        std::unique_ptr<arbre> expression;
        generer_fonction(f, d.echantillons, e.donnees, lire, expression);
        if (!messages.textes().empty()) throw erreur_donnees(l.nom + " : " + messages.textes().front());
    }
    if (d.echantillons.vide()) throw erreur_donnees(l.nom + " ne donne aucun échantillon.");
    d.amplitude = f.amplitude;
    d.plage = {lire_reel(textes.xmin), lire_reel(textes.xmax), demarrage::echantillons_evaluation};
    return d;
}
