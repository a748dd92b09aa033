// workbench-cli without any window, through its entry function: the options
// it reads, the usage errors (status 1) and the data and file errors (status
// 2) with their messages, help and version, the files it writes, its
// progress on standard error, and the columns of prevoir's CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ligne_de_commande.h"
#include "cli/options.h"
#include "cli/progression.h"
#include "core/creation.h"
#include "core/export.h"
#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/fichiers.h"
#include "platform/hasard.h"
#include "platform/nombres.h"
#include "test_cli_outils.h"

namespace fs = std::filesystem;

namespace {
using namespace cli_test;

// A daily wave of period 24 and amplitude 5 around 8, on a slope of 0.01 per step: index 0 gives
// 8, index 6 gives 8 + 5 + 0.06 = 13.06. It draws nothing at random, so the forecast test can call
// it again and compare the output with the same numbers SetUp wrote.
std::vector<double> cycle(int n) {
    std::vector<double> y;
    for (int i = 0; i < n; ++i) y.push_back(8 + 5 * std::sin(i * 2 * M_PI / 24) + 0.01 * i);
    return y;
}

// Shared by SetUp, which writes this many samples, and by the forecast test, which derives its row
// counts from it. It must stay well above the 8 inputs of p.mlp, or there would be no starting
// point to forecast from.
constexpr int taille_cycle = 150;
}  // namespace

// Gives each test its own set of inputs: a values file with a cycle, an empty one, a catalogue of
// six entries, a catalogue that does not read, and two networks. The tests pick catalogue entries
// by number, so inserting one in the middle changes what they run on.
class Cli : public DossierCli {
protected:
    // Googletest runs this before each TEST_F, so a file one test replaces is fresh for the next.
    // The override hides the base version, which therefore has to be called explicitly, before
    // anything is written under the folder.
    void SetUp() override {
        DossierCli::SetUp();
        serie s;
        const std::vector<double> y = cycle(taille_cycle);
        // x is the plain index 0 to 149, which is what lets the forecast test find a row by its x
        // as an integer step.
        for (int i = 0; i < taille_cycle; ++i) s.ajouter(i, y[static_cast<std::size_t>(i)]);
        ecrire_fichier(chemin("cycle.prv"), fichier_valeurs(s));
        // No bytes at all: the file exists, so the error it must give is about missing samples and
        // not about a missing file.
        ecrire_fichier(chemin("vide.prv"), {});
        // Entry 0 is a noisy formula for regression and 1 the cycle for forecasting. The others
        // each provoke something: 2 does not parse, 3 names a missing file by a relative path, 4
        // is constant and so has an amplitude of 0, 5 has a single sample and ends in a division
        // by zero. A seventh entry would also change the expected "il en a 6, de 0 à 5".
        std::ofstream(chemin("fonctions.ini"))
            << "[General]\nnb_fonctions=6\nsel=0\n"
               "[0]\nfichier=0\nexpr=16.72*x^2 - 0.075\nxmin=-0.75\nxmax=0.75\nnechant=30\nbruit=2\n"
               "[1]\nfichier=1\nexpr=" << chemin("cycle.prv") << "\n"
               "[2]\nfichier=0\nexpr=x +* 2\n"
               "[3]\nfichier=1\nexpr=absent.prv\n"
               "[4]\nfichier=0\nexpr=1\nxmin=0\nxmax=1\nnechant=10\nbruit=0\n"
               "[5]\nfichier=0\nexpr=x\nxmin=0\nxmax=1\nnechant=1\nbruit=0\n";
        // The sample count is a word instead of a number, so the catalogue itself fails to load,
        // whichever entry is asked for.
        std::ofstream(chemin("mauvais.ini")) << "[General]\nnb_fonctions=1\n[0]\nnechant=trente\n";
        // Seeded before the networks are built, so that whatever their construction draws is the
        // same at each run.
        hasard_initialiser(17);
        reglages_lignes l = lignes_de_demarrage();
        // One input makes r.mlp a regression network: prevoir must refuse it, and evaluer must
        // refuse a clock with it.
        ecrire_reseau(*construire_reseau(plan_du_tableau({1, 3, 1}, l, false, 0.1, 1)), chemin("r.mlp"));
        // Changed after r.mlp is written, so that p.mlp alone gets this transfer function on its
        // hidden layer.
        l[0].type_transfert = ft::sym_sigmoid;
        // Eight inputs make p.mlp a forecasting network. The forecast test repeats this 8 in its
        // own constant, and the two must agree.
        ecrire_reseau(*construire_reseau(plan_du_tableau({8, 4, 1}, l, false, 0.1, 1)), chemin("p.mlp"));
    }

