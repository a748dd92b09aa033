// Undo and redo through the main window: Ctrl+Z gives back the network (bit
// for bit), the pass counter and the structure panel as they were before
// each kind of change, Ctrl+Shift+Z the change; the first creation undone
// gives the window of the start back; a change that fails before changing
// anything leaves no step, one that fails half-way keeps it; 50 steps at
// most, the memory budget forgetting the oldest first, a new change
// forgetting what could be redone, and nothing to undo doing nothing.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/qt/graphique.h"
#include "test_workbench_outils.h"
#include "core/entrainement.h"
#include "gui/spy.h"
#include "gui/user.h"

namespace fs = std::filesystem;

namespace {
void bits(std::vector<std::uint64_t>& v, double x) { v.push_back(std::bit_cast<std::uint64_t>(x)); }
template <class Tableau>
void bits_de(std::vector<std::uint64_t>& v, const Tableau& t) {
    v.push_back(t.size());
    for (double x : t) bits(v, x);
}

// Everything the network keeps from one change to the next, bit for bit:
// its shape, each layer's settings, every weight, threshold, connection
// weight, accumulated and previous change, and the last deltas. (The
// potentials and outputs are what the last evaluation left.)
std::vector<std::uint64_t> bits_du_reseau(const TANN& r) {
    std::vector<std::uint64_t> v{static_cast<std::uint64_t>(r.nb_couches), static_cast<std::uint64_t>(r.nb_entrees)};
    for (int L = 1; L <= r.nb_couches; ++L) {
        const couche& c = r.couches[L];
        v.insert(v.end(), {static_cast<std::uint64_t>(c.nb_neurones), static_cast<std::uint64_t>(c.type_transfert),
                           c.seuil_actif, c.connection});
        for (double x : {c.param_transfert, c.eta, c.alpha}) bits(v, x);
        for (const neurone& n : c.neurones) {
            bits_de(v, n.poids);
            bits_de(v, n.poids_connection);
            bits_de(v, n.var_poids);
            bits_de(v, n.var_connection);
            bits_de(v, n.prec_poids);
            bits_de(v, n.prec_connection);
            for (double x : {n.seuil, n.var_seuil, n.prec_seuil, n.delta}) bits(v, x);
        }
    }
    return v;
}

// What undo gives back: the network, the counter, the structure panel with
// its controls' enabled states, and the groups that need a network.
struct etat_fenetre {
    bool avec_reseau = false;
    std::vector<std::uint64_t> reseau;
    std::string compteur;
    std::map<std::string, std::string> panneau;
    bool operator==(const etat_fenetre&) const = default;
};

// What the evaluation shows: the curve, the statistics, the inspector's grid.
struct evaluation_montree {
    std::vector<double> courbe;
    std::string moyenne, maximum;
    std::vector<std::string> grille;
    bool operator==(const evaluation_montree&) const = default;
};

}  // namespace

