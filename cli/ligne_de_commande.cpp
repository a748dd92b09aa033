/*
 * Runs one command from its arguments to its exit status. The decimal separator is set first, then
 * the arguments are read, the engines' folders and message displays are redirected, and the
 * command is dispatched. Exceptions from reading or running the command become a message on the
 * error stream and a status.
 */
#include "cli/ligne_de_commande.h"

#include <clocale>
#include <exception>
#include <string>

#include "cli/donnees.h"
#include "cli/options.h"
#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/messages.h"
#include "platform/nombres.h"

char separateur_de_l_environnement() {
    const char* avant = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string precedente = avant ? avant : "C";
    char separateur = '.';
    // The empty name selects the environment's locale. If that locale is unavailable the call
    // returns null, and the separator stays '.'.
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* l = std::localeconv();
        if (l && l->decimal_point && l->decimal_point[0] == ',') separateur = ',';
    }
    // Puts the process's numeric locale back, so that C number formatting elsewhere is unchanged
    // by this query.
    std::setlocale(LC_NUMERIC, precedente.c_str());
    return separateur;
}

namespace {
// The seams the engines use, for the time of one command: the program's
// folders, and the messages, which go to standard error.
class seams_de_commande {
public:
    // The previous folders and displays are saved in the initializers, before the body replaces
    // the folders. The lambdas hold c by reference, so the console must outlive this object.
    seams_de_commande(const emplacements& e, console& c)
        : programme_(dossier_programme()), donnees_(dossier_donnees()),
          message_(definir_afficheur([&c](const std::string& t) { c.erreurs << "workbench-cli : " << t << '\n'; })),
          erreur_(definir_afficheur_erreur([&c](const std::string& t) { c.erreurs << "workbench-cli : " << t << '\n'; })) {
        definir_dossier_programme(e.programme);
        definir_dossier_donnees(e.donnees);
    }
    // Runs when a command raises too, so the previous settings return on either way out.
    ~seams_de_commande() {
        definir_afficheur(message_);
        definir_afficheur_erreur(erreur_);
        definir_dossier_programme(programme_);
        definir_dossier_donnees(donnees_);
    }
    seams_de_commande(const seams_de_commande&) = delete;
    seams_de_commande& operator=(const seams_de_commande&) = delete;

private:
    std::string programme_, donnees_;
    afficheur message_;
    afficheur_erreur erreur_;
};

void lancer(const demande& d, const emplacements& e, console& c) {
    switch (d.quoi) {
        case commande::entrainer: commande_entrainer(d, e, c); break;
        case commande::prevoir: commande_prevoir(d, e, c); break;
        case commande::evaluer: commande_evaluer(d, e, c); break;
        case commande::aide: c.sortie << texte_aide(); break;
        case commande::version: c.sortie << texte_version(); break;
    }
    // Flushing makes a delayed write failure show in the stream's state, which executer tests
    // next.
    c.sortie.flush();
}
}  // namespace

int executer(const std::vector<std::string>& arguments, const emplacements& e, console& c) {
    definir_separateur(separateur_de_l_environnement());
    construire_tables();  // the expression engine reads numbers with that separator
    try {
        const demande d = lire_demande(arguments);
        // Built only once the arguments have been read, and destroyed before a handler below runs;
        // the handlers therefore write to c.erreurs directly.
        const seams_de_commande seams(e, c);
        lancer(d, e, c);
        // Thrown inside the try so that output that could not be written ends with statut_donnees.
        if (!c.sortie) throw erreur_donnees("Impossible d'écrire sur la sortie standard.");
        return statut_reussite;
    } catch (const erreur_usage& u) {
        c.erreurs << "workbench-cli : " << u.what() << '\n' << renvoi_aide << '\n';
        return statut_usage;
    } catch (const std::exception& x) {
        c.erreurs << "workbench-cli : " << x.what() << '\n';
        return statut_donnees;
    }
}