    // "entrainer" on the catalogue's entry with a small network, and the extra arguments.
    // 5 passes, sortie.mlp and every example learned (100/0/0) unless they are among the others.
    std::vector<std::string> entrainer(int entree, std::vector<std::string> autres = {}) const {
        // The part no caller changes. The defaults below are added one by one because an option
        // given twice is a usage error, so a caller's value cannot simply follow the default.
        std::vector<std::string> a = {"entrainer", "--donnees", chemin("fonctions.ini"), "--entree",
                                      std::to_string(entree), "--structure", "1-3-1", "--algorithme", "rprop"};
        // Tests the start of the word, not the whole of it, so that both "--passes", "40" and
        // "--passes=40" count as given. With a plain comparison the second form would get the
        // default 5 as well and be refused as a duplicate.
        auto parmi = [&](const char* debut) {
            for (const std::string& x : autres)
                if (x.rfind(debut, 0) == 0) return true;
            return false;
        };
        if (!parmi("--passes")) a.insert(a.end(), {"--passes", "5"});
        if (!parmi("--sortie")) a.insert(a.end(), {"--sortie", chemin("sortie.mlp")});
        // Without this, rprop takes its own 70/15/15 and may stop early. Learning the full set
        // leaves nothing to validate on, so the run makes exactly the passes asked for, which the
        // tests on the history and the progress count.
        if (!parmi("--division")) a.insert(a.end(), {"--division", "100/0/0"});
        a.insert(a.end(), autres.begin(), autres.end());
        return a;
    }
};

// ---- the options read --------------------------------------------------------------------

TEST(CliOptions, lesOptionsSontLuesCommeDonnees) {
    // Mixes the two ways of giving a value, "--passes=30" and "--graine 7", and both forms of a
    // transfer function, bare and with a parameter after a colon.
    const demande d = lire_demande({"entrainer", "--donnees", "serie.prv", "--structure", "10-5-1", "--transfert",
                                    "sym_sigmoid,lineaire:2.5", "--algorithme", "rprop", "--passes=30", "--echelle",
                                    "--graine", "7", "--horloge", "24", "--sortie", "o.mlp", "--historique", "h.csv",
                                    "--silencieux"});
    EXPECT_EQ(d.quoi, commande::entrainer);
    EXPECT_EQ(d.donnees, "serie.prv");
    EXPECT_FALSE(d.entree);
    EXPECT_EQ(d.structure, (std::vector<int>{10, 5, 1}));
    ASSERT_EQ(d.transferts.size(), 2u);
    EXPECT_EQ(d.transferts[0].type, ft::sym_sigmoid);
    // No parameter is kept apart from a parameter of 0: the field is empty, not filled with a
    // default at reading.
    EXPECT_FALSE(d.transferts[0].parametre);
    EXPECT_EQ(d.transferts[1].type, ft::lineaire);
    EXPECT_EQ(d.transferts[1].parametre, 2.5);
    EXPECT_EQ(d.algo, algorithme::rprop);
    EXPECT_EQ(d.passes, 30);
    EXPECT_TRUE(d.echelle);
    EXPECT_EQ(d.graine, 7u);
    EXPECT_EQ(d.horloge, 24);
    EXPECT_EQ(d.sortie, "o.mlp");
    EXPECT_EQ(d.historique, "h.csv");
    EXPECT_TRUE(d.silencieux);

    // What is not given stays as the window starts.
    const demande e = lire_demande({"entrainer", "--entree", "3", "--reseau", "r.mlp", "--algorithme", "lm",
                                    "--sortie", "o"});
    EXPECT_EQ(e.entree, 3);
    EXPECT_FALSE(e.donnees);
    EXPECT_EQ(e.reseau, "r.mlp");
    EXPECT_EQ(e.algo, algorithme::levenberg_marquardt);
    // The one setting here that gets a value at reading; the seed, the clock, the division and the
    // stopping stay empty.
    EXPECT_EQ(e.passes, 1000);
    EXPECT_FALSE(e.echelle || e.silencieux || e.graine || e.horloge || e.historique);
    // Empty means that the choice is left to the algorithm. Reading must not fill in a default
    // here, or the run could no longer tell it from a user's own choice.
    EXPECT_FALSE(e.division || e.arret_precoce || e.patience);

    const demande b = lire_demande({"entrainer", "--entree", "3", "--reseau", "r.mlp", "--algorithme", "br",
                                    "--division", "60/20/20", "--arret-precoce", "--patience", "4", "--sortie", "o"});
    EXPECT_EQ(b.algo, algorithme::bayesien);
    EXPECT_EQ(b.division, (parts_division{60, 20, 20}));
    // The field has three states: empty, true and false. It is compared with true because a plain
    // truth test would only say that it is filled, which is also so after --sans-arret-precoce.
    EXPECT_EQ(b.arret_precoce, true);
    EXPECT_EQ(b.patience, 4);
    // Compared with false for the same reason: an empty field is not equal to false, so this fails
    // if the option is read but not recorded.
    EXPECT_EQ(lire_demande({"entrainer", "--entree", "3", "--reseau", "r.mlp", "--algorithme", "lm",
                            "--sans-arret-precoce", "--sortie", "o"})
                  .arret_precoce,
              false);

    // Entry 61 is the highest one accepted; the usage test checks that 62 is refused.
    const demande p = lire_demande({"prevoir", "--reseau", "p.mlp", "--donnees", "c.ini", "--entree", "61",
                                    "--horizon", "6", "--horloge=12"});
    EXPECT_EQ(p.quoi, commande::prevoir);
    EXPECT_EQ(p.horizon, 6);
    EXPECT_EQ(p.entree, 61);
    EXPECT_EQ(p.horloge, 12);
    EXPECT_EQ(lire_demande({"evaluer", "--reseau", "p.mlp", "--donnees", "s.prv"}).quoi, commande::evaluer);
    EXPECT_EQ(lire_demande({"--help"}).quoi, commande::aide);
    // The options prevoir requires are absent, yet this reads: a request for the version, like one
    // for the help, comes before the check for what is missing.
    EXPECT_EQ(lire_demande({"prevoir", "--version"}).quoi, commande::version);
}