class Annulation : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        dossier = fs::temp_directory_path() / ("annulation_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        ouvrir_ = definir_choix_ouvrir([this](const std::string&) {
            if (reponses.empty()) return std::optional<std::string>();
            auto r = reponses.front();
            reponses.erase(reponses.begin());
            return r;
        });
        charger_echantillons(parabole(30));
        // The shortcuts belong to the main window: it must be the active one.
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    }
    void TearDown() override {
        definir_choix_ouvrir(ouvrir_);
        FenetresTest::TearDown();
        fs::remove_all(dossier);
    }

    void charger_echantillons(const std::vector<echantillon>& e) {
        fenetre->serie.vider();
        for (const echantillon& s : e) fenetre->serie.ajouter(s.x, s.y);
        fenetre->catalogue.nombre = 1;
        fenetre->catalogue.selection = 0;
        fenetre->catalogue.fonctions[0].amplitude = 9;
    }

    void ctrl_z() const { QTest::keyClick(fenetre, Qt::Key_Z, Qt::ControlModifier); }
    void ctrl_maj_z() const { QTest::keyClick(fenetre, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    etat_fenetre etat() const {
        etat_fenetre e;
        e.avec_reseau = fenetre->reseau != nullptr;
        if (fenetre->reseau) e.reseau = bits_du_reseau(*fenetre->reseau);
        e.compteur = label("lbNApprent");
        QWidget* panneau = ctl("gbStructure");
        auto active = [](const QWidget* w) { return std::string(w->isEnabled() ? "" : " (grisé)"); };
        for (QLineEdit* w : panneau->findChildren<QLineEdit*>())
            e.panneau[w->objectName().toStdString()] = w->text().toStdString() + active(w);
        for (QComboBox* w : panneau->findChildren<QComboBox*>())
            e.panneau[w->objectName().toStdString()] = std::to_string(w->currentIndex()) + active(w);
        for (QCheckBox* w : panneau->findChildren<QCheckBox*>())
            e.panneau[w->objectName().toStdString()] = (w->isChecked() ? "oui" : "non") + active(w);
        e.panneau["mode"] = std::to_string(fenetre->mode());
        for (const char* g : {"gbEval", "gbApprentissage", "btnEnregistrer"})
            e.panneau[g] = ctl(g)->isEnabled() ? "actif" : "grisé";
        return e;
    }
    // Compared field by field, so that a failure says which part differs.
    void verifier(const etat_fenetre& obtenu, const etat_fenetre& attendu) const {
        EXPECT_EQ(obtenu.avec_reseau, attendu.avec_reseau);
        EXPECT_TRUE(obtenu.reseau == attendu.reseau) << "le réseau diffère";
        EXPECT_EQ(obtenu.compteur, attendu.compteur);
        EXPECT_EQ(obtenu.panneau, attendu.panneau);
    }
    evaluation_montree evaluation() const {
        evaluation_montree e;
        for (int i = 0; i < fenetre->Series2->nombre(); ++i) e.courbe.push_back(fenetre->Series2->y(i));
        e.moyenne = label("lbErreurMoy");
        e.maximum = label("lbErreurMax");
        const grille& g = f.fmSpy->grille_courante();
        for (int l = 0; l < g.nb_lignes(); ++l)
            for (int c = 0; c < g.nb_colonnes(); ++c) e.grille.push_back(g.cellule(c, l));
        return e;
    }

    void cocher(const char* nom, bool oui) const {
        auto* c = ctl<QCheckBox>(nom);
        if (c->isChecked() != oui) c->click();
    }
    // A network trained twice, as the cases start from.
    void preparer() {
        creer();
        cliquer("btnApprendre");
        cliquer("btnApprendre");
        ASSERT_EQ(label("lbNApprent"), "2");
        ASSERT_TRUE(erreurs.empty());
    }
    // A forecasting network of 10 inputs with the connection, in a file.
    fs::path fichier_de_prevision() {
        TANN r(2, {10, 3, 1}, true);
        r.definir_transfert(0, 5, 0.5);
        r.initialiser_couche(0, true, 1, 0.1);
        r.definir_transfert(1, 10, 1);
        r.initialiser_couche(1, false, 1, 0.1);
        r.eta(1) = 0.25;
        r.alpha(2) = 0.5;
        const fs::path p = dossier / "prevision.mlp";
        ecrire_reseau(r, p.string());
        return p;
    }
    TfmUser& manuel() const { return *f.fmUser; }

    fs::path dossier;
    std::vector<std::optional<std::string>> reponses;

private:
    choix_fichier ouvrir_;
};

// ---- each kind of change --------------------------------------------------------

struct sorte_de_changement {
    const char* nom;
    std::function<void(Annulation&)> preparer;  // after the common start, before the state is taken
    std::function<void(Annulation&)> changer;
};

void PrintTo(const sorte_de_changement& s, std::ostream* os) { *os << s.nom; }

class ChaqueChangement : public Annulation, public ::testing::WithParamInterface<sorte_de_changement> {
public:
    using Annulation::cliquer;
    using Annulation::cocher;
    using Annulation::taper;
    using Annulation::creer;
    using Annulation::fichier_de_prevision;
    using Annulation::manuel;
    using Annulation::reponses;
    TfmMain* main() const { return fenetre; }
};

const sorte_de_changement sortes[] = {
    {"passe_avec_coefficients_adaptes",
     [](Annulation& t) {
         auto& c = static_cast<ChaqueChangement&>(t);
         c.cocher("cbInertie", true);
         c.cocher("cbInertieAuto", true);
     },
     [](Annulation& t) { static_cast<ChaqueChangement&>(t).cliquer("btnApprendre"); }},
    {"un_exemple_stochastique",
     [](Annulation& t) {
         auto& c = static_cast<ChaqueChangement&>(t);
         c.cocher("cbStochastic", true);
         c.taper("edIndex", "7");
     },
     [](Annulation& t) { static_cast<ChaqueChangement&>(t).cliquer("btnApprIndex"); }},
    {"bruit", [](Annulation& t) { static_cast<ChaqueChangement&>(t).taper("edBruitP", "20"); },
     [](Annulation& t) { static_cast<ChaqueChangement&>(t).cliquer("btnBruit"); }},
    {"modification_manuelle",
     [](Annulation& t) {
         TfmUser& u = static_cast<ChaqueChangement&>(t).manuel();
         u.btnCalculer->click();
         u.parametres[0].ed->setText("0.5");
         u.parametres[6].ed->setText("-1.25");
     },
     [](Annulation& t) { static_cast<ChaqueChangement&>(t).manuel().btnModifier->click(); }},
    {"creation_d_une_autre_structure",
     [](Annulation& t) {
         auto& c = static_cast<ChaqueChangement&>(t);
         c.taper("edNcachees", "3");
         c.taper("edNN1", "4");
         c.taper("edNN2", "3");
         c.main()->structure.cachees[1].cmbFT->setCurrentIndex(5);
         c.cocher("cbSS", false);
         c.cocher("cbConnectionES", true);
         c.cocher("cbInertieAuto", true);
         c.taper("edEta1", "0.7");
     },
     [](Annulation& t) { static_cast<ChaqueChangement&>(t).creer(); }},
    {"chargement_d_un_reseau_de_prevision",
     [](Annulation& t) {
         auto& c = static_cast<ChaqueChangement&>(t);
         c.reponses.push_back(c.fichier_de_prevision().string());
     },
     [](Annulation& t) { static_cast<ChaqueChangement&>(t).cliquer("btnCharger"); }},
    // What the continuous training window does: one step for the run, then
    // as many passes as it runs.
    {"course_continue", [](Annulation&) {},
     [](Annulation& t) {
         TfmMain& m = *static_cast<ChaqueChangement&>(t).main();
         m.avant_changement_reseau();
         reglages_apprentissage r;
         r.stochastic = true;
         for (int i = 0; i < 5; ++i) passe(*m.reseau, m.serie, r);
         m.gauche.lbNApprent->setText("7");
         m.btnEvaluerClick();
     }},
};

TEST_P(ChaqueChangement, ctrlZRendLEtatDAvantEtCtrlMajZLeChangement) {
    preparer();
    GetParam().preparer(*this);
    ASSERT_TRUE(erreurs.empty());
    const etat_fenetre avant = etat();
    const evaluation_montree evaluation_avant = evaluation();
    const std::size_t pas = fenetre->historique.nb_annulations();

    GetParam().changer(*this);
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    ASSERT_TRUE(messages.empty()) << messages.front();
    const etat_fenetre apres = etat();
    ASSERT_FALSE(apres == avant);
    EXPECT_EQ(fenetre->historique.nb_annulations(), pas + 1);

    ctrl_z();
    verifier(etat(), avant);
    // Evaluated again: the same curve, statistics and grid as before.
    EXPECT_EQ(evaluation(), evaluation_avant);
    EXPECT_TRUE(fenetre->actRetablir->isEnabled());

    ctrl_maj_z();
    verifier(etat(), apres);
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());

    // And back once more: the step redone can be undone again.
    ctrl_z();
    verifier(etat(), avant);
    EXPECT_TRUE(erreurs.empty());
}

