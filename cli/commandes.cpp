/*
 * Carries out the tool's three commands: training a network, forecasting with one and measuring
 * one. Each seeds the random generator first, then loads the samples and obtains the network, and
 * derives from its number of inputs whether it forecasts or does regression. Training adds the
 * choice of algorithm, the division and a sliced loop of passes before it writes its files.
 * Results of the other two go to standard output while notes and progress go to standard error, so
 * the output can be redirected cleanly. Refusals are thrown as exceptions and end the command
 * before anything is written.
 */
#include "cli/commandes.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/donnees.h"
#include "cli/options.h"
#include "cli/progression.h"
#include "core/continu.h"
#include "core/course_divisee.h"
#include "core/creation.h"
#include "core/demarrage.h"
#include "core/entrainement.h"
#include "core/evaluation.h"
#include "core/export.h"
#include "core/historique.h"
#include "core/regles.h"
#include "network/apprentissage_lot.h"
#include "network/echelle.h"
#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/nombres.h"

namespace {
// How often the progress bar is redrawn.
constexpr std::chrono::milliseconds tranche_de_course{100};

// Must come before anything that draws. Without a requested seed the clock supplies one, and
// training notes it through hasard_graine so that the run can be repeated.
void semer(const demande& d) {
    if (d.graine)
        hasard_initialiser(*d.graine);
    else
        hasard_initialiser_horloge();
}

// A note on standard error, which --silencieux keeps quiet.
void noter(const demande& d, console& c, const std::string& texte) {
    if (!d.silencieux) c.erreurs << "workbench-cli : " << texte << '\n';
}

// The samples, and what the tool says of them.
donnees_generees donnees_notees(const demande& d, const emplacements& e, console& c) {
    donnees_generees g = charger_donnees(source_de(d), e);
    for (const std::string& n : g.notes) noter(d, c, n);
    return g;
}

// Never returns null: a missing or unreadable file throws, whereas an incomplete one is still
// used, with a note.
std::unique_ptr<TANN> reseau_du_fichier(const std::string& chemin, const demande& d, console& c) {
    if (!fichier_existe(chemin)) throw erreur_donnees("Le fichier « " + chemin + " » n'existe pas.");
    bool incomplet = false;
    std::unique_ptr<TANN> r = lire_reseau(chemin, &incomplet);
    if (!r) throw erreur_donnees("« " + chemin + " » : " + message_mauvais_fichier + ".");
    if (incomplet) noter(d, c, "« " + chemin + " » : " + message_fichier_incomplet);
    return r;
}

// The structure panel of the start-up with the layer sizes and transfer
// functions asked: layers 1 to c − 1 in the hidden rows, layer c in "sortie".
plan_reseau plan_demande(const demande& d) {
    reglages_lignes lignes = lignes_de_demarrage();
    const std::size_t c = d.structure.size() - 1;
    for (std::size_t k = 1; k <= d.transferts.size(); ++k) {
        // For a structure of 4 sizes c is 3: transfers 1 and 2 go to rows 0 and 1, transfer 3 to
        // the last row, whatever hidden rows lie unused between them.
        reglage_couche& l = lignes[k < c ? k - 1 : lignes.size() - 1];
        const transfert_demande& t = d.transferts[k - 1];
        l.type_transfert = t.type;
        // A transfer asked without a parameter keeps the start-up value of its row.
        if (t.parametre) l.param_transfert = *t.parametre;
    }
    return plan_du_tableau(d.structure, lignes, demarrage::connection, demarrage::borne_init_min,
                           demarrage::borne_init_max);
}

// The number of inputs alone decides the mode; no option can override it.
bool en_prevision(const TANN& r) { return mode_pour_entrees(r.nb_entrees) == mode_prevision; }

void verifier_horloge(const demande& d, const TANN& r) {
    if (d.horloge && !en_prevision(r))
        throw erreur_usage("--horloge ne sert qu'en prévision : un réseau d'une seule entrée fait de la régression.");
}

// What the window reads from its mode, its clock and its edits.
struct lecture {
    bool prevision = false;
    bool horloge = false;
    int periode = demarrage::periode;
};

// The clock counts only in forecasting, and giving a period is what turns it on. Without one the
// start-up period is still filled in, so the field has a value in either case.
lecture lecture_de(const demande& d, const TANN& r) {
    lecture l;
    l.prevision = en_prevision(r);
    l.horloge = l.prevision && d.horloge.has_value();
    l.periode = d.horloge.value_or(demarrage::periode);
    return l;
}

reglages_mesure mesure_de(const lecture& l, double amplitude) {
    reglages_mesure m;
    m.prevision = l.prevision;
    m.horloge = l.horloge;
    m.periode = l.periode;
    m.amplitude = amplitude;
    return m;
}

reglages_prevision prevision_de(const lecture& l, int horizon) {
    reglages_prevision p;
    p.horizon = horizon;
    p.horloge = l.horloge;
    // The period is captured by value, so the returned settings remain valid once l is gone.
    p.periode = [periode = l.periode] { return periode; };
    return p;
}

// The forecast span the window shows for the network's inputs.
int etendue_de(const TANN& r) { return lire_entier(etendue_prevision(entier_texte(r.nb_entrees)).value_or("0")); }

// Regression reads the amplitude through a reference to g, which therefore has to outlive the
// call.
void calculs_evaluation(TANN& r, const donnees_generees& g, const lecture& l) {
    if (l.prevision)
        calculs_prevision(r, g.echantillons, prevision_de(l, etendue_de(r)));
    else
        calculs_regression(r, g.echantillons, g.plage, [&g] { return g.amplitude; });
}

void ecrire_sortie(console& c, const octets& o) {
    c.sortie.write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
    // Flushing before the test brings out a failure on bytes still in the buffer, such as a full
    // disk or a closed pipe, while it can still be reported.
    c.sortie.flush();
    if (!c.sortie) throw erreur_donnees("Impossible d'écrire sur la sortie standard.");
}

// How a run ended, once the network is as the run leaves it: why, and the
// "erreur moy" of that network.
struct conclusion {
    std::string fin;
    // Empty when there is no error to show for the network finally kept.
    std::optional<double> erreur;
};

// The passes of a run, with the progress; a pass that fails ends it. At the
// end `conclure` leaves the network as the run ends it and says so.
void courir(course_continue& course, const demande& d, console& c, const std::function<conclusion()>& conclure) {
    // Passes run in slices of time so that the progress can be redrawn between them. A failing
    // pass closes the progress and rethrows with the pass number; conclure is then not called, and
    // since the exception also leaves commande_entrainer, no network file is written.
    progression p(c.erreurs, c.terminal, d.silencieux);
    while (course.en_cours()) {
        try {
            course.tranche(tranche_de_course);
        } catch (const std::exception& e) {
            p.finir(course);
            throw erreur_donnees("La passe " + entier_texte(course.faites()) + " a échoué : " + e.what());
        }
        p.montrer(course);
    }
    // This precedes the last progress line because it may change the network, and with it the
    // error to display.
    const conclusion fin = conclure();
    p.finir(course, fin.fin, fin.erreur);
}

// The division the options ask for, or the continuous window's for the
// algorithm; refused as the window refuses it.
reglages_division reglages_division_de(const demande& d, algorithme a) {
    reglages_division r;
    r.parts = d.division.value_or(division_par_defaut(a));
    // Unless asked otherwise, early stopping follows the validation share: 70/15/15 turns it on,
    // 85/0/15 turns it off.
    r.arret_precoce = d.arret_precoce.value_or(r.parts.validation != 0);
    r.patience = d.patience.value_or(patience_par_defaut);
    return r;
}
}  // namespace