// One row of the two error tables below, for usage and for data. The message is a fragment looked
// for anywhere in standard error, so the rest of the wording is free to change.
struct cas_usage {
    std::vector<std::string> arguments;
    std::string message;  // what the message says, naming the option or the file
};

// Every command line that does not read ends with status 1, a message naming
// the option, and the way to the help; nothing is read or written.
TEST_F(Cli, uneLigneDeCommandeFautiveFinitAvecLeStatut1) {
    // A catalogue that exists and reads, so that a case using it can fail through its own fault
    // alone.
    const std::string ini = chemin("fonctions.ini");
    // The options a correct training command still needs, added to most cases. Their output file
    // is the one whose absence is checked after each run.
    const std::vector<std::string> base = {"--donnees", ini, "--entree", "0", "--sortie", chemin("s.mlp")};
    // The base goes after the case's words, and some cases rely on it. A final "--passes" is
    // followed by "--donnees", which must not be taken as its value, whereas "-1" after "--graine"
    // is. "--sortie autre.mlp" becomes a duplicate through the base's own. With "--entree 62", the
    // bad value must be reported rather than the second --entree.
    auto avec = [&](std::vector<std::string> a) {
        a.insert(a.end(), base.begin(), base.end());
        return a;
    };
    // Many cases name files such as r.mlp or s.prv that are not made here: the usage error must
    // come before a file is opened, or the status would be 2. Some values are chosen for one
    // check: 110/-5/-5 does add up to 100, so each share must be tested as well as the sum, and
    // 3000000000 is a whole number but above 2147483647.
    const std::vector<cas_usage> cas = {
        {{}, "une commande est attendue"},
        {{"former"}, "commande inconnue « former »"},
        {{"--passes", "3"}, "une commande est attendue"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--vite"}), "option inconnue « --vite »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "parfois"}), "argument inattendu « parfois »"},
        {{"evaluer", "--reseau", "r.mlp", "--donnees", "s.prv", "--structure", "1-2-1"},
         "--structure ne sert pas à « evaluer »"},
        {{"evaluer", "--reseau", "r.mlp", "--donnees", "s.prv", "--horizon", "2"}, "--horizon ne sert pas à « evaluer »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--passes", "0"}), "--passes « 0 »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--passes", "dix"}), "--passes « dix »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--passes"}), "--passes : une valeur est attendue"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--passes", "3", "--passes", "4"}),
         "--passes est donnée deux fois"},
        {avec({"entrainer", "--structure", "1-x-1", "--algorithme", "passe"}), "--structure « 1-x-1 »"},
        {avec({"entrainer", "--structure", "1--1", "--algorithme", "passe"}), "--structure « 1--1 »"},
        {avec({"entrainer", "--structure", "1-0-1", "--algorithme", "passe"}), "« cachée1 » doit avoir au moins un neurone"},
        {avec({"entrainer", "--structure", "1-2-2-2-2-1", "--algorithme", "passe"}), "entre 1 et 4"},
        {avec({"entrainer", "--structure", "1-100000-100000-1", "--algorithme", "passe"}), "Réseau trop grand"},
        {avec({"entrainer", "--structure", "1-3-1", "--transfert", "sym_sigmoid", "--algorithme", "passe"}),
         "--transfert donne 1 fonction(s) pour 2 couche(s)"},
        {avec({"entrainer", "--structure", "1-3-1", "--transfert", "tanh,lineaire", "--algorithme", "passe"}),
         "« tanh » n'est pas une fonction de transfert"},
        {avec({"entrainer", "--structure", "1-3-1", "--transfert", "sigmoid:raide,lineaire", "--algorithme", "passe"}),
         "--transfert « raide » : un nombre réel est attendu"},
        {avec({"entrainer", "--reseau", "r.mlp", "--transfert", "lineaire", "--algorithme", "passe"}),
         "--transfert ne sert qu'avec --structure"},
        {avec({"entrainer", "--transfert", "lineaire", "--algorithme", "passe"}), "--reseau ou --structure est attendu"},
        {avec({"entrainer", "--structure", "1-2-1", "--reseau", "r.mlp", "--algorithme", "passe"}),
         "--reseau et --structure s'excluent"},
        {avec({"entrainer", "--algorithme", "passe"}), "--reseau ou --structure est attendu"},
        {avec({"entrainer", "--structure", "1-2-1"}), "--algorithme est attendu"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "sgd"}), "--algorithme « sgd » : passe, rprop, lm ou br"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--echelle"}),
         "--echelle ne sert qu'avec rprop, lm et br"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--echelle=oui"}),
         "--echelle ne prend pas de valeur"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--graine", "-1"}), "--graine « -1 »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--graine", "3000000000"}),
         "--graine « 3000000000 »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--horloge", "1"}),
         "--horloge « 1 » : la période de l'horloge est un nombre entier d'au moins 2"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--entree", "62"}), "--entree « 62 »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--sortie", "autre.mlp"}),
         "--sortie est donnée deux fois"},
        {{"entrainer", "--entree", "0", "--structure", "1-2-1", "--algorithme", "rprop", "--sortie="},
         "--sortie : un nom de fichier est attendu"},
        {{"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--sortie", "s.mlp"},
         "--donnees (un fichier de valeurs ou un tableau) ou --entree"},
        {{"entrainer", "--entree", "0", "--structure", "1-2-1", "--algorithme", "rprop"}, "--sortie est attendu"},
        {{"prevoir", "--reseau", "p.mlp", "--entree", "1"}, "--horizon est attendu (prevoir)"},
        {{"prevoir", "--reseau", "p.mlp", "--entree", "1", "--horizon", "0"}, "--horizon « 0 »"},
        {{"evaluer", "--entree", "1"}, "--reseau est attendu (evaluer)"},
        // Known only once the network is read: the clock of a regression network.
        {{"evaluer", "--reseau", chemin("r.mlp"), "--donnees", ini, "--entree", "0", "--horloge", "24"},
         "--horloge ne sert qu'en prévision"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "passe", "--horloge", "24"}),
         "--horloge ne sert qu'en prévision"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--division", "70/20/20"}),
         "--division « 70/20/20 » : trois pourcentages"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--division", "70/30"}),
         "--division « 70/30 »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--division", "110/-5/-5"}),
         "--division « 110/-5/-5 »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--division", "70/15/quinze"}),
         "--division « 70/15/quinze »"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--arret-precoce",
               "--sans-arret-precoce"}),
         "--arret-precoce et --sans-arret-precoce s'excluent"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--patience", "0"}), "--patience « 0 »"},
        // No early stopping: 100/0/0, br's own 85/0/15, or said so.
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "rprop", "--division", "100/0/0", "--patience",
               "3"}),
         "--patience ne sert qu'avec l'arrêt précoce"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "br", "--patience", "3"}),
         "--patience ne sert qu'avec l'arrêt précoce"},
        {avec({"entrainer", "--structure", "1-2-1", "--algorithme", "lm", "--sans-arret-precoce", "--patience", "3"}),
         "--patience ne sert qu'avec l'arrêt précoce"},
        {{"evaluer", "--reseau", "r.mlp", "--donnees", "s.prv", "--division", "70/15/15"},
         "--division ne sert pas à « evaluer »"},
    };
    for (const cas_usage& k : cas) {
        std::string ligne;
        // The joined command line identifies the failing case, since the assertions are the same
        // for the whole table.
        for (const std::string& a : k.arguments) ligne += a + " ";
        SCOPED_TRACE(ligne);
        const execution e = lancer(k.arguments);
        EXPECT_EQ(e.statut, statut_usage);
        // Position 0, not merely found: the program's name opens the output, with nothing printed
        // before it.
        EXPECT_EQ(e.erreurs.rfind("workbench-cli : ", 0), 0u) << e.erreurs;
        EXPECT_NE(e.erreurs.find(k.message), std::string::npos) << e.erreurs;
        EXPECT_NE(e.erreurs.find(renvoi_aide), std::string::npos);
        EXPECT_EQ(e.sortie, "");
        // Cases share the folder, so a file written by one would also make the following ones
        // fail; the first failure reported is the one to look at.
        EXPECT_FALSE(fs::exists(chemin("s.mlp")));
    }
}