INSTANTIATE_TEST_SUITE_P(Sortes, ChaqueChangement, ::testing::ValuesIn(sortes),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- particular states ----------------------------------------------------------

TEST_F(Annulation, annulerLaPremiereCreationRendLaFenetreDuDemarrage) {
    const etat_fenetre demarrage = etat();
    const evaluation_montree evaluation_demarrage = evaluation();
    creer();
    const etat_fenetre cree = etat();
    cliquer("btnApprendre");
    ctrl_z();
    verifier(etat(), cree);
    ctrl_z();
    verifier(etat(), demarrage);
    EXPECT_EQ(fenetre->reseau, nullptr);
    EXPECT_EQ(evaluation(), evaluation_demarrage);
    EXPECT_EQ(fenetre->Series2->nombre(), 0);
    EXPECT_EQ(label("lbErreurMoy"), "-1");
    EXPECT_FALSE(fenetre->actAnnuler->isEnabled());

    ctrl_maj_z();
    verifier(etat(), cree);
    EXPECT_GT(fenetre->Series2->nombre(), 0);  // evaluated
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Annulation, chaqueCoefficientRevientAvecSonTexteMemeQuandMemesCoeffsEstCoche) {
    creer();
    taper("edNcachees", "4");  // every row can be typed in, the momentum too
    cocher("cbInertie", true);
    cocher("cbLies", false);
    taper("edEta1", "0.5");
    taper("edEta2", "0.7");
    taper("edEtaS", "0.2");
    taper("edAlpha3", "0.9");
    cocher("cbLies", true);  // copies nothing until the next change
    cocher("cbInertieAuto", true);
    const etat_fenetre avant = etat();
    cliquer("btnApprendre");  // writes the adapted coefficients, copied to every row
    ASSERT_EQ(texte("edEta2"), texte("edEtaS"));
    ctrl_z();
    verifier(etat(), avant);
    EXPECT_EQ(texte("edEta1"), "0.5");
    EXPECT_EQ(texte("edEta2"), "0.7");
    EXPECT_EQ(texte("edAlpha3"), "0.9");
    EXPECT_TRUE(ctl<QCheckBox>("cbLies")->isChecked());
}

TEST_F(Annulation, unChangementQuiEchoueAvantDeRienChangerNeLaissePasDePas) {
    preparer();
    ctrl_z();  // one step to redo, which a failed change must not forget either
    const etat_fenetre avant = etat();
    const std::size_t annulations = fenetre->historique.nb_annulations();
    struct cas {
        const char* nom;
        std::function<void()> essayer;
        bool erreur, message;
    };
    const cas tous[] = {
        {"creation_taille_illisible", [&] { taper("edNN1", "x"); cliquer("btnCreer"); }, true, false},
        {"creation_refusee", [&] { taper("edNN1", "0"); cliquer("btnCreer"); }, false, true},
        {"creation_bornes_nulles",
         [&] {
             taper("edNN1", "2");
             taper("edInitM", "0");
             cliquer("btnCreer");
         },
         true, false},
        {"chargement_annule", [&] { cliquer("btnCharger"); }, false, false},
        {"chargement_mauvais_fichier",
         [&] {
             std::ofstream(dossier / "court.mlp", std::ios::binary) << "%qelm";
             reponses.push_back((dossier / "court.mlp").string());
             cliquer("btnCharger");
         },
         false, true},
        {"modification_manuelle_illisible",
         [&] {
             manuel().btnCalculer->click();
             manuel().parametres[3].ed->setText("abc");
             manuel().btnModifier->click();
         },
         true, false},
    };
    for (const cas& c : tous) {
        SCOPED_TRACE(c.nom);
        erreurs.clear();
        messages.clear();
        const std::vector<std::uint64_t> reseau = bits_du_reseau(*fenetre->reseau);
        c.essayer();
        EXPECT_EQ(!erreurs.empty(), c.erreur);
        EXPECT_EQ(!messages.empty(), c.message);
        EXPECT_TRUE(bits_du_reseau(*fenetre->reseau) == reseau);
        EXPECT_EQ(fenetre->historique.nb_annulations(), annulations);
        EXPECT_EQ(fenetre->historique.nb_retablissements(), 1u);
    }
    taper("edNN1", "2");
    taper("edInitM", "1");
    ctrl_maj_z();
    EXPECT_EQ(label("lbNApprent"), "2");
    ctrl_z();
    EXPECT_TRUE(bits_du_reseau(*fenetre->reseau) == avant.reseau);
}

TEST_F(Annulation, unChangementQuiEchoueEnCoursGardeSonPas) {
    preparer();
    const etat_fenetre avant = etat();
    // The coefficients go into the network (alpha 0.1 from the edits) before
    // the index fails to read a sample.
    taper("edIndex", "99");
    cliquer("btnApprIndex");
    ASSERT_EQ(erreurs.size(), 1u);
    ASSERT_FALSE(bits_du_reseau(*fenetre->reseau) == avant.reseau);
    ctrl_z();
    verifier(etat(), avant);
}

TEST_F(Annulation, cinquantePasAuPlusLePlusAncienOublieDAbord) {
    creer();
    for (int i = 0; i < 55; ++i) cliquer("btnApprendre");
    ASSERT_EQ(label("lbNApprent"), "55");
    EXPECT_EQ(fenetre->historique.nb_annulations(), 50u);
    for (int i = 0; i < 50; ++i) ctrl_z();
    EXPECT_EQ(label("lbNApprent"), "5");
    const etat_fenetre au_bout = etat();
    ctrl_z();  // nothing older is kept
    verifier(etat(), au_bout);
    for (int i = 0; i < 50; ++i) ctrl_maj_z();
    EXPECT_EQ(label("lbNApprent"), "55");
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Annulation, leBudgetOublieLesPasLesPlusAnciensDAbord) {
    creer();
    instantane un_pas{std::make_unique<TANN>(*fenetre->reseau), "0", {}};
    // Room for three steps of this network and their texts, not four.
    fenetre->historique = historique_annulation(3.5 * octets_de(un_pas));
    for (int i = 0; i < 5; ++i) cliquer("btnApprendre");
    EXPECT_EQ(fenetre->historique.nb_annulations(), 3u);
    EXPECT_LE(fenetre->historique.octets(), fenetre->historique.budget());
    for (int i = 0; i < 4; ++i) ctrl_z();
    EXPECT_EQ(label("lbNApprent"), "2");
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Annulation, unReseauTropGrandPourLHistoriqueNeSAnnulePas) {
    creer();
    cliquer("btnApprendre");
    instantane un_pas{std::make_unique<TANN>(*fenetre->reseau), "0", {}};
    fenetre->historique = historique_annulation(octets_de(un_pas) / 2);
    cliquer("btnApprendre");
    EXPECT_FALSE(fenetre->historique.peut_annuler());
    EXPECT_FALSE(fenetre->actAnnuler->isEnabled());
    const etat_fenetre apres = etat();
    ctrl_z();
    verifier(etat(), apres);
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Annulation, unNouveauChangementOublieCeQuiPouvaitEtreRetabli) {
    preparer();
    ctrl_z();
    ASSERT_TRUE(fenetre->actRetablir->isEnabled());
    cliquer("btnBruit");
    EXPECT_FALSE(fenetre->historique.peut_retablir());
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());
    const etat_fenetre apres = etat();
    ctrl_maj_z();
    verifier(etat(), apres);
    fenetre->retablir();
    verifier(etat(), apres);
}

