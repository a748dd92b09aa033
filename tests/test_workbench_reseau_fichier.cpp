// "enregistrer ..." and "charger ..." from the main window: the name saved
// under, a network read back with the same outputs and the structure panel
// and mode set from it through the controls' own handlers, the files that are
// refused without changing anything, a cut file that loads with a message,
// and a save that fails and says so, leaving the former file.
#include <sys/resource.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "network/mlp_file.h"
#include "network/multilayer_network.h"
#include "platform/memoire.h"
#include "test_workbench_outils.h"

namespace fs = std::filesystem;

namespace {
// The column order is fixed by verifier_ligne, which reads a row by index: neuron count, transfer
// type, its parameter, threshold box, eta, alpha. Row 3 belongs to the output layer however many
// hidden layers there are, so a network with one hidden layer uses rows 0 and 3.
const char* const lignes[4][6] = {{"edNN1", "cmbFT1", "edPFT1", "cbS1", "edEta1", "edAlpha1"},
                                  {"edNN2", "cmbFT2", "edPFT2", "cbS2", "edEta2", "edAlpha2"},
                                  {"edNN3", "cmbFT3", "edPFT3", "cbS3", "edEta3", "edAlpha3"},
                                  {"edNNS", "cmbFTS", "edPFTS", "cbSS", "edEtaS", "edAlphaS"}};

// Runs the network on the entries in turn and appends its outputs to one flat list, so two
// networks compare with a single ==. The network is taken by non-const reference because its
// inputs are overwritten and a propagation is made in it.
std::vector<double> sorties(TANN& r, const std::vector<std::vector<double>>& entrees) {
    std::vector<double> s;
    for (const auto& e : entrees) {
        for (std::size_t i = 0; i < e.size(); ++i) r.entree(static_cast<int>(i)) = e[i];
        r.propager();
        for (int k = 0; k < r.nb_sorties; ++k) s.push_back(r.sortie_reseau(k));
    }
    return s;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison with expected text fails rather than throws.
std::string contenu(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written before the window is asked to read them.
void poser(const fs::path& p, const std::string& octets) { std::ofstream(p, std::ios::binary) << octets; }
}  // namespace

class FichierReseau : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        // The process number and the test's name keep tests that run at the same time in separate
        // folders.
        dossier = fs::temp_directory_path() / ("fichier_reseau_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same number would upset the tests that
        // count directory entries.
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        // One function stands for both dialogs: it notes the folder the dialog would open in, then
        // takes the next prepared answer.
        auto choix = [this](const std::string& filtre, int, const std::string& ou) {
            dossiers_ouverts.push_back(ou);
            return repondre(filtre);
        };
        // The setter hands back the chooser it replaces, which TearDown puts back.
        ouvrir_ = definir_choix_ouvrir(choix);
        enregistrer_ = definir_choix_enregistrer(choix);
    }
    // The installed choosers hold this fixture's address, so they are withdrawn before it goes
    // away. The folder is removed last, once the base fixture has finished.
    void TearDown() override {
        definir_choix_ouvrir(ouvrir_);
        definir_choix_enregistrer(enregistrer_);
        FenetresTest::TearDown();
        fs::remove_all(dossier);
    }
    // Answers are used in the order they were pushed. With none left the result is nullopt, which
    // the window takes as a cancelled dialog; a test cancels by clicking without pushing an answer
    // first.
    std::optional<std::string> repondre(const std::string& filtre) {
        filtres.push_back(filtre);
        if (reponses.empty()) return std::nullopt;
        auto r = reponses.front();
        reponses.pop_front();
        return r;
    }
    // The answer must be queued before the click, because the dialog is asked for while the click
    // is being handled.
    void enregistrer_sous(const fs::path& p) {
        reponses.push_back(p.string());
        cliquer("btnEnregistrer");
    }
    void charger(const fs::path& p) {
        reponses.push_back(p.string());
        cliquer("btnCharger");
    }
    // Everything the panel shows: edit texts, list items, boxes, the mode.
    std::map<std::string, std::string> panneau() const {
        // Keyed by object name, so two snapshots compare with ==. The enabled state is recorded
        // for the edits alone; a combo or a box that merely turns grey goes unnoticed here.
        std::map<std::string, std::string> p;
        for (QLineEdit* e : fenetre->findChildren<QLineEdit*>())
            p[e->objectName().toStdString()] = e->text().toStdString() + (e->isEnabled() ? "" : " (grisé)");
        for (QComboBox* c : fenetre->findChildren<QComboBox*>())
            p[c->objectName().toStdString()] = std::to_string(c->currentIndex());
        for (QCheckBox* c : fenetre->findChildren<QCheckBox*>())
            p[c->objectName().toStdString()] = c->isChecked() ? "oui" : "non";
        p["mode"] = std::to_string(fenetre->mode());
        p["lbNApprent"] = ctl<QLabel>("lbNApprent")->text().toStdString();
        return p;
    }
    // The row of layer table row r (0 to 2 hidden, 3 output) as it shows.
    void verifier_ligne(int r, const couche& c) const {
        SCOPED_TRACE(lignes[r][0]);
        EXPECT_EQ(texte(lignes[r][0]), std::to_string(c.nb_neurones));
        EXPECT_EQ(ctl<QComboBox>(lignes[r][1])->currentIndex(), c.type_transfert);
        // The text is read back as a number, so the check does not depend on how the real is
        // written.
        EXPECT_EQ(lire_reel(texte(lignes[r][2])), c.param_transfert);
        EXPECT_EQ(ctl<QCheckBox>(lignes[r][3])->isChecked(), c.seuil_actif);
        EXPECT_EQ(lire_reel(texte(lignes[r][4])), c.eta);
        EXPECT_EQ(lire_reel(texte(lignes[r][5])), c.alpha);
    }
    // Writes through ecrire_reseau, not through the window, so a load can be tested on a network
    // the panel has never shown.
    fs::path ecrire_fichier_de(const TANN& r, const char* nom) {
        const fs::path p = dossier / nom;
        ecrire_reseau(r, p.string());
        return p;
    }

    fs::path dossier;
    std::deque<std::optional<std::string>> reponses;
    std::vector<std::string> filtres;
    std::vector<std::string> dossiers_ouverts;  // where each dialog opened

private:
    choix_fichier ouvrir_, enregistrer_;
};

// "charger ..." opens where the last network was saved or loaded, and
// "enregistrer ..." likewise; a cancel changes nothing.
TEST_F(FichierReseau, lesDialoguesSOuvrentOuEstAlleLeDernierReseau) {
    creer();
    for (const char* d : {"ici", "la"}) fs::create_directories(dossier / d);
    enregistrer_sous(dossier / "ici" / "r.mlp");
    cliquer("btnCharger");  // cancelled
    charger(dossier / "ici" / "r.mlp");
    fs::copy_file(dossier / "ici" / "r.mlp", dossier / "la" / "s.mlp");
    charger(dossier / "la" / "s.mlp");
    cliquer("btnEnregistrer");  // cancelled
    // The next check starts at begin() + 1, so the count has to be settled first. The five dialogs
    // are a save, a cancelled load, two loads and a cancelled save.
    ASSERT_EQ(dossiers_ouverts.size(), 5u);
    const std::string ici = (dossier / "ici").string(), la = (dossier / "la").string();
    // The first folder is left out, as no network had been saved or loaded by then. The fourth
    // dialog still opens in "ici", since "la" is chosen in it; the fifth opens in "la".
    EXPECT_EQ(std::vector<std::string>(dossiers_ouverts.begin() + 1, dossiers_ouverts.end()),
              (std::vector<std::string>{ici, ici, ici, la}));
    EXPECT_TRUE(erreurs.empty()) << ::testing::PrintToString(erreurs);
}

TEST_F(FichierReseau, leNomRecoitMlpSaufSIlFinitDejaParMlp) {
    creer();
    // The ending is compared without regard to case and kept as typed: "net.Mlp" stays, while
    // "net.mlp.bak" ends in something else and becomes "net.mlp.bak.mlp".
    const std::pair<const char*, const char*> cas[] = {
        {"net", "net.mlp"}, {"net.Mlp", "net.Mlp"}, {"net.mlp.bak", "net.mlp.bak.mlp"}, {"réseau.MLP", "réseau.MLP"}};
    for (const auto& [nom, attendu] : cas) {
        SCOPED_TRACE(nom);
        // A folder for each case lets the entry count below prove that nothing else was written,
        // neither under the name as typed nor as a leftover.
        fs::create_directory(dossier / (std::string("d_") + attendu));
        enregistrer_sous(dossier / (std::string("d_") + attendu) / nom);
        const fs::path fichier = dossier / (std::string("d_") + attendu) / attendu;
        ASSERT_TRUE(fs::is_regular_file(fichier));
        EXPECT_EQ(std::distance(fs::directory_iterator(fichier.parent_path()), fs::directory_iterator{}), 1);
        const std::vector<std::uint8_t> attendus = encoder_reseau(*fenetre->reseau);
        EXPECT_EQ(contenu(fichier), std::string(attendus.begin(), attendus.end()));
    }
    EXPECT_EQ(filtres, std::vector<std::string>(4, "Réseaux MLP|*.mlp"));
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(messages.empty());
}

// "net" and "net.mlp" alike ask before replacing an existing net.mlp, and
// "Non" writes nothing; a file "net" is not what is written, so nothing is
// asked of it; a folder's name is refused, not written as a hidden ".mlp".
TEST_F(FichierReseau, remplacerUnReseauSeDemandeQueLeNomAitEteTapeOuCompleteParMlp) {
    creer();
    const std::vector<std::uint8_t> octets = encoder_reseau(*fenetre->reseau);
    const std::string attendu(octets.begin(), octets.end());
    const fs::path net = dossier / "net.mlp";
    for (const char* tape : {"net", "net.mlp", "NET.mlp"}) {
        SCOPED_TRACE(tape);
        // The name the window should write: "net" is completed to "net.mlp", the two others
        // already end in the extension and stay as typed.
        const fs::path complet = dossier / (std::string(tape) == "net" ? "net.mlp" : tape);
        // "Non" goes first and must leave "ancien"; "Oui" must then put the encoded network there.
        // The old content is laid down again on both turns.
        for (const bool oui : {false, true}) {
            poser(complet, "ancien");
            questions.clear();
            reponses_aux_questions = {oui};
            enregistrer_sous(dossier / tape);
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_EQ(questions[0], "Le fichier « " + complet.string() + " » existe déjà. Voulez-vous le remplacer ?");
            EXPECT_EQ(contenu(complet), oui ? attendu : "ancien");
        }
        // After the last turn no net.mlp is left, which is why the save under "net" further down
        // has nothing to replace and asks no question.
        fs::remove(complet);
    }
    poser(dossier / "net", "autre");
    questions.clear();
    enregistrer_sous(dossier / "net");
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(contenu(dossier / "net"), "autre");
    EXPECT_EQ(contenu(net), attendu);
    EXPECT_TRUE(erreurs.empty());

    fs::create_directory(dossier / "d");
    // Both names have an empty last part: one ends in a slash, the other is empty altogether.
    // Completing them blindly would give a file called ".mlp", in the folder "d" or in the current
    // directory, and the checks after the loop look in both places.
    for (const std::string& nom : {(dossier / "d").string() + "/", std::string("")}) {
        SCOPED_TRACE(nom);
        enregistrer_sous(nom);
        ASSERT_FALSE(erreurs.empty());
        EXPECT_EQ(erreurs.back(), "Impossible d'écrire le fichier « " + nom + " » : aucun nom de fichier n'est donné.");
    }
    EXPECT_TRUE(fs::is_empty(dossier / "d"));
    EXPECT_FALSE(fs::exists(".mlp"));
    EXPECT_TRUE(questions.empty());
}

// A network file its user may not write is refused, naming it, and stays.
TEST_F(FichierReseau, unReseauEnLectureSeuleNEstPasRemplace) {
    creer();
    const fs::path net = dossier / "net.mlp";
    poser(net, "ancien");
    fs::permissions(net, fs::perms(0444));
    // A yes is ready, so a refusal to replace cannot be what keeps the old file.
    reponses_aux_questions = {true};
    enregistrer_sous(dossier / "net");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs[0], "Impossible d'écrire le fichier « " + net.string() + " » : accès refusé.");
    EXPECT_EQ(contenu(net), "ancien");
    EXPECT_EQ(fs::status(net).permissions(), fs::perms(0444));
    // A single entry means no temporary file stayed beside the refused one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator{}), 1);
}