// A fault of the data or the files ends with status 2 and a message naming
// the file (or the catalogue entry); nothing is written.
TEST_F(Cli, uneErreurDeDonneesOuDeFichierFinitAvecLeStatut2) {
    const std::string ini = chemin("fonctions.ini");
    // Trains straight on a values file, without --entree, for the faults of the file itself.
    auto valeurs = [&](const std::string& f) {
        return std::vector<std::string>{"entrainer", "--donnees", f, "--structure", "1-2-1", "--algorithme",
                                        "rprop", "--passes", "3", "--sortie", chemin("s.mlp")};
    };
    // Evaluates with a sound regression network, so that the fault can come from the catalogue or
    // its entry and not from the network.
    auto entree = [&](int n, const std::string& catalogue) {
        return std::vector<std::string>{"evaluer", "--reseau", chemin("r.mlp"), "--donnees", catalogue, "--entree",
                                        std::to_string(n)};
    };
    // A folder given as data counts as a missing file. The 3601 is 1200 + 1200 weights plus 1200 +
    // 1 thresholds for 1-1200-1. For entry 4, with 10 samples, 10/45/45 gives 4.5 examples to
    // validation and to test, rounded to 5 each; learning gets what is left, which is 0. The case
    // with a bad history path saves its network as s2.mlp, because the loop requires s.mlp to be
    // absent.
    const std::vector<cas_usage> cas = {
        {valeurs(chemin("absent.prv")), "absent.prv » n'existe pas"},
        {valeurs(chemin("vide.prv")), "vide.prv » ne donne aucun échantillon"},
        {valeurs(dossier.string()), "» n'existe pas"},
        {entree(0, chemin("absent.ini")), "Le catalogue « " + chemin("absent.ini") + " » n'existe pas"},
        {entree(9, ini), "n'a pas d'entrée 9 : il en a 6, de 0 à 5"},
        {entree(2, ini), "fonctions.ini », entrée 2 : "},
        {entree(3, ini), "Le fichier de valeurs « " + chemin("absent.prv") + " » n'existe pas"},
        {entree(5, ini), "Division par zéro"},
        {entree(0, chemin("mauvais.ini")), "clé « nechant »"},
        {{"evaluer", "--reseau", chemin("absent.mlp"), "--donnees", ini, "--entree", "0"},
         "Le fichier « " + chemin("absent.mlp") + " » n'existe pas"},
        {{"evaluer", "--reseau", chemin("cycle.prv"), "--donnees", ini, "--entree", "0"},
         "cycle.prv » : Pas le bon type de fichier"},
        {{"prevoir", "--reseau", chemin("r.mlp"), "--donnees", ini, "--entree", "1", "--horizon", "2"},
         "r.mlp » n'a qu'une entrée : c'est un réseau de régression"},
        // An amplitude of 0: the first pass cannot be measured, and the
        // evaluation that follows reports it, as after a click.
        {{"entrainer", "--donnees", ini, "--entree", "4", "--structure", "1-2-1", "--algorithme", "passe",
          "--sortie", chemin("s.mlp")},
         "La passe 1 a échoué : "},
        {{"entrainer", "--donnees", ini, "--entree", "0", "--structure", "1-1200-1", "--algorithme", "lm", "--sortie",
          chemin("s.mlp")},
         "Réseau trop grand pour Levenberg-Marquardt : 3601 poids et seuils"},
        {{"entrainer", "--donnees", ini, "--entree", "0", "--structure", "1-2-1", "--algorithme", "passe", "--passes",
          "2", "--sortie", chemin("absent/s.mlp")},
         "absent/s.mlp"},
        {{"entrainer", "--donnees", ini, "--entree", "0", "--structure", "1-2-1", "--algorithme", "passe", "--passes",
          "2", "--sortie", chemin("s2.mlp"), "--historique", chemin("absent/h.csv")},
         "absent/h.csv"},
        // Divisions the data cannot give, refused before any pass.
        {{"entrainer", "--donnees", ini, "--entree", "4", "--structure", "1-2-1", "--algorithme", "rprop",
          "--division", "10/45/45", "--sortie", chemin("s.mlp")},
         "La division 0 / 5 / 5 exemples ne laisse aucun exemple d'apprentissage"},
        {{"entrainer", "--donnees", ini, "--entree", "4", "--structure", "1-2-1", "--algorithme", "rprop",
          "--division", "85/0/15", "--arret-precoce", "--sortie", chemin("s.mlp")},
         "ne laisse aucun exemple de validation"},
    };
    for (const cas_usage& k : cas) {
        // The length is tested before the third word is read, so a shorter case added later gives
        // an empty trace instead of reading past the end.
        SCOPED_TRACE(k.arguments.size() > 2 ? k.arguments[0] + " " + k.arguments[2] + " " + k.arguments.back() : "");
        const execution e = lancer(k.arguments);
        EXPECT_EQ(e.statut, statut_donnees) << e.erreurs;
        EXPECT_EQ(e.erreurs.rfind("workbench-cli : ", 0), 0u) << e.erreurs;
        EXPECT_NE(e.erreurs.find(k.message), std::string::npos) << e.erreurs;
        // The reverse of the usage test: the command line was well formed, so sending the user to
        // the help would mislead.
        EXPECT_EQ(e.erreurs.find(renvoi_aide), std::string::npos);
        EXPECT_EQ(e.sortie, "");
        EXPECT_FALSE(fs::exists(chemin("s.mlp")));
    }
}

