// workbench-cli against the real main window, offscreen: the same seed,
// network, data, options and passes give the .mlp file the window saves,
// byte for byte, for every algorithm in regression and in forecasting with
// the clock; "evaluer" gives the window's statistics, and in forecasting
// the last error of its history; "prevoir" gives the window's data export;
// the coefficients after a load and the folders the tool looks in are the
// window's. A table, as a catalogue entry or named with its options, trains
// to the same file, and reads as the import window set the same way reads
// it, with the texts the window shows before "ok".
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/donnees_tableau.h"
#include "cli/emplacements.h"
#include "cli/options.h"
#include "core/creation.h"
#include "core/entrainement.h"
#include "core/export.h"
#include "network/mlp_file.h"
#include "platform/fichiers.h"
#include "test_workbench_outils.h"
#include "core/tableau.h"
#include "gui/fenetre_continu.h"
#include "gui/import_tableau.h"
#include "gui/main/extras.h"

namespace fs = std::filesystem;

namespace {
std::string contenu(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A run of the tool: its exit status and what it wrote.
struct execution {
    int statut = -1;
    std::string sortie, erreurs;
};

execution lancer_cli(const std::vector<std::string>& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");  // the window's tests read numbers with '.'
    p.setProcessEnvironment(env);
    QStringList a;
    for (const std::string& s : arguments) a << QString::fromStdString(s);
    p.start(CLI_EXE, a);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// An hourly series: a daily cycle with a slow drift, as a values file.
void ecrire_cycle(const fs::path& p, int n) {
    serie s;
    for (int i = 0; i < n; ++i) s.ajouter(i, 8 + 5 * std::sin(i * 2 * M_PI / 24) + 0.01 * i);
    ecrire_fichier(p.string(), fichier_valeurs(s));
}

const char* nom_algorithme(algorithme a) {
    switch (a) {
        case algorithme::passe_decrite: return "passe";
        case algorithme::rprop: return "rprop";
        case algorithme::levenberg_marquardt: return "lm";
        case algorithme::bayesien: return "br";
    }
    return "";
}

std::string tirets(const std::vector<int>& tailles) {
    std::string t;
    for (int n : tailles) t += (t.empty() ? "" : "-") + std::to_string(n);
    return t;
}

// The entries of the test's catalogue.
constexpr int entree_parabole = 0;  // an expression, with 2 % noise; its settings shown rounded
constexpr int entree_cycle = 1;     // a values file
constexpr int entree_meteo = 2;     // a table: the daily weather, y its maximum temperature

std::string fixture(const char* nom) { return std::string(TEST_SOURCE_DIR) + "/fixtures/tableau/" + nom; }
const char* const reglages_meteo = "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=2:temp_max";
}  // namespace

class CliFenetre : public FenetresTest {
protected:
    // The catalogue lies in the program's folder before the windows start.
    CliFenetre() : dossier(dossier_du_programme.path().toStdString()) {
        ecrire_cycle(dossier / "cycle.prv", 150);
        fs::copy_file(fixture("seattle_weather.csv"), dossier / "meteo.csv");
        const std::string meteo = (dossier / "meteo.csv").string();
        std::ofstream(dossier / "fonctions.ini")
            << "[General]\nnb_fonctions=3\nsel=0\n"
               "[0]\nfichier=0\nexpr=16.72*x^2 - 0.075\nxmin=-0.753\nxmax=0.7481\nnechant=30\nbruit=2.04\n"
               "[1]\nfichier=1\nexpr="
            << (dossier / "cycle.prv").string() << "\nxmin=-0.5\nxmax=0.5\nnechant=30\nbruit=2\n"
            << "[2]\nfichier=1\nexpr=" << meteo << "\nxmin=-0.5\nxmax=0.5\nnechant=30\nbruit=2\ntableau="
            << reglages_meteo << "\ntableau_fichier=" << meteo << "\n";
    }
    void SetUp() override {
        FenetresTest::SetUp();
        auto repondre = [this](const std::string&) -> std::optional<std::string> {
            if (noms.empty()) return std::nullopt;
            std::string n = noms.front();
            noms.pop_front();
            return n;
        };
        ouvrir_ = definir_choix_ouvrir(repondre);
        enregistrer_ = definir_choix_enregistrer(repondre);
    }
    void TearDown() override {
        definir_choix_ouvrir(ouvrir_);
        definir_choix_enregistrer(enregistrer_);
        FenetresTest::TearDown();
    }

    TfmContinu* c() const { return f.fmContinu.get(); }
    std::string catalogue_ini() const { return (dossier / "fonctions.ini").string(); }

    // The user's steps before a network: the entry picked, the seed typed in
    // the continuous training window, the samples generated again.
    void preparer(int entree, unsigned graine) {
        fenetre->gauche.cmbFonction->setCurrentIndex(entree);
        fenetre->cmbFonctionChange();
        c()->montrer();
        c()->edGraine->setText(QString::number(graine));
        c()->btnSemer->click();
        cliquer("btnGenererF");
    }
    // The structure panel: the mode, the sizes, the transfer kinds (none:
    // as the window starts), then "créer et initialiser".
    void creer_reseau(const std::vector<int>& tailles, const std::vector<int>& transferts) {
        const int c = static_cast<int>(tailles.size()) - 1;
        if (tailles[0] != 1) ctl<QRadioButton>("rgMode_1")->click();
        ed("edNNE")->setText(QString::number(tailles[0]));
        ed("edNcachees")->setText(QString::number(c));
        for (int k = 1; k < c; ++k) {
            ed(("edNN" + std::to_string(k)).c_str())->setText(QString::number(tailles[static_cast<std::size_t>(k)]));
            if (!transferts.empty())
                ctl<QComboBox>(("cmbFT" + std::to_string(k)).c_str())->setCurrentIndex(transferts[static_cast<std::size_t>(k - 1)]);
        }
        ed("edNNS")->setText(QString::number(tailles.back()));
        if (!transferts.empty()) ctl<QComboBox>("cmbFTS")->setCurrentIndex(transferts.back());
        creer();
    }
    void horloge(int periode) {
        if (!ctl<QCheckBox>("cbHorl")->isChecked()) ctl<QCheckBox>("cbHorl")->click();
        ed("edPer")->setText(QString::number(periode));
    }
    void charger_reseau(const fs::path& p) {
        noms.push_back(p.string());
        cliquer("btnCharger");
        ASSERT_NE(fenetre->reseau, nullptr);
    }
    // A continuous run to its end, on the division typed ("70/15/15"; none:
    // the algorithm's own), all of its passes unless early stopping ends it.
    void courir(algorithme a, bool echelle, int passes, const char* division = "100/0/0") {
        c()->cmbAlgorithme->setCurrentIndex(static_cast<int>(a));
        c()->cbEchelle->setChecked(echelle);
        c()->edPasses->setText(QString::number(passes));
        if (division) {
            const QStringList parts = QString(division).split('/');
            c()->edApprentissage->setText(parts[0]);
            c()->edValidation->setText(parts[1]);
            c()->edTest->setText(parts[2]);
        }
        c()->btnDemarrer->click();
        for (long long garde = 0; c()->en_cours() && garde < 10000000; ++garde) QCoreApplication::processEvents();
        ASSERT_FALSE(c()->en_cours());
        if (!c()->cbArretPrecoce->isChecked()) {
            ASSERT_EQ(c()->passes_faites(), passes);
        }
    }
    void enregistrer(const fs::path& p) {
        noms.push_back(p.string());
        cliquer("btnEnregistrer");
        ASSERT_TRUE(fs::exists(p));
    }

    fs::path dossier;
    std::deque<std::string> noms;  // the file dialogs' next answers

private:
    choix_fichier ouvrir_, enregistrer_;
};

// ---- the same steps, the same file ---------------------------------------------------

struct cas_octets {
    const char* nom;
    int entree;
    std::vector<int> tailles;      // the structure
    std::vector<int> transferts;   // by computing layer; none: the start-up kinds
    algorithme algo;
    bool echelle = false;
    int passes = 20;
    bool avec_horloge = false;
    bool charge = false;  // the network read from a file instead of created
    // The division typed in the window and given to the tool; none: the
    // algorithm's own on both sides (70/15/15 with early stopping for rprop
    // and lm, 85/0/15 for br).
    const char* division = "100/0/0";
    // The tool's data when not the entry of the catalogue: the entry's table
    // named with its options.
    std::vector<std::string> donnees = {};
};

class CliOctets : public CliFenetre, public ::testing::WithParamInterface<cas_octets> {
protected:
    // A network with a different eta and alpha in each layer, written to a
    // file: once shown in the panel, "memes coeffs" gives every row the
    // output layer's.
    fs::path reseau_de_depart(const cas_octets& k) {
        hasard_initialiser(99);
        reglages_lignes lignes = lignes_de_demarrage();
        lignes[0].type_transfert = ft::sym_sigmoid;
        std::unique_ptr<TANN> r = construire_reseau(plan_du_tableau(k.tailles, lignes, false, 0.1, 1));
        r->eta(1) = 0.2;
        r->alpha(1) = 0.05;
        r->eta(2) = 0.45;
        r->alpha(2) = 0.15;
        const fs::path p = dossier / "depart.mlp";
        ecrire_reseau(*r, p.string());
        return p;
    }

    std::vector<std::string> arguments(const cas_octets& k, int passes, const fs::path& sortie,
                                       const fs::path& depart) const {
        std::vector<std::string> a = {"entrainer"};
        if (k.donnees.empty())
            a.insert(a.end(), {"--donnees", catalogue_ini(), "--entree", std::to_string(k.entree)});
        else
            for (const std::string& m : k.donnees)  // a file of the test's folder by its name
                a.push_back(fs::exists(dossier / m) ? (dossier / m).string() : m);
        if (k.charge) {
            a.insert(a.end(), {"--reseau", depart.string()});
        } else {
            a.insert(a.end(), {"--structure", tirets(k.tailles)});
            if (!k.transferts.empty()) {
                std::string t;
                for (int kind : k.transferts) t += (t.empty() ? "" : ",") + std::string(noms_transfert[kind]);
                a.insert(a.end(), {"--transfert", t});
            }
        }
        a.insert(a.end(), {"--algorithme", nom_algorithme(k.algo), "--passes", std::to_string(passes), "--graine",
                           std::to_string(graine), "--sortie", sortie.string(), "--historique",
                           (dossier / "historique.csv").string(), "--silencieux"});
        if (k.echelle) a.push_back("--echelle");
        if (k.division) a.insert(a.end(), {"--division", k.division});
        if (k.avec_horloge) a.insert(a.end(), {"--horloge", "24"});
        return a;
    }

    static constexpr unsigned graine = 4242;
};

TEST_P(CliOctets, lesMemesEtapesDonnentLeMemeFichier) {
    const cas_octets& k = GetParam();
    const fs::path depart = k.charge ? reseau_de_depart(k) : fs::path();
    preparer(k.entree, graine);
    if (k.charge)
        charger_reseau(depart);
    else
        creer_reseau(k.tailles, k.transferts);
    if (k.avec_horloge) horloge(24);
    courir(k.algo, k.echelle, k.passes, k.division);
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    ASSERT_TRUE(messages.empty()) << messages.front();
    const bool arret = c()->cbArretPrecoce->isChecked();
    const long long faites = c()->passes_faites();
    const std::string etat = c()->lbEtat->text().toStdString();
    if (!arret) {
        EXPECT_EQ(etat, "terminé");
    } else {
        EXPECT_NE(etat.find("meilleure validation à l'époque"), std::string::npos) << etat;
    }
    if (k.algo == algorithme::bayesien) {
        EXPECT_NE(c()->lbRegularisation->text().indexOf(QString::fromUtf8("γ = ")), -1);
    }
    const fs::path fenetre_mlp = dossier / "fenetre.mlp";
    enregistrer(fenetre_mlp);

    const fs::path cli_mlp = dossier / "cli.mlp";
    const execution e = lancer_cli(arguments(k, k.passes, cli_mlp, depart));
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.erreurs, "") << "--silencieux";
    const std::string attendu = contenu(fenetre_mlp);
    ASSERT_GT(attendu.size(), 40u);
    EXPECT_TRUE(contenu(cli_mlp) == attendu) << "the tool's file differs from the window's";

    // Its history is the window's, pass by pass.
    EXPECT_TRUE(contenu(dossier / "historique.csv") ==
                std::string(reinterpret_cast<const char*>(csv_historique(fenetre->historique_des_erreurs).data()),
                            csv_historique(fenetre->historique_des_erreurs).size()));
    EXPECT_EQ(fenetre->historique_des_erreurs.points().size(), static_cast<std::size_t>(faites));

    // One pass fewer is another network: the passes were made. With early
    // stopping the network is that of the best validation epoch: a run
    // stopped before it ends elsewhere.
    const std::vector<long long>& meilleures = fenetre->historique_des_erreurs.meilleures_validations();
    const long long moins_de_passes = arret ? meilleures.back() - 1 : k.passes - 1;
    ASSERT_GE(moins_de_passes, 1);
    const fs::path moins = dossier / "moins.mlp";
    ASSERT_EQ(lancer_cli(arguments(k, static_cast<int>(moins_de_passes), moins, depart)).statut, 0);
    EXPECT_FALSE(contenu(moins) == attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Algorithmes, CliOctets,
    ::testing::Values(
        cas_octets{"regression_passe", entree_parabole, {1, 3, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::passe_decrite, false, 25},
        cas_octets{"regression_rprop", entree_parabole, {1, 4, 1}, {ft::sym_sigmoid, ft::lineaire}, algorithme::rprop,
                   false, 25},
        cas_octets{"regression_rprop_echelle_deux_cachees", entree_parabole, {1, 3, 2, 1},
                   {ft::sigmoid, ft::arctan, ft::lineaire}, algorithme::rprop, true, 20},
        // The start-up structure panel as it stands: 2 "arctan", a "lineaire" output.
        cas_octets{"regression_lm_demarrage", entree_parabole, {1, 2, 1}, {}, algorithme::levenberg_marquardt, false,
                   8},
        cas_octets{"prevision_horloge_passe", entree_cycle, {10, 5, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::passe_decrite, false, 15, true},
        cas_octets{"prevision_horloge_rprop_echelle", entree_cycle, {10, 5, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::rprop, true, 25, true},
        cas_octets{"prevision_horloge_lm", entree_cycle, {6, 3, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::levenberg_marquardt, true, 6, true},
        cas_octets{"prevision_sans_horloge_passe", entree_cycle, {6, 3, 1}, {ft::arctan, ft::lineaire},
                   algorithme::passe_decrite, false, 10},
        // A "stochastic" layer draws as it propagates: the evaluation's
        // computations after each pass draw as the window's do.
        cas_octets{"regression_stochastic_passe", entree_parabole, {1, 3, 1}, {ft::stochastic, ft::lineaire},
                   algorithme::passe_decrite, false, 10},
        // Read from a file: the coefficients the panel shows once it is loaded.
        cas_octets{"regression_charge_passe", entree_parabole, {1, 3, 1}, {}, algorithme::passe_decrite, false, 12,
                   false, true},
        cas_octets{"regression_charge_rprop_echelle", entree_parabole, {1, 3, 1}, {}, algorithme::rprop, true, 12,
                   false, true},
        // A table: the catalogue's entry, then the table itself named with
        // the column the entry reads.
        cas_octets{"tableau_entree_regression_rprop", entree_meteo, {1, 4, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::rprop, true, 10},
        cas_octets{"tableau_fichier_prevision_horloge_rprop", entree_meteo, {8, 4, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::rprop, true, 10, true, false, "100/0/0", {"--donnees", "meteo.csv", "--colonne-y", "temp_max"}},
        cas_octets{"tableau_fichier_prevision_passe", entree_meteo, {6, 3, 1}, {ft::arctan, ft::lineaire},
                   algorithme::passe_decrite, false, 6, false, false, "100/0/0",
                   {"--donnees", "meteo.csv", "--colonne-x", "1", "--colonne-y", "3", "--separateur", "virgule"}},
        // The algorithms' own divisions: drawn in regression from the seed,
        // blocks in time order in forecasting; early stopping with the
        // best epoch's weights given back; the regularized run on 85/0/15.
        cas_octets{"regression_rprop_division", entree_parabole, {1, 4, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::rprop, false, 60, false, false, nullptr},
        cas_octets{"prevision_horloge_lm_division", entree_cycle, {6, 3, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::levenberg_marquardt, true, 40, true, false, nullptr},
        cas_octets{"regression_br_division", entree_parabole, {1, 4, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::bayesien, true, 30, false, false, nullptr},
        cas_octets{"prevision_passe_division", entree_cycle, {6, 3, 1}, {ft::arctan, ft::lineaire},
                   algorithme::passe_decrite, false, 15, false, false, "60/20/20"},
        cas_octets{"regression_passe_division", entree_parabole, {1, 3, 1}, {ft::sym_sigmoid, ft::lineaire},
                   algorithme::passe_decrite, false, 15, false, false, "60/25/15"}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- evaluer and prevoir ----------------------------------------------------------------

// A network of these sizes drawn with its own seed, written to a file.
fs::path reseau_ecrit(const fs::path& p, const std::vector<int>& tailles, unsigned graine) {
    hasard_initialiser(graine);
    reglages_lignes lignes = lignes_de_demarrage();
    lignes[0].type_transfert = ft::sym_sigmoid;
    ecrire_reseau(*construire_reseau(plan_du_tableau(tailles, lignes, false, 0.1, 1)), p.string());
    return p;
}

// In regression, "evaluer" prints what the statistics show after "evaluer
// série" on the same samples: each entry regenerated with the same seed.
TEST_F(CliFenetre, evaluerDonneLesStatistiquesDeLaFenetre) {
    const fs::path mlp = reseau_ecrit(dossier / "r.mlp", {1, 3, 1}, 11);
    for (unsigned graine : {3u, 8u}) {
        SCOPED_TRACE(graine);
        preparer(entree_parabole, graine);
        charger_reseau(mlp);
        cliquer("btnEvaluer");
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        const std::string attendu =
            "erreur moy : " + label("lbErreurMoy") + "\nerreur max : " + label("lbErreurMax") + "\n";
        ASSERT_NE(label("lbErreurMoy"), "-1");
        const execution e = lancer_cli({"evaluer", "--reseau", mlp.string(), "--donnees", catalogue_ini(), "--entree",
                                        std::to_string(entree_parabole), "--graine", std::to_string(graine)});
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        EXPECT_EQ(e.sortie, attendu);
    }
}

// In forecasting, where the window shows -1, "evaluer" prints the error of one
// step ahead that the history recorded after the last pass.
TEST_F(CliFenetre, evaluerEnPrevisionDonneLeDernierPointDeLHistorique) {
    preparer(entree_cycle, 5);
    creer_reseau({10, 4, 1}, {ft::sym_sigmoid, ft::lineaire});
    horloge(24);
    courir(algorithme::rprop, true, 12);
    const fs::path mlp = dossier / "prevision.mlp";
    enregistrer(mlp);
    const point_historique dernier = fenetre->historique_des_erreurs.points().back();
    EXPECT_EQ(label("lbErreurMoy"), "-1");
    const execution e = lancer_cli({"evaluer", "--reseau", mlp.string(), "--donnees", catalogue_ini(), "--entree",
                                    std::to_string(entree_cycle), "--horloge", "24"});
    ASSERT_EQ(e.statut, 0) << e.erreurs;
    EXPECT_EQ(e.sortie, "erreur moy : " + formater("0.000000000", dernier.moyenne) +
                            "\nerreur max : " + formater("0.000000000", dernier.maximum) + "\n");
}

// "prevoir" writes the file of "Exporter les données…" after a forecasting
// evaluation with the same horizon and clock.
TEST_F(CliFenetre, prevoirEcritLExportDesDonneesDeLaFenetre) {
    const fs::path mlp = reseau_ecrit(dossier / "p.mlp", {8, 4, 1}, 21);
    for (const bool avec_horloge : {true, false}) {
        SCOPED_TRACE(avec_horloge);
        preparer(entree_cycle, 1);
        charger_reseau(mlp);
        if (avec_horloge) horloge(12);
        ed("edEtenduePrev")->setText("5");
        cliquer("btnEvaluer");
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        // A file of its own for each case: replacing one would ask first.
        const fs::path csv = dossier / (avec_horloge ? "fenetre_horloge.csv" : "fenetre.csv");
        noms.push_back(csv.string());
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(texte_exporter_donnees)) a->trigger();
        ASSERT_TRUE(fs::exists(csv));
        std::vector<std::string> a = {"prevoir", "--reseau", mlp.string(), "--donnees", catalogue_ini(),
                                      "--entree", std::to_string(entree_cycle), "--horizon", "5"};
        if (avec_horloge) a.insert(a.end(), {"--horloge", "12"});
        const execution e = lancer_cli(a);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        const std::string attendu = contenu(csv);
        EXPECT_NE(attendu.find("\r\nprevision,"), std::string::npos);
        EXPECT_TRUE(e.sortie == attendu) << "the tool's CSV differs from the window's";
        if (avec_horloge) ctl<QCheckBox>("cbHorl")->click();
    }
}

// ---- tables: the import window's settings and reading ----------------------------------------

// The import window set as the options say, control by control in its
// order; what the options do not give, left as it detects it.
void regler(TfmImportTableau& w, const options_tableau& o) {
    auto element = [](QComboBox* liste, const std::string& nom) {
        const int k = liste->findText(QString::fromStdString(nom));
        EXPECT_GE(k, 0) << nom;
        return k;
    };
    if (o.separateur) w.cmbSeparateur->setCurrentIndex(static_cast<int>(*o.separateur));
    if (o.decimale) w.cmbDecimale->setCurrentIndex(static_cast<int>(*o.decimale));
    if (o.entete) w.cbEntete->setChecked(*o.entete);
    if (o.x) w.cmbX->setCurrentIndex(o.x->ligne ? 0 : o.x->nom.empty() ? o.x->numero : element(w.cmbX, o.x->nom));
    if (o.y) w.cmbY->setCurrentIndex(o.y->nom.empty() ? o.y->numero - 1 : element(w.cmbY, o.y->nom));
}

// The samples of prevoir's CSV (its "echantillon" rows).
std::vector<std::pair<double, double>> echantillons_du_csv(const std::string& csv) {
    std::vector<std::pair<double, double>> p;
    std::istringstream in(csv);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("echantillon,", 0) != 0) continue;
        const std::size_t a = l.find(','), b = l.find(',', a + 1), c = l.find(',', b + 1);
        p.emplace_back(texte_vers_reel(l.substr(a + 1, b - a - 1), '.').value(),
                       texte_vers_reel(l.substr(b + 1, c - b - 1), '.').value());
    }
    return p;
}

struct cas_import {
    const char* nom;
    std::string fichier;
    std::vector<std::string> options;
};

// The window set as the options say and the tool given them read a table
// alike: the same settings, the same samples, and the tool's notes on what
// x counts and on the rows left out are the texts the window shows before
// "ok".
TEST_F(CliFenetre, unTableauSeLitCommeLaFenetreDImportLeLit) {
    auto poser = [this](const char* nom, const std::string& texte) {
        std::ofstream(dossier / nom, std::ios::binary) << texte;
        return (dossier / nom).string();
    };
    std::string trous = "x,y\n";
    for (int i = 0; i < 40; ++i) trous += std::to_string(i) + "," + (i % 3 == 0 ? "NA" : std::to_string(i * i)) + "\n";
    const std::string meteo = (dossier / "meteo.csv").string();
    const std::vector<cas_import> cas = {
        {"météo, tout détecté", meteo, {}},
        {"météo, y nommé", meteo, {"--colonne-y", "temp_max"}},
        {"météo, x une colonne de nombres, y par son numéro", meteo, {"--colonne-x", "temp_min", "--colonne-y", "5"}},
        {"météo, x le numéro de ligne", meteo, {"--colonne-x", "ligne", "--colonne-y", "wind"}},
        {"météo, x des dates par son numéro", meteo, {"--colonne-x", "1", "--colonne-y", "precipitation"}},
        {"météo sans en-tête", meteo, {"--sans-entete"}},
        {"heures", fixture("seattle_temperature_horaire.csv"), {}},
        {"mois", fixture("co2_mauna_loa.csv"), {}},
        {"point-virgule et virgule décimale", poser("mesures.txt", "jour;masse\n2012-03-01;1,5\n2012-03-02;NA\n2012-03-04;3,25\n"),
         {"--separateur", "point-virgule", "--decimale", "virgule"}},
        {"espaces, y la troisième", poser("colonnes.dat", "  1   2.5   7\n  2   3.5   8\n  3   -1   9\n"),
         {"--colonne-y", "3"}},
        {"espaces, en-tête imposé", (dossier / "colonnes.dat").string(), {"--entete"}},
        {"décimale imposée", poser("virgules.csv", "t;a;b\n1;2,5;3\n2;3,5;4\n"), {"--decimale", "point", "--colonne-y", "b"}},
        {"lignes ignorées au-delà des dix citées", poser("trous.csv", trous), {}},
        {"l'export des données", poser("export.csv", "serie,x,y,h\r\nechantillon,0.5,1.25,\r\nechantillon,1,2,\r\ncourbe,0,7,\r\n"), {}},
    };
    const fs::path mlp = reseau_ecrit(dossier / "p2.mlp", {2, 3, 1}, 5);
    for (const cas_import& k : cas) {
        SCOPED_TRACE(k.nom);
        TfmImportTableau w;
        w.ouvrir(k.fichier);
        std::vector<std::string> a = {"prevoir", "--reseau", mlp.string(), "--donnees", k.fichier, "--horizon", "1"};
        a.insert(a.end(), k.options.begin(), k.options.end());
        const demande d = lire_demande(a);
        regler(w, d.tableau);
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        const std::vector<std::uint8_t> octets = lire_octets_tableau(k.fichier);
        const reglages_tableau r = reglages_demandes(octets, k.fichier, d.tableau);
        EXPECT_EQ(reglages_en_texte(w.reglages()), reglages_en_texte(r));
        EXPECT_TRUE(w.reglages() == r);
        ASSERT_TRUE(w.lecture());
        EXPECT_TRUE(w.btnOk->isEnabled());

        const execution e = lancer_cli(a);
        ASSERT_EQ(e.statut, 0) << e.erreurs;
        std::vector<std::string> notes;
        std::istringstream in(e.erreurs);
        for (std::string l; std::getline(in, l);) notes.push_back(l);
        ASSERT_EQ(notes.size(), 3u) << e.erreurs;
        EXPECT_EQ(notes[1], "workbench-cli : " + w.lbUnite->text().toStdString());
        EXPECT_EQ(notes[2], "workbench-cli : " + w.lbIgnorees->text().toStdString());
        serie s;
        lire_tableau(octets, w.reglages(), s);
        std::vector<std::pair<double, double>> attendus;
        for (int i = 0; i < s.nombre(); ++i) attendus.emplace_back(s.x(i), s.y(i));
        EXPECT_EQ(echantillons_du_csv(e.sortie), attendus);
        EXPECT_EQ(attendus.size(), w.lecture()->echantillons);
    }
}

// ---- what the tool takes from the window ---------------------------------------------------

// The coefficient edits once a network is loaded, with "memes coeffs" and
// without: what core's model of them gives.
TEST_F(CliFenetre, lesCoefficientsApresUnChargementSontCeuxDeLaFenetre) {
    hasard_initialiser(3);
    std::unique_ptr<TANN> r = construire_reseau(plan_du_tableau({1, 2, 3, 2, 1}, lignes_de_demarrage(), false, 0.1, 1));
    const double etas[] = {0, 0.123456789012345678, 0.7, 0.25, 0.05}, alphas[] = {0, 0.3, 1.0 / 3, 0.01, 0.9};
    for (int L = 1; L <= 4; ++L) {
        r->eta(L) = etas[L];
        r->alpha(L) = alphas[L];
    }
    const fs::path p = dossier / "coefficients.mlp";
    ecrire_reseau(*r, p.string());
    const char* const noms_eta[] = {"edEta1", "edEta2", "edEta3", "edEtaS"};
    const char* const noms_alpha[] = {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"};
    for (const bool lies : {true, false}) {
        SCOPED_TRACE(lies);
        if (ctl<QCheckBox>("cbLies")->isChecked() != lies) ctl<QCheckBox>("cbLies")->click();
        for (const char* n : noms_eta) ed(n)->setText("0.3");
        for (const char* n : noms_alpha) ed(n)->setText("0.1");
        charger_reseau(p);
        const coefficients_panneau attendu = coefficients_apres_chargement(*fenetre->reseau, coefficients_de_demarrage(), lies);
        for (std::size_t ligne = 0; ligne < 4; ++ligne) {
            EXPECT_EQ(lire_reel(texte(noms_eta[ligne])), attendu[ligne].eta) << noms_eta[ligne];
            EXPECT_EQ(lire_reel(texte(noms_alpha[ligne])), attendu[ligne].alpha) << noms_alpha[ligne];
        }
        // Shown with 15 digits and read back.
        EXPECT_EQ(attendu[0].eta, lies ? 0.05 : 0.123456789012346);
    }
}

// The folders the tool reads from the environment are those Qt gives the
// window, whatever the variables say.
TEST(CliDossiers, lesDossiersDeLEnvironnementSontCeuxDeQt) {
    application_de_test();
    struct cas {
        const char *config, *donnees, *dirs;
    };
    struct variable {
        const char* nom;
        std::optional<std::string> avant;
    };
    std::vector<variable> variables;
    for (const char* nom : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        variables.push_back({nom, std::getenv(nom) ? std::optional<std::string>(std::getenv(nom)) : std::nullopt});
    for (const cas& k : {cas{nullptr, nullptr, nullptr}, cas{"/tmp/cfg", "/tmp/data", "/a:/b/:relatif:/a"},
                         cas{"", "", ""}, cas{"/x/", nullptr, "/usr/share"}}) {
        SCOPED_TRACE(std::string(k.config ? k.config : "-") + " " + (k.dirs ? k.dirs : "-"));
        auto poser = [](const char* nom, const char* v) { v ? ::setenv(nom, v, 1) : ::unsetenv(nom); };
        poser("XDG_CONFIG_HOME", k.config);
        poser("XDG_DATA_HOME", k.donnees);
        poser("XDG_DATA_DIRS", k.dirs);
        const std::string nom = QCoreApplication::applicationName().toStdString();
        EXPECT_EQ(fs::path(dossier_configuration(nom)).lexically_normal(),
                  fs::path(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString()).lexically_normal());
        std::vector<fs::path> qt, nous;
        for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            qt.push_back(fs::path(d.toStdString() + "/" + nom).lexically_normal());
        for (const std::string& d : dossiers_donnees_systeme(nom)) nous.push_back(fs::path(d).lexically_normal());
        EXPECT_EQ(nous, qt);
    }
    for (const variable& v : variables) v.avant ? ::setenv(v.nom, v.avant->c_str(), 1) : ::unsetenv(v.nom);
}
