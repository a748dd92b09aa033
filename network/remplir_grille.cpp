#include <algorithm>
#include <limits>
#include <string>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"

// Layout: column 0 labels the rows; computing layer i has its weights in
// column 3i-2 and its neuron values in column 3i-1, with thin separator
// columns between layers. Neuron j of every layer owns the block of B content
// rows starting at row (B+1)·j + 1, closed by a thin separator row.
namespace {
int plus_large_couche(const TANN& r) {
    int A = 0;
    for (int L = 1; L <= r.nb_couches; ++L) A = std::max(A, r.couches[L].nb_neurones);
    return A;
}
}  // namespace

long long TANN::lignes_grille() const {
    const int A = plus_large_couche(*this);
    return (static_cast<long long>(std::max({nb_entrees, A, 4})) + 1) * A;
}

void TANN::remplir_grille(grille& g) const {
    if (lignes_grille() > std::numeric_limits<int>::max())
        throw erreur_indice("Réseau trop grand pour la grille des poids : " + entier_texte(lignes_grille()) + " lignes.");
    const int A = plus_large_couche(*this);
    const int B = std::max({nb_entrees, A, 4});
    const int bloc = B + 1;

    g.vider();
    g.redimensionner(3 * nb_couches, bloc * A);
    g.definir_largeur_defaut(50);
    g.definir_hauteur_defaut(16);
    for (int c = 3; c < g.nb_colonnes(); c += 3) g.definir_largeur(c, 5);
    for (int r = bloc; r < g.nb_lignes(); r += bloc) g.definir_hauteur(r, 5);

    static const char* const libelles[] = {"sortie", "potentiel", "seuil", "delta"};
    for (int s = 0; s < g.nb_lignes(); s += bloc)
        for (int r = 0; r < 4; ++r) g.ecrire(0, s + r + 1, libelles[r]);
    for (int c = 0; c < g.nb_colonnes(); c += 3) {
        g.ecrire(c + 1, 0, "poids");
        g.ecrire(c + 2, 0, "couche " + entier_texte(c / 3 + 1));
    }

    for (int i = 1; i <= nb_couches; ++i)
        for (int j = 0; j < couches[i].nb_neurones; ++j) {
            const neurone& z = couches[i].neurones[j];
            const int d = bloc * j;
            const double valeurs[] = {z.sortie, z.potentiel, z.seuil, z.delta};
            // Huge values, as a diverging network has, in the exponent form.
            for (int r = 0; r < 4; ++r) g.ecrire(3 * i - 1, d + r + 1, formater_ou_exposant("#.##", valeurs[r]));
            for (int k = 0; k < couches[i - 1].nb_neurones; ++k)
                g.ecrire(3 * i - 2, d + k + 1, formater_ou_exposant("0.00", z.poids[k]));
        }
}