TEST_F(Cli, aideEtVersionFinissentAvecLeStatut0) {
    // The first list spells out its type because the compiler deduces the element type from it;
    // the bare braces after it cannot supply one. The last case names a network "x" that is not
    // there: the help must win without trying to read it.
    for (const std::vector<std::string>& a : {std::vector<std::string>{"--help"}, {"entrainer", "--help"},
                                              {"evaluer", "--reseau", "x", "--help"}}) {
        const execution e = lancer(a);
        EXPECT_EQ(e.statut, 0);
        EXPECT_EQ(e.sortie, texte_aide());
        EXPECT_EQ(e.erreurs, "");
    }
    // A few words the help has to mention, one per command and a sample of the options; the
    // comparison above only shows that the text printed is the one texte_aide returns.
    for (const char* mot : {"entrainer", "prevoir", "evaluer", "--structure", "--horloge", "--silencieux", "Statut"})
        EXPECT_NE(texte_aide().find(mot), std::string::npos) << mot;
    const execution v = lancer({"--version"});
    EXPECT_EQ(v.statut, 0);
    // The version macro is a string literal joined to its neighbours at compile time, and the
    // whole output is compared, so one extra line would fail.
    EXPECT_EQ(v.sortie, "workbench-cli " WORKBENCH_VERSION "\n");
}

