/*
 * Computes two diagnostics: the curves of the hidden neurons' terms in the output of a network
 * with one hidden layer, and the mean forecasting error for each number of steps ahead. For the
 * first, calculer_contributions checks that the network qualifies, chooses which neurons get their
 * own curve, then walks the range and adds one point to every curve at each x. explication words
 * that result for the reader. The second is independent of it: erreurs_selon_horizon builds the
 * rows and csv_horizon writes them out.
 */
#include "core/diagnostics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "core/creation.h"
#include "core/export.h"

// ---- contributions of the hidden neurons ------------------------------------------

namespace {
// The range test guards the table of 11 names; an unknown kind is shown by its number.
std::string nom_transfert(int type) {
    return type >= 0 && type <= 10 ? noms_transfert[type] : "type " + entier_texte(type);
}

// Why the contributions of this network cannot be drawn, or nothing.
std::string raison_de(const TANN* r) {
    if (!r) return "Aucun réseau : créez-en un ou chargez-en un, puis évaluez-le en régression.";
    // nb_couches counts the output layer but not the input, so 2 means one hidden layer, and the
    // message subtracts 1 to give the hidden ones.
    if (r->nb_couches != 2)
        return "Les contributions ne se tracent que pour un réseau à une seule couche cachée ; celui-ci en a " +
               entier_texte(r->nb_couches - 1) + ".";
    if (r->couches[1].type_transfert == ft::stochastic)
        return "La couche cachée est « stochastic » : ses sorties sont tirées au hasard à chaque propagation, "
               "ses contributions ne se tracent pas.";
    return {};
}

// The outputs of the hidden neurons at x, computed as propagation does:
// threshold first, then the weighted inputs in order.
void sorties_cachees(const TANN& r, double x, std::vector<double>& f) {
    // f must already have one place per hidden neuron, as it is written by index. Floating-point
    // sums depend on their order, so adding the threshold last could change the final bits and
    // part the terms from the network's curve.
    const couche& c = r.couches[1];
    for (int j = 0; j < c.nb_neurones; ++j) {
        double p = r.seuil(1, j);
        for (int k = 0; k < r.nb_entrees; ++k) p = p + r.poids(1, j, k) * (k == 0 ? x : r.entree(k));
        f[static_cast<std::size_t>(j)] = TANN::transfert(c.type_transfert, c.param_transfert, arith::fini(p));
    }
}

// Each x is computed from its index and not by adding pas repeatedly, so rounding does not build
// up. From -0.75 to 0.75 with m = 4, pas is 0.5 and the points are -0.75, -0.25, 0.25 and 0.75.
double abscisse(const plage_courbe& plage, double pas, int i) { return arith::fini(i * pas + plage.xmin); }

// The hidden neurons drawn alone: all of them, or the termes_max − 1 whose
// term reaches the largest magnitude over the range (the others go in one
// group).
std::vector<bool> neurones_seuls(const TANN& r, const plage_courbe& plage, double pas) {
    const int n = r.couches[1].nb_neurones;
    std::vector<bool> seuls(static_cast<std::size_t>(n), true);
    // Up to 12 neurons all fit, and the extra pass over the range is saved. With 20 neurons, 11
    // stay alone and 9 share the group, which makes 12 curves.
    if (n <= termes_max) return seuls;
    // pic keeps each neuron's largest |w·f| over the range. The output factor is left out, as it
    // is common to all the terms and does not affect their ranking.
    std::vector<double> pic(static_cast<std::size_t>(n), 0.0), f(static_cast<std::size_t>(n));
    for (int i = 0; i < plage.m; ++i) {
        sorties_cachees(r, abscisse(plage, pas, i), f);
        for (int j = 0; j < n; ++j)
            pic[static_cast<std::size_t>(j)] =
                std::max(pic[static_cast<std::size_t>(j)], std::fabs(r.poids(2, 0, j) * f[static_cast<std::size_t>(j)]));
    }
    std::vector<int> ordre(static_cast<std::size_t>(n));
    std::iota(ordre.begin(), ordre.end(), 0);
    // Being stable on an order that starts as 0, 1, 2…, the sort gives equal peaks to the lower
    // index, so the choice is the same at every call.
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](int a, int b) { return pic[static_cast<std::size_t>(a)] > pic[static_cast<std::size_t>(b)]; });
    std::fill(seuls.begin(), seuls.end(), false);
    // The ranking only sets flags; the curves themselves stay in the order of the neurons.
    for (int k = 0; k < termes_max - 1; ++k) seuls[static_cast<std::size_t>(ordre[static_cast<std::size_t>(k)])] = true;
    return seuls;
}

// Lays out the terms as calculer_contributions fills them: lone neurons by increasing index, then
// the group if there is one. Changing this order would send points to the wrong curve.
void preparer_termes(contributions_cachees& c, const std::vector<bool>& seuls, int m) {
    int autres = 0;
    for (std::size_t j = 0; j < seuls.size(); ++j) {
        if (seuls[j]) c.termes.push_back({static_cast<int>(j), 1, {}});
        else ++autres;
    }
    if (autres > 0) c.termes.push_back({-1, autres, {}});
    for (terme_cache& t : c.termes) t.y.reserve(static_cast<std::size_t>(m));
}
}  // namespace