// Needs d.algo and d.sortie to be set. The refusals of the clock, the algorithm and the division
// all come before the first pass, so a bad request costs no training.
void commande_entrainer(const demande& d, const emplacements& e, console& c) {
    semer(d);
    const donnees_generees g = donnees_notees(d, e, c);
    std::unique_ptr<TANN> r;
    std::vector<double> tirees;
    coefficients_panneau coefficients = coefficients_de_demarrage();
    if (d.reseau) {
        r = reseau_du_fichier(*d.reseau, d, c);
        // A loaded network can bring its own coefficients, so the panel's are recomputed from it;
        // a new network keeps the start-up ones.
        coefficients = coefficients_apres_chargement(*r, coefficients, demarrage::coefficients_lies);
    } else {
        r = construire_reseau(plan_demande(d));
        // The values as drawn, kept for commencer_lot; the vector stays empty for a network read
        // from a file, which is how the two cases differ there.
        tirees = valeurs_du_reseau(*r);
    }
    verifier_horloge(d, *r);
    const lecture l = lecture_de(d, *r);
    const algorithme a = *d.algo;
    if (const std::string refus = refus_algorithme(*r, a); !refus.empty()) throw erreur_donnees(refus);
    const reglages_division rd = reglages_division_de(d, a);
    // Divided with the seed in force, so the same seed and samples ask for the same division.
    division partage = diviser(g.echantillons, rd.parts, {l.prevision, r->nb_entrees}, hasard_graine());
    if (const std::string refus = refus_division(partage, rd); !refus.empty()) throw erreur_donnees(refus);
    const std::unique_ptr<apprentissage_lot> lot =
        preparer_lot(*r, g.echantillons, a, d.echelle, {l.prevision, l.horloge, l.periode}, &partage);
    if (lot && lot->entrees_seules()) noter(d, c, message_entrees_seules);
    // lot can be null, hence the tests here and after the run; passe_de_course receives the raw
    // pointer and the null with it.
    if (lot) commencer_lot(*lot, *r, d.echelle, tirees);
    noter(d, c, "graine du hasard : " + entier_texte(hasard_graine()));
    std::unique_ptr<suivi_division> suivi;
    if (!partage.entiere()) {
        noter(d, c, "division " + entier_texte(rd.parts.apprentissage) + "/" + entier_texte(rd.parts.validation) +
                        "/" + entier_texte(rd.parts.test) + " : " + texte_comptes(partage.comptes));
        // partage is moved from here, so its counts are noted just before and nothing below reads
        // it. With an undivided set suivi stays null and the run ends on its last network.
        suivi = std::make_unique<suivi_division>(std::move(partage), g.echantillons, rd);
    }

    reglages_apprentissage reglages;
    reglages.prevision = l.prevision;
    reglages.horloge = l.horloge;
    reglages.periode = [periode = l.periode] { return periode; };
    const reglages_mesure mesure = mesure_de(l, g.amplitude);
    etapes_passe etapes;
    etapes.passe_decrite = [&](const serie& s) {
        // The coefficients are put back into the network before each such pass, so the pass works
        // with the panel's values.
        copier_coefficients(*r, coefficients);
        passe(*r, s, reglages);
    };
    etapes.mesure = [&mesure] { return mesure; };
    etapes.calculs_evaluation = [&] { calculs_evaluation(*r, g, l); };
    // A measure that fails falls back on the same evaluation function as an ordinary one.
    etapes.mesure_echouee = etapes.calculs_evaluation;
    etapes.prevision = l.prevision;
    historique_erreurs h;
    reglages_course rc;
    rc.passes = d.passes;
    // The step captures the network, the history, the stages and the rest by reference; they are
    // all locals declared above, so they outlive the course.
    course_continue course(rc, [&] { return passe_de_course(*r, g.echantillons, lot.get(), h, etapes, suivi.get()); });
    courir(course, d, c, [&] {
        conclusion k{texte_fin(course.fin(), a), course.derniere_erreur()};
        if (!suivi) return k;
        // When the division's follow-up reports true, the last pass's error no longer describes
        // the network, and the best pass's mean replaces it, or nothing if there is none.
        if (suivi->conclure(*r, course.fin())) {
            const std::optional<erreurs_passe> e = suivi->erreurs_meilleure();
            k.erreur = e ? std::optional<double>(e->moyenne) : std::nullopt;
        }
        k.fin = texte_fin_division(k.fin, course.fin(), *suivi);
        return k;
    });
    if (lot)
        if (const std::optional<etat_bayes> b = lot->regularisation()) noter(d, c, texte_regularisation(*b));

    // Written after the conclusion, so the file holds the network the run settled on, not
    // necessarily that of the last pass.
    ecrire_reseau(*r, nom_fichier_reseau(*d.sortie));
    if (d.historique) ecrire_fichier(avec_extension(*d.historique, ".csv"), csv_historique(h));
}