// ---- what entrainer writes --------------------------------------------------------------------

// The network under the name given, ".mlp" added as the window adds it, a
// file there before replaced whole; the history with a line per pass; the
// same seed the same file, another seed another.
TEST_F(Cli, entrainerEcritLeReseauEtLHistorique) {
    // Left alone by the first two runs, which write nom.mlp, and replaced by the third.
    std::ofstream(chemin("sortie.mlp")) << "ancien";
    // Neither name has an extension, so this run checks that ".mlp" and ".csv" are added.
    const execution e = lancer(entrainer(0, {"--sortie", chemin("nom"), "--graine", "5", "--historique",
                                             chemin("h"), "--silencieux"}));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    ASSERT_TRUE(fs::exists(chemin("nom.mlp")));
    std::unique_ptr<TANN> r = lire_reseau(chemin("nom.mlp"));
    ASSERT_NE(r, nullptr);
    // The input layer is not counted: 1-3-1 has two layers, and index 1 is the hidden one, with 3
    // neurons.
    EXPECT_EQ(r->nb_couches, 2);
    EXPECT_EQ(r->couches[1].nb_neurones, 3);
    const std::vector<std::string> h = lignes(contenu(chemin("h.csv")));
    // The header and the 5 passes entrainer asks for by default.
    ASSERT_EQ(h.size(), 6u);
    EXPECT_EQ(h[0], "passe,erreur_moy,erreur_max");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(champs(h[static_cast<std::size_t>(i)])[0], std::to_string(i));

    const std::string premier = contenu(chemin("nom.mlp"));
    // Given with its extension this time, which must not be added twice. The history is gone from
    // the command as well, so equal bytes also show that keeping one does not change the training.
    ASSERT_EQ(lancer(entrainer(0, {"--sortie", chemin("nom.mlp"), "--graine", "5", "--silencieux"})).statut, 0);
    EXPECT_EQ(contenu(chemin("nom.mlp")), premier);
    ASSERT_EQ(lancer(entrainer(0, {"--sortie", chemin("sortie.mlp"), "--graine", "6", "--silencieux"})).statut, 0);
    // Both checks are needed: the old text "ancien" differs from the first network too, so this
    // one alone would pass if the file had not been replaced.
    EXPECT_NE(contenu(chemin("sortie.mlp")), premier);
    EXPECT_NE(contenu(chemin("sortie.mlp")), "ancien");
}

// A terminal gets a bar redrawn in place, then the run's last line; anything
// else that last line only; --silencieux nothing.
TEST_F(Cli, laProgressionVaSurLErreurStandard) {
    // The last argument makes the run believe that standard error is a terminal; the same command
    // is run without it below, for comparison.
    const execution t = lancer(entrainer(0, {"--graine", "1", "--passes=40"}), true);
    ASSERT_EQ(t.statut, 0) << t.erreurs;
    EXPECT_NE(t.erreurs.find("\r[##############################] 100 %  40 / 40 passes"), std::string::npos)
        << t.erreurs;
    const std::vector<std::string> lt = lignes(t.erreurs);
    ASSERT_FALSE(lt.empty());
    EXPECT_EQ(lt.back().rfind("40 / 40 passes", 0), 0u) << lt.back();
    EXPECT_NE(lt.back().find(" : terminé, erreur moy "), std::string::npos) << lt.back();

    const execution f = lancer(entrainer(0, {"--graine", "1", "--passes=40"}));
    EXPECT_EQ(f.erreurs.find('\r'), std::string::npos);
    const std::vector<std::string> lf = lignes(f.erreurs);
    // The seed and the result. There is no division line with 100/0/0, while a run that divides
    // its samples prints a third one.
    ASSERT_EQ(lf.size(), 2u) << f.erreurs;
    EXPECT_EQ(lf[0], "workbench-cli : graine du hasard : 1");
    EXPECT_EQ(lf[1].rfind("40 / 40 passes", 0), 0u);
    // The same end: the pace alone may differ.
    const auto fin = [](const std::string& l) { return l.substr(l.find(" : ")); };
    // Each line is cut at its first " : ", which drops the pace and keeps the outcome. Equal
    // errors for the same seed show that drawing the bar does not disturb the training.
    EXPECT_EQ(fin(lf[1]), fin(lt.back()));

    // On a terminal on purpose: the option must silence the bar too, and the line giving the seed.
    const execution s = lancer(entrainer(0, {"--graine", "1", "--silencieux"}), true);
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.erreurs, "");
    // A quarter of 8 cells is 2. The percentage takes three places, hence two spaces before 25 but
    // one before 100, which keeps the bar's line from shifting as it is redrawn.
    EXPECT_EQ(progression::barre(1, 4, 8), "[##------]  25 %");
}