contributions_cachees calculer_contributions(const TANN* reseau, const plage_courbe& plage) {
    contributions_cachees c;
    c.raison = raison_de(reseau);
    if (!c.raison.empty()) return c;
    const TANN& r = *reseau;
    const couche& sortie = r.couches[2];
    c.type_sortie = sortie.type_transfert;
    c.lien = c.type_sortie == ft::identite   ? lien_sortie::somme
             : c.type_sortie == ft::lineaire ? lien_sortie::somme_multipliee
                                             : lien_sortie::potentiel;
    c.facteur = c.lien == lien_sortie::somme_multipliee ? sortie.param_transfert : 1.0;
    c.seuil = arith::fini(c.facteur * r.seuil(2, 0));
    // Fails on m = 1, where the divisor is 0. The number of points is clamped only afterwards, so
    // that a negative m cannot become a huge size in reserve.
    const double pas = arith::diviser(arith::fini(plage.xmax - plage.xmin), static_cast<double>(plage.m) - 1);
    const int m = std::max(0, plage.m);
    const std::vector<bool> seuls = neurones_seuls(r, plage, pas);
    preparer_termes(c, seuls, m);
    // A "stochastic" output is drawn at random and has no curve; x, the terms and the potential
    // are still filled.
    const bool avec_sortie = c.type_sortie != ft::stochastic;
    std::vector<double> f(seuls.size());
    for (int i = 0; i < m; ++i) {
        const double x = abscisse(plage, pas, i);
        sorties_cachees(r, x, f);
        // The potential is kept without facteur, since the transfer function applies its own
        // parameter; only the drawn terms and threshold are multiplied.
        double potentiel = r.seuil(2, 0), groupe = 0;
        std::size_t t = 0;
        for (std::size_t j = 0; j < f.size(); ++j) {
            const double terme = r.poids(2, 0, static_cast<int>(j)) * f[j];
            potentiel = potentiel + terme;
            // t moves on only for a lone neuron, which keeps it in step with termes while j runs
            // over the whole layer.
            if (seuls[j]) c.termes[t++].y.push_back(arith::fini(c.facteur * terme));
            else groupe += terme;
        }
        // After the loop t equals the number of lone neurons. With 20 neurons t is 11 and termes
        // has 12 entries, so termes[11] receives the group; without a group t equals the size and
        // nothing is added.
        if (t < c.termes.size()) c.termes[t].y.push_back(arith::fini(c.facteur * groupe));
        c.x.push_back(x);
        // This check raises on an overflowing potential before the transfer function is applied to
        // it.
        c.potentiel.push_back(arith::fini(potentiel));
        if (avec_sortie) c.sortie.push_back(TANN::transfert(c.type_sortie, sortie.param_transfert, potentiel));
    }
    return c;
}

std::string explication(const contributions_cachees& c) {
    // Tested first because lien keeps its default when a reason is set, and would describe curves
    // that were not computed.
    if (!c.raison.empty()) return c.raison;
    switch (c.lien) {
        case lien_sortie::somme:
            return "Chaque neurone caché a pour courbe son terme w·f(potentiel) dans la sortie « identite » : "
                   "la somme de ces termes et du seuil de sortie donne la courbe du réseau.";
        case lien_sortie::somme_multipliee:
            return "Sortie « lineaire » de paramètre " + reel_general(c.facteur) +
                   " : chaque terme w·f(potentiel) et le seuil sont tracés multipliés par ce paramètre ; "
                   "leur somme donne la courbe du réseau.";
        case lien_sortie::potentiel:
            break;
    }
    return "Sortie « " + nom_transfert(c.type_sortie) +
           " » : la somme des termes w·f(potentiel) des neurones cachés et du seuil donne le potentiel de "
           "la sortie ; la courbe du réseau en est l'image par la fonction de transfert de la sortie.";
}

// ---- error by horizon ---------------------------------------------------------------

std::vector<erreur_horizon> erreurs_selon_horizon(const nuage_prevision& p, const serie& s, double amplitude) {
    const std::vector<echantillon>& e = s.echantillons();
    const long long n = static_cast<long long>(e.size());
    std::vector<erreur_horizon> erreurs;
    for (int h = 0; h < p.horizon; ++h) {
        double somme = 0;
        int nombre = 0;
        for (int t = p.premier_depart; t < p.premier_depart + p.nb_departs; ++t) {
            // h counts from 0 here, so the forecast made from start 10 at h = 0 is compared with
            // sample 11. The sum is made in long long to stay clear of int overflow.
            const long long place = static_cast<long long>(t) + h + 1;
            if (place >= n) break;  // later starting points reach further still
            // An uncomputed point ends this step: later starting points are not looked at.
            if (!p.calculee(t, h)) break;
            somme = arith::fini(somme + std::fabs(p.valeur(t, h) - e[static_cast<std::size_t>(place)].y));
            ++nombre;
        }
        // A step with nothing compared is skipped, which also avoids dividing by a zero count.
        // Differences of 1 and 3 with an amplitude of 4 give 4 / (2 × 4) = 0.5.
        if (nombre > 0) erreurs.push_back({h + 1, arith::diviser(somme, nombre * amplitude), nombre});
    }
    return erreurs;
}

octets csv_horizon(const std::vector<erreur_horizon>& erreurs) {
    octets csv;
    ajouter_ligne_csv(csv, {"h", "erreur"});
    for (const erreur_horizon& e : erreurs) ajouter_ligne_csv(csv, {entier_texte(e.h), reel_exact(e.erreur)});
    return csv;
}