TEST_F(FichierReseau, annulerLesDialoguesNeFaitRien) {
    creer();
    // The address is compared, not the content: a cancel must keep the very same network object.
    const TANN* avant = fenetre->reseau.get();
    const auto panneau_avant = panneau();
    cliquer("btnEnregistrer");
    cliquer("btnCharger");
    EXPECT_EQ(filtres.size(), 2u);
    // An iterator equal to the end iterator means the folder is empty.
    EXPECT_EQ(fs::directory_iterator(dossier), fs::directory_iterator{});
    EXPECT_EQ(fenetre->reseau.get(), avant);
    EXPECT_EQ(panneau(), panneau_avant);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(FichierReseau, unReseauEnregistrePuisChargeDonneLesMemesSortiesEtLePanneau) {
    // With this box checked, a coefficient written in one row goes to the others too, and the
    // distinct values given below could not show row by row.
    ctl<QCheckBox>("cbLies")->setChecked(false);
    // The count includes the output layer: 3 stands for two hidden layers and the output.
    taper("edNcachees", "3");
    taper("edNN1", "3");
    ctl<QComboBox>("cmbFT1")->setCurrentIndex(5);
    taper("edPFT1", "0.5");
    ctl<QComboBox>("cmbFT2")->setCurrentIndex(6);
    taper("edPFT2", "2");
    ctl<QCheckBox>("cbS2")->setChecked(false);
    ctl<QComboBox>("cmbFTS")->setCurrentIndex(10);
    creer();
    TANN& r = *fenetre->reseau;
    // Set in the network and not typed in the panel, so the edits can get these values from the
    // file alone. They all differ, so a swap between layers or between eta and alpha would show.
    r.eta(1) = 0.45, r.alpha(1) = 0.05, r.eta(2) = 0.15, r.alpha(2) = 0.25, r.eta(3) = 0.35, r.alpha(3) = 0.125;
    // A copy is needed: r refers to the window's own network, which the next creer() and the load
    // replace.
    TANN original = r;
    enregistrer_sous(dossier / "net");

    // Another network and another panel, which the load replaces.
    taper("edNcachees", "2");
    taper("edNN1", "5");
    ctl<QComboBox>("cmbFT1")->setCurrentIndex(0);
    creer();
    charger(dossier / "net.mlp");
    ASSERT_TRUE(erreurs.empty()) << erreurs[0];
    EXPECT_TRUE(messages.empty());
    TANN& lu = *fenetre->reseau;
    const std::vector<std::vector<double>> entrees = {{-0.7}, {0}, {0.3}, {1.5}};
    // Exact equality of doubles is meant: the file must give back the weights without any
    // rounding.
    EXPECT_EQ(sorties(lu, entrees), sorties(original, entrees));
    for (int L = 1; L <= 3; ++L) {
        EXPECT_EQ(lu.couches[L].type_transfert, original.couches[L].type_transfert);
        EXPECT_EQ(lu.couches[L].seuil_actif, original.couches[L].seuil_actif);
        EXPECT_EQ(lu.eta(L), original.eta(L));
        EXPECT_EQ(lu.alpha(L), original.alpha(L));
        // A loaded network starts with its prec_ values at zero, so no earlier training step
        // weighs on the first one after the load.
        for (const neurone& z : lu.couches[L].neurones) {
            EXPECT_EQ(z.prec_seuil, 0);
            for (double p : z.prec_poids) EXPECT_EQ(p, 0);
        }
    }
    EXPECT_EQ(texte("edNcachees"), "3");
    EXPECT_EQ(texte("edNNE"), "1");
    // The third layer is the output here, so it is checked on row 3, and row 2 has no layer to
    // show.
    verifier_ligne(0, original.couches[1]);
    verifier_ligne(1, original.couches[2]);
    verifier_ligne(3, original.couches[3]);
    EXPECT_EQ(texte("edEta2"), "0.15");
    EXPECT_EQ(texte("edAlphaS"), "0.125");
    EXPECT_EQ(fenetre->mode(), 0);
    EXPECT_TRUE(ctl("edNN2")->isEnabled());
    EXPECT_FALSE(ctl("edNN3")->isEnabled());
}

TEST_F(FichierReseau, apresLeChargementLesGroupesSontActifsEtLeCompteurAZero) {
    TANN r(2, {1, 2, 1}, false);
    const fs::path p = ecrire_fichier_de(r, "r.mlp");
    // A value other than 0, so that the reset is visible.
    ctl<QLabel>("lbNApprent")->setText("12");
    charger(p);
    EXPECT_EQ(ctl<QLabel>("lbNApprent")->text(), "0");
    EXPECT_TRUE(ctl("gbEval")->isEnabled());
    EXPECT_TRUE(ctl("gbApprentissage")->isEnabled());
    EXPECT_TRUE(ctl("btnEnregistrer")->isEnabled());
}

TEST_F(FichierReseau, troisEntreesChargentEnPrevisionAvecLaConnexion) {
    TANN r(2, {3, 2, 1}, true);
    // definir_transfert and initialiser_couche count layers from 0 after the inputs, while
    // couches, eta and alpha count the inputs as layer 0. Index 0 here is therefore couches[1]
    // below.
    r.definir_transfert(0, ft::sigmoid, 1);
    r.initialiser_couche(0, true, 1, 0.1);
    r.definir_transfert(1, ft::lineaire, 1);
    const fs::path p = ecrire_fichier_de(r, "prevision.mlp");
    charger(p);
    EXPECT_EQ(fenetre->mode(), 1);
    EXPECT_TRUE(ctl<QRadioButton>("rgMode_1")->isChecked());
    EXPECT_EQ(texte("edNNE"), "3");
    EXPECT_TRUE(ctl("edNNE")->isEnabled());
    EXPECT_EQ(texte("edEtenduePrev"), "0");  // 3 inputs / 4
    EXPECT_TRUE(ctl<QCheckBox>("cbConnectionES")->isChecked());
    // isVisibleTo asks whether the panel would show if the window did, so the check holds even
    // when the window is not on screen.
    EXPECT_TRUE(ctl("plHorl")->isVisibleTo(fenetre));
    verifier_ligne(0, r.couches[1]);
    verifier_ligne(3, r.couches[2]);
    ASSERT_TRUE(fenetre->reseau->couches[2].connection);
    EXPECT_EQ(fenetre->reseau->couches[2].neurones[0].poids_connection[0], r.couches[2].neurones[0].poids_connection[0]);
}

TEST_F(FichierReseau, uneEntreeRevientEnRegressionEtSansConnexionLaCaseResteCommeElleEtait) {
    // Starting in mode 1 with the box checked makes the return to mode 0 a real change, and shows
    // that a file without a connection does not clear the box.
    fenetre->choisir_mode(1);
    ctl<QCheckBox>("cbConnectionES")->setChecked(true);
    const fs::path p = ecrire_fichier_de(TANN(2, {1, 2, 1}, false), "regression.mlp");
    charger(p);
    EXPECT_EQ(fenetre->mode(), 0);
    EXPECT_EQ(texte("edNNE"), "1");
    EXPECT_FALSE(ctl("edNNE")->isEnabled());
    EXPECT_EQ(texte("edEtenduePrev"), "0");
    EXPECT_TRUE(ctl<QCheckBox>("cbConnectionES")->isChecked());
}

TEST_F(FichierReseau, unReseauDeQuatreCouchesRemplitToutesLesLignes) {
    TANN r(4, {1, 3, 4, 5, 2}, false);
    const int types[] = {ft::sigmoid, ft::gaussienne, ft::sat_lineaire, ft::identite};
    const double params[] = {0.5, 1.25, 2, 3};
    const double etas[] = {0.1, 0.2, 0.3, 0.4}, alphas[] = {0.05, 0.1, 0.15, 0.2};
    for (int k = 0; k < 4; ++k) {
        r.definir_transfert(k, types[k], params[k]);
        // Thresholds are on for k = 0 and 2 and off for 1 and 3, so neighbouring rows differ and a
        // shift by one row would be caught.
        r.initialiser_couche(k, k % 2 == 0, 1, 0.1);
        r.eta(k + 1) = etas[k];
        r.alpha(k + 1) = alphas[k];
    }
    ctl<QCheckBox>("cbLies")->setChecked(false);
    charger(ecrire_fichier_de(r, "quatre.mlp"));
    EXPECT_EQ(texte("edNcachees"), "4");
    for (int ligne = 0; ligne < 4; ++ligne) verifier_ligne(ligne, r.couches[ligne + 1]);
    EXPECT_TRUE(ctl("edNN3")->isEnabled());
    EXPECT_EQ(texte("edPFT2"), "1.25");
    EXPECT_EQ(fenetre->mode(), 0);
}

TEST_F(FichierReseau, unReseauSansCoucheCacheeLaisseLesLignesCacheesCommeEllesEtaient) {
    // The loaded network has no hidden layer, so this 6 has nothing to replace it and must still
    // be there, greyed, after the load.
    taper("edNN1", "6");
    TANN r(1, {2, 3}, false);
    r.definir_transfert(0, ft::sym_sigmoid, 0.75);
    charger(ecrire_fichier_de(r, "une.mlp"));
    EXPECT_EQ(texte("edNcachees"), "1");
    EXPECT_EQ(texte("edNN1"), "6");
    EXPECT_FALSE(ctl("edNN1")->isEnabled());
    EXPECT_EQ(texte("edNNE"), "2");
    EXPECT_EQ(fenetre->mode(), 1);
    verifier_ligne(3, r.couches[1]);
}

TEST_F(FichierReseau, avecMemesCoeffsLeDernierCoefficientEcritLesDonneATous) {
    TANN r(3, {1, 2, 2, 1}, false);
    // The output row is written last, so its 0.7 spreads to the others, and its alpha of 0.03
    // likewise. Row 3 gets them as well, though this network has two hidden layers.
    r.eta(1) = 0.1, r.eta(2) = 0.2, r.eta(3) = 0.7;
    r.alpha(1) = 0.01, r.alpha(2) = 0.02, r.alpha(3) = 0.03;
    ASSERT_TRUE(ctl<QCheckBox>("cbLies")->isChecked());
    charger(ecrire_fichier_de(r, "lies.mlp"));
    for (const char* e : {"edEta1", "edEta2", "edEta3", "edEtaS"}) EXPECT_EQ(texte(e), "0.7") << e;
    for (const char* a : {"edAlpha1", "edAlpha2", "edAlpha3", "edAlphaS"}) EXPECT_EQ(texte(a), "0.03") << a;
}

TEST_F(FichierReseau, lesReelsSEcriventAvecLeSeparateurDeLUtilisateur) {
    { const fenetres anciennes = std::move(f); }
    // The old windows were destroyed at the end of the block above. The separator is set before
    // the new ones are built, so they start with it.
    definir_separateur(',');
    f = creer_fenetres();
    // The fixture's pointer still aimed at the destroyed window and has to follow the new one.
    fenetre = f.fmMain.get();
    TANN r(2, {1, 2, 1}, false);
    r.definir_transfert(0, ft::sigmoid, 1.5);
    r.eta(2) = 0.375;
    charger(ecrire_fichier_de(r, "virgule.mlp"));
    EXPECT_EQ(texte("edPFT1"), "1,5");
    EXPECT_EQ(texte("edEtaS"), "0,375");
}

TEST_F(FichierReseau, unFichierQuiNEstPasUnReseauEstRefuseSansRienChanger) {
    creer();
    const TANN* avant = fenetre->reseau.get();
    // The snapshot taken next includes this label, so a refused file that reset the counter would
    // be caught.
    ctl<QLabel>("lbNApprent")->setText("7");
    const auto panneau_avant = panneau();
    poser(dossier / "cinq.mlp", "%qelm");
    poser(dossier / "vide.mlp", "");
    poser(dossier / "texte.mlp", "Ceci n'est pas un réseau, mais un texte assez long.\n");
    fs::create_directory(dossier / "dossier.mlp");
    for (const char* nom : {"cinq.mlp", "vide.mlp", "texte.mlp", "absent.mlp", "dossier.mlp"}) {
        SCOPED_TRACE(nom);
        messages.clear();
        charger(dossier / nom);
        EXPECT_EQ(messages, std::vector<std::string>{"Pas le bon type de fichier"});
        EXPECT_EQ(fenetre->reseau.get(), avant);
        EXPECT_EQ(panneau(), panneau_avant);
    }
    // These refusals go through the message display; the error display is kept for other failures,
    // such as a header that describes more than the file holds.
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(FichierReseau, unFichierCoupeDansSesNeuronesSeChargeEtLeDit) {
    TANN r(2, {1, 2, 1}, false);
    r.initialiser_couche(0, true, 1, 0.1);
    std::vector<std::uint8_t> octets = encoder_reseau(r);
    octets.resize(octets.size() - 20);  // inside the output neuron's record
    poser(dossier / "coupe.mlp", std::string(octets.begin(), octets.end()));
    charger(dossier / "coupe.mlp");
    ASSERT_NE(fenetre->reseau, nullptr);
    // This weight lies ahead of the cut, so it must be read from the file and not drawn.
    EXPECT_EQ(fenetre->reseau->poids(1, 1, 0), r.poids(1, 1, 0));
    EXPECT_EQ(texte("edNcachees"), "2");
    EXPECT_TRUE(ctl("gbEval")->isEnabled());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Le fichier était incomplet : les valeurs qui y manquaient ont été tirées au hasard.");
    EXPECT_TRUE(erreurs.empty());
}

// 72 bytes naming a 1-500000-1 network: refused with the error display,
// naming the file and both lengths; the current network, the panel and the
// undo history as they were.
TEST_F(FichierReseau, unPetitFichierNommantUnGrandReseauEstRefuseAvecLesDeuxLongueurs) {
    creer();
    const TANN* avant = fenetre->reseau.get();
    const auto panneau_avant = panneau();
    const std::size_t annulations = fenetre->historique.nb_annulations();
    TANN grand(2, {1, 2, 1}, false);
    std::vector<std::uint8_t> octets = encoder_reseau(grand);
    octets.resize(72);
    // Little-endian, lowest byte first: 500000 is 0x0007A120, so bytes 16 to 19 become 0x20, 0xA1,
    // 0x07 and 0x00.
    for (int i = 0; i < 4; ++i) octets[16 + i] = static_cast<std::uint8_t>(500000 >> (8 * i));  // the hidden count
    poser(dossier / "petit.mlp", std::string(octets.begin(), octets.end()));
    charger(dossier / "petit.mlp");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find((dossier / "petit.mlp").string()), std::string::npos) << erreurs[0];
    EXPECT_NE(erreurs[0].find("il contient 72 octets, son en-tête en décrit "), std::string::npos) << erreurs[0];
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fenetre->reseau.get(), avant);
    EXPECT_EQ(panneau(), panneau_avant);
    // A refused load must not leave an undo step that would undo nothing.
    EXPECT_EQ(fenetre->historique.nb_annulations(), annulations);
}