TEST_F(Annulation, sansRienAAnnulerNiARetablirRienNeChange) {
    const etat_fenetre demarrage = etat();
    EXPECT_FALSE(fenetre->actAnnuler->isEnabled());
    EXPECT_FALSE(fenetre->actRetablir->isEnabled());
    ctrl_z();
    ctrl_maj_z();
    fenetre->annuler();
    fenetre->retablir();
    verifier(etat(), demarrage);
    creer();
    const etat_fenetre cree = etat();
    ctrl_maj_z();
    fenetre->retablir();
    verifier(etat(), cree);
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(messages.empty());
}

// The shortcuts work wherever the focus is in the window, a button that was
// just clicked included; in an edit, Ctrl+Z undoes the typing, as in every
// edit.
TEST_F(Annulation, leRaccourciDepuisUnBoutonEtLaFrappeDansUneZoneDeSaisie) {
    creer();
    QWidget* bouton = ctl("btnApprendre");
    cliquer("btnApprendre");
    bouton->setFocus();
    QTest::keyClick(bouton, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(label("lbNApprent"), "0");
    QTest::keyClick(bouton, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(label("lbNApprent"), "1");

    QLineEdit* e = ed("edBruitP");
    e->setFocus();
    taper("edBruitP", "25");
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(texte("edBruitP"), "25");
    EXPECT_EQ(label("lbNApprent"), "1");
    EXPECT_TRUE(fenetre->historique.peut_annuler());
}