// The algorithm's own division unless told: rprop learns 70 % of the
// samples, stops early and says so; its history has the subsets' columns.
// br learns 85 % without early stopping and tells its γ.
TEST_F(Cli, laDivisionParDefautEstCelleDeLAlgorithme) {
    // The division has to be written out here, or entrainer would add 100/0/0. The 400 passes
    // leave room for early stopping to end the run first.
    const execution e = lancer(entrainer(0, {"--division", "70/15/15", "--passes", "400", "--graine", "2",
                                             "--historique", chemin("h.csv")}));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    const std::vector<std::string> l = lignes(e.erreurs);
    ASSERT_EQ(l.size(), 3u) << e.erreurs;
    // Of 30 samples, 15 % is 4.5, rounded to 5 for validation and 5 for test; learning gets the
    // remaining 20.
    EXPECT_EQ(l[1], "workbench-cli : division 70/15/15 : 20 / 5 / 5 exemples");
    EXPECT_NE(l[2].find(" : arrêt précoce à l'époque "), std::string::npos) << l[2];
    EXPECT_NE(l[2].find(" ; meilleure validation à l'époque "), std::string::npos) << l[2];
    const std::vector<std::string> h = lignes(contenu(chemin("h.csv")));
    EXPECT_EQ(h[0], "passe,erreur_moy,erreur_max,apprentissage,validation,test");
    EXPECT_EQ(champs(h[1]).size(), 6u);
    // The same run, the division left to the algorithm.
    std::vector<std::string> sans = {"entrainer", "--donnees", chemin("fonctions.ini"), "--entree", "0", "--structure",
                                     "1-3-1", "--algorithme", "rprop", "--passes", "400", "--graine", "2", "--sortie",
                                     chemin("defaut.mlp")};
    // The list is written by hand because entrainer would always add a division. Identical
    // networks show that the default is 70/15/15 and that early stopping goes with it.
    ASSERT_EQ(lancer(sans).statut, 0);
    EXPECT_EQ(contenu(chemin("defaut.mlp")), contenu(chemin("sortie.mlp")));

    // Word 8 is the value of --algorithme. These edits count positions, so a word added earlier in
    // the list shifts them.
    sans[8] = "br";
    // Added at the end before the removal below, so that positions 9 and 10 still hold "--passes"
    // and "400".
    sans.insert(sans.end(), {"--echelle", "--passes=30"});
    // Removes the old count with its option; left in, it would make --passes a duplicate and end
    // the run with status 1.
    sans.erase(sans.begin() + 9, sans.begin() + 11);
    const execution br = lancer(sans);
    ASSERT_EQ(br.statut, 0) << br.erreurs;
    const std::vector<std::string> lb = lignes(br.erreurs);
    ASSERT_EQ(lb.size(), 4u) << br.erreurs;
    // 15 % of 30 is 4.5, rounded to 5 for the test; validation gets none and learning the other
    // 25.
    EXPECT_EQ(lb[1], "workbench-cli : division 85/0/15 : 25 / 0 / 5 exemples");
    EXPECT_EQ(lb[3].rfind("workbench-cli : γ = ", 0), 0u) << lb[3];
    // The 10 values of a 1-3-1 network: 3 + 3 weights and 3 + 1 thresholds.
    EXPECT_NE(lb[3].find(" sur 10 valeurs apprises"), std::string::npos) << lb[3];
    EXPECT_EQ(lb[2].find("meilleure validation"), std::string::npos) << lb[2];
}

// ---- prevoir and evaluer ------------------------------------------------------------------------