// Needs d.reseau and d.horizon. There is no clock check as in the other commands: the refusal of
// single-input networks below already covers it.
void commande_prevoir(const demande& d, const emplacements& e, console& c) {
    semer(d);
    const donnees_generees g = donnees_notees(d, e, c);
    const std::unique_ptr<TANN> r = reseau_du_fichier(*d.reseau, d, c);
    if (!en_prevision(*r))
        throw erreur_donnees("« " + *d.reseau +
                             " » n'a qu'une entrée : c'est un réseau de régression, et prevoir demande un réseau de "
                             "prévision (plusieurs entrées).");
    const lecture l = lecture_de(d, *r);
    std::optional<nuage_prevision> nuage;
    // The callback keeps a copy of the latest forecast cloud; if it is never called, nuage stays
    // empty and the CSV is made from a null pointer in its place.
    prevoir(*r, g.echantillons, prevision_de(l, *d.horizon), [&nuage](const nuage_prevision& p) { nuage = p; });
    ecrire_sortie(c, csv_donnees(g.echantillons, {}, nuage ? &*nuage : nullptr));
}

void commande_evaluer(const demande& d, const emplacements& e, console& c) {
    semer(d);
    const donnees_generees g = donnees_notees(d, e, c);
    const std::unique_ptr<TANN> r = reseau_du_fichier(*d.reseau, d, c);
    verifier_horloge(d, *r);
    const lecture l = lecture_de(d, *r);
    erreurs_passe erreurs;
    // Both modes end in the same pair of mean and maximum: forecasting gets it from mesurer,
    // regression takes the two fields out of its wider result.
    if (l.prevision) {
        erreurs = mesurer(*r, g.echantillons, mesure_de(l, g.amplitude));
    } else {
        const erreurs_regression s = calculs_regression(*r, g.echantillons, g.plage, [&g] { return g.amplitude; });
        erreurs = {s.moyenne, s.maximum};
    }
    const std::string texte = "erreur moy : " + formater("0.000000000", erreurs.moyenne) +
                              "\nerreur max : " + formater("0.000000000", erreurs.maximum) + "\n";
    // Goes through ecrire_sortie like the CSV, so a failed write is an error here too.
    ecrire_sortie(c, octets(texte.begin(), texte.end()));
}