// On a machine of 512 Mio (a budget of 256 Mio), with a current network of
// about half the budget: a load holds that network and its copy of drawn
// values, the file's bytes and the network read, all at once. The largest
// 1-n-1 file whose load fits is read; one neuron more is refused before
// anything is allocated, naming what is held beside, and the current
// network stays.
TEST_F(FichierReseau, leBudgetCompteCeQueLeChargementTientASonPlusHaut) {
    // The destructor sets the size back to 0 even when an ASSERT leaves the test early, so the
    // small machine does not reach the following tests.
    struct petite_machine {
        petite_machine() { definir_memoire_physique(std::uint64_t{512} << 20); }
        ~petite_machine() { definir_memoire_physique(0); }
    } machine;
    ASSERT_EQ(budget_reseau(), 256.0 * 1024 * 1024);
    // Doubled until a network of 2 * moitie hidden neurons would take half the budget or more. The
    // one created with moitie thus stays under half, which leaves room for a second network beside
    // it.
    int moitie = 1;
    while (TANN::octets_pour({1, 2 * moitie, 1}, false) < budget_reseau() / 2) moitie *= 2;
    ed("edNN1")->setText(QString::number(moitie));
    creer();
    // What the window holds before the load. The drawn values are counted by capacity, not size,
    // since the reserved memory is what is taken.
    const double tenu = octets_du_reseau(reseau()) + 8.0 * static_cast<double>(fenetre->valeurs_tirees.capacity()) + 16;
    // A 1-n-1 file, thresholds on: its header and descriptors, n hidden
    // records of one weight, a threshold, eta and alpha, one output record.
    auto longueur = [](int n) { return 59 + 32.0 * n + (8.0 * n + 24); };
    // The peak is the network to be read, what is already held and the file's bytes together. For
    // n = 2 the file counts 59 + 64 + 40 = 163 bytes.
    auto pic = [&](int n) { return TANN::octets_pour({1, n, 1}, false) + tenu + longueur(n); };
    // From here on bas fits and haut moves up until it no longer does. Both searches rely on the
    // peak growing with n.
    int bas = 1, haut = 1;
    while (pic(haut) <= budget_reseau()) bas = haut, haut *= 2;
    // Halves the gap while keeping bas fitting and haut too large. From 8 and 16, 12 is tried and
    // replaces one of them; when they are neighbours, bas is the largest size that fits.
    while (haut - bas > 1) {
        const int milieu = bas + (haut - bas) / 2;
        (pic(milieu) <= budget_reseau() ? bas : haut) = milieu;
    }
    auto fichier_de = [&](int n, const char* nom) {
        TANN r(2, {1, n, 1}, false);
        // Thresholds are turned on in both layers because the length formula counts one for each
        // neuron.
        r.initialiser_couche(0, true, 1, 0.1);
        r.initialiser_couche(1, true, 1, 0.1);
        return ecrire_fichier_de(r, nom);
    };
    const fs::path trop = fichier_de(bas + 1, "trop.mlp"), juste = fichier_de(bas, "juste.mlp");
    // Checks the formula against a real file; if it were a few bytes off, the limit found above
    // would not be the true one.
    ASSERT_EQ(static_cast<double>(fs::file_size(juste)), longueur(bas));
    const TANN* avant = fenetre->reseau.get();
    erreurs.clear();
    charger(trop);
    ASSERT_EQ(erreurs.size(), 1u);
    const auto [demande, budget] = textes_octets(pic(bas + 1), budget_reseau());
    EXPECT_EQ(erreurs[0], "Réseau trop grand : " + demande + " demandés, dont " + texte_octets(tenu + longueur(bas + 1)) +
                              " pour le réseau actuel, ses valeurs tirées et le fichier lu, " + budget + " au plus.");
    EXPECT_EQ(fenetre->reseau.get(), avant);
    // The refusal left the current network in place, so what is held beside is unchanged and the
    // computed limit still applies.
    charger(juste);
    // The one error is still the earlier refusal; this load adds none.
    EXPECT_EQ(erreurs.size(), 1u) << erreurs.back();
    EXPECT_EQ(reseau().nb_neurones(1), bas);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FichierReseau, unEnregistrementImpossibleEstSignaleEnNommantLeFichier) {
    creer();
    enregistrer_sous(dossier / "absent" / "net");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find((dossier / "absent" / "net.mlp").string()), std::string::npos) << erreurs[0];
    // The save must not create the folder it was pointed at.
    EXPECT_FALSE(fs::exists(dossier / "absent"));
}

// A write cut short (here by a file-size limit) is reported, and the file
// that was there stays whole.
TEST_F(FichierReseau, unEnregistrementQuiEchoueLaisseLAncienFichier) {
    creer();
    const fs::path cible = dossier / "net.mlp";
    poser(cible, "ancien contenu");
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the program can report.
    auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    // Just the soft limit is lowered; with the hard one untouched, an ordinary user may raise it
    // again afterwards.
    rlimit petite = ancienne;
    petite.rlim_cur = 100;  // the default network's file takes 163 bytes
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    reponses_aux_questions.push_back(true);  // replace net.mlp
    enregistrer_sous(dossier / "net");
    // Limit and signal are restored before the checks, since a failing ASSERT returns at once and
    // would leave the rest of the process unable to write files over 100 bytes.
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancien_signal);
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find(cible.string()), std::string::npos) << erreurs[0];
    EXPECT_EQ(contenu(cible), "ancien contenu");
    // One entry: the part written before the limit was reached has not been left beside the old
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator{}), 1);
}
