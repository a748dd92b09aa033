/*
 * Prepares, follows and closes a training run on divided samples. refus_division is the check made
 * on a division and its settings; suivi_division then copies the training samples out once, and
 * each call of noter measures the network and feeds both the history and the best-epoch keeper.
 * conclure uses that keeper to decide whether to put earlier weights back, and texte_fin_division
 * words the end from the same counters.
 */
#include "core/course_divisee.h"

#include "core/continu.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"

std::string refus_division(const division& d, const reglages_division& r) {
    if (const std::string refus = refus_parts(d.parts); !refus.empty()) return refus;
    // With 3 examples at 34/33/33, validation and test take 1 each and training keeps 1, which is
    // refused.
    const int apprentissage = d.comptes[sous_ensemble::apprentissage];
    if (!d.entiere() && apprentissage < 2)
        return "La division " + texte_comptes(d.comptes) + " ne laisse " +
               (apprentissage == 0 ? std::string("aucun exemple") : std::string("qu'un exemple")) +
               " d'apprentissage : il en faut au moins 2.";
    if (r.arret_precoce && d.comptes[sous_ensemble::validation] == 0)
        return "L'arrêt précoce suit l'erreur de validation, et la division " + texte_comptes(d.comptes) +
               " ne laisse aucun exemple de validation : donnez une part à la validation ou décochez « arrêt "
               "précoce ».";
    if (r.arret_precoce && r.patience < 1) return "La patience de l'arrêt précoce est d'au moins 1 époque.";
    return {};
}

// apprise_ is built from division_, not from d, which has been moved from by then; division_ must
// therefore stay declared before apprise_.
suivi_division::suivi_division(division d, const serie& s, const reglages_division& r)
    : division_(std::move(d)), apprise_(serie_d_apprentissage(s, division_)), reglages_(r),
      meilleure_(r.patience) {}

std::optional<erreurs_passe> suivi_division::noter(const TANN& reseau, const serie& s, historique_erreurs& h,
                                                   const std::function<reglages_mesure()>& reglages) {
    // Counting before the measurement makes a pass that fails to measure count too, and starts
    // epochs at 1, leaving 0 to mean "no best epoch".
    ++epoques_;
    std::optional<erreurs_passe> e;
    erreurs_sous_ensembles sous;
    bool meilleure = false, premiere = false;
    try {
        const reglages_mesure m = reglages();
        const mesure_division mesure = mesurer_division(reseau, s, division_, m);
        if (const std::optional<double> v = mesure[sous_ensemble::validation].moyenne()) {
            // Comparing the best epoch before and after the call tells whether this epoch has just
            // become the best.
            const long long avant = meilleure_.meilleure_epoque();
            meilleure_.noter(epoques_, *v, reseau);
            meilleure = meilleure_.meilleure_epoque() != avant;
            premiere = avant == 0;
        }
        e = erreurs_de_l_ensemble(mesure, m.amplitude);
        sous = erreurs_par_sous_ensemble(mesure, m.amplitude);
    } catch (const erreur_arithmetique&) {
    } catch (const erreur_indice&) {
    } catch (const erreur_conversion&) {
    }
    if (e)
        h.noter(*e, sous);
    else
        h.noter(std::nullopt);
    // Comes after h.noter, so that h.passes() already includes the pass being marked.
    if (meilleure) {
        h.marquer_meilleure_validation(h.passes(), premiere);
        erreurs_meilleure_ = e;
    }
    return e;
}

bool suivi_division::conclure(TANN& reseau, fin_course fin) const {
    if (!reglages_.arret_precoce || fin == fin_course::erreur || meilleure_.meilleure_epoque() == 0) return false;
    // When the last epoch is the best, the network already holds its weights and nothing needs
    // restoring.
    if (meilleure_.meilleure_epoque() == epoques_) return false;
    meilleure_.retablir(reseau);
    return true;
}

std::string texte_fin_division(const std::string& fin, fin_course f, const suivi_division& s) {
    const std::string meilleure = "meilleure validation à l'époque " + entier_texte(s.meilleure_validation());
    if (f == fin_course::arret_precoce)
        return "arrêt précoce à l'époque " + entier_texte(s.epoques()) + " ; " + meilleure;
    if (s.meilleure_validation() == 0) return fin;
    return fin + " ; " + meilleure;
}