// The window's export: the header, every sample, then each forecast with its
// step; each step from every starting point. The forecasts of the first and
// the last starting points are computed again here: the values before it,
// most recent first, the earlier forecasts in their place.
TEST_F(Cli, prevoirEcritLesColonnesDeLExport) {
    // The number of inputs must match the p.mlp made by SetUp.
    constexpr int H = 3, entrees = 8;
    const execution e = lancer({"prevoir", "--reseau", chemin("p.mlp"), "--donnees", chemin("cycle.prv"),
                                "--horizon", std::to_string(H)});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "");
    // Checked on the raw output: the lines end as CSV lines do, with a carriage return before the
    // line feed.
    EXPECT_NE(e.sortie.find("\r\n"), std::string::npos);
    const std::vector<std::string> l = lignes(e.sortie);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "serie,x,y,h");
    const std::vector<double> y = cycle(taille_cycle);
    // A start needs 8 known values, so the first is index 7 (values 0 to 7) and the last is 149,
    // which makes 143 starts. The last ones forecast past the end of the data, up to x = 152.
    const int premier = entrees - 1, departs = taille_cycle - premier;
    // 1 header + 150 samples + 143 × 3 forecasts = 580 lines.
    ASSERT_EQ(l.size(), 1u + taille_cycle + static_cast<std::size_t>(departs) * H);
    for (int i = 0; i < taille_cycle; ++i) {
        const std::vector<std::string> c = champs(l[static_cast<std::size_t>(1 + i)]);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[0], "echantillon");
        EXPECT_EQ(c[1], reel_exact_simple(i));
        // Rounded to single precision before it is written as text, since the exact digits of the
        // double would not match the exported ones.
        EXPECT_EQ(c[2], reel_exact_simple(static_cast<float>(y[static_cast<std::size_t>(i)])));
        EXPECT_EQ(c[3], "");
    }
    // The step is part of the key because one x is forecast several times: x = 10 comes from start
    // 9 at step 1, from 8 at step 2 and from 7 at step 3.
    std::map<std::pair<std::string, int>, std::string> previsions;  // (x, h) → y
    std::vector<int> par_pas(H + 1, 0);
    for (std::size_t i = 1 + taille_cycle; i < l.size(); ++i) {
        const std::vector<std::string> c = champs(l[i]);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[0], "prevision");
        // The range is asserted before the value is used as an index: a step outside 1 to 3 would
        // fall outside the counters.
        const int h = lire_entier(c[3]);
        ASSERT_GE(h, 1);
        ASSERT_LE(h, H);
        ++par_pas[static_cast<std::size_t>(h)];
        previsions[{c[1], h}] = c[2];
    }
    // Equal counts show that the late starts are not cut short where no sample exists to compare
    // with. Slot 0 is unused.
    for (int h = 1; h <= H; ++h) EXPECT_EQ(par_pas[static_cast<std::size_t>(h)], departs) << h;

    std::unique_ptr<TANN> r = lire_reseau(chemin("p.mlp"));
    for (const int t : {premier, taille_cycle - 1}) {
        // The values known at start t, that one included: 8 of them for t = 7.
        std::vector<double> connus(y.begin(), y.begin() + t + 1);
        // The network must be fed the same rounded values as the program, or its outputs would
        // differ in their last digits and the text comparison would fail.
        for (auto& v : connus) v = static_cast<float>(v);
        for (int h = 1; h <= H; ++h) {
            // Input 0 takes the newest value and input 7 the oldest. For t = 7 and h = 1 that is
            // y[7] down to y[0]; for h = 2, input 0 is the forecast just made and y[0] drops out.
            for (int j = 0; j < entrees; ++j) r->entree(j) = connus[connus.size() - 1 - static_cast<std::size_t>(j)];
            r->propager();
            // Appended before the next step, so that each forecast becomes an input of the
            // following one.
            connus.push_back(r->sortie_reseau(0));
            const std::pair<std::string, int> point(reel_exact(t + h), h);
            // A key that is not in the map yields an empty string, so a forecast missing from the
            // output fails here like a wrong one.
            EXPECT_EQ(previsions[point], reel_exact(connus.back())) << t << " " << h;
        }
    }
}

// evaluer prints the two figures as the window's labels show them.
TEST_F(Cli, evaluerEcritLesDeuxErreurs) {
    // Entry 0 goes with the one-input network and entry 1, the cycle, with the eight-input one,
    // which covers evaluation in regression and in forecasting. The seed is fixed because entry 0
    // has noise.
    for (const char* entree : {"0", "1"}) {
        const std::string reseau = std::string(entree) == "0" ? chemin("r.mlp") : chemin("p.mlp");
        const execution e = lancer({"evaluer", "--reseau", reseau, "--donnees", chemin("fonctions.ini"), "--entree",
                                    entree, "--graine", "2"});
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const std::vector<std::string> l = lignes(e.sortie);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].rfind("erreur moy : 0.", 0), 0u) << l[0];
        EXPECT_EQ(l[1].rfind("erreur max : ", 0), 0u) << l[1];
        // Checks the number of decimals, nine, whatever the digits are.
        EXPECT_EQ(l[0].size(), std::string("erreur moy : 0.000000000").size());
        // The label "erreur moy : " is 13 characters long, and so is the other, so the number
        // starts at 13 on both lines. A mean cannot exceed the maximum; text that is not a number
        // makes value() throw and fails the test.
        EXPECT_LE(texte_vers_reel(l[0].substr(13), '.').value(), texte_vers_reel(l[1].substr(13), '.').value());
    }
}
