// Sessions through the real main window, offscreen: saved, the program
// started again and the session opened, every control shows as it did, the
// network is the same to the byte and so are the samples, the curve and the
// forecast; a source the new catalogue lacks is added; a damaged file, an
// unknown version, a missing sample file, a table source or a full
// catalogue is a message naming it and nothing changes; the start-up
// argument; undo of the opening; no network to save; a continuous run
// under way.
#include "test_session_outils.h"

#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include "core/session.h"
#include "gui/main/extras.h"
#include "gui/main/session_fenetre.h"

namespace {

class SessionFenetre : public Poste {
public:
    // A catalogue of an expression and a values file, the program started
    // on it.
    void poser_catalogue() {
        poser_valeurs(chemin("saisons.prv"), serie_saisonniere(240));
        poser_ini("[General]\nnb_fonctions=2\nsel=0\n[0]\nfichier=0\nexpr=sin(x)\nxmin=0\nxmax=20\nnechant=120\n"
                  "bruit=5\n[1]\nfichier=1\nexpr=saisons.prv\n");
        redemarrer(1234);
    }
    // Forecasting the values file with the clock, every group away from
    // its start-up settings, a few passes made.
    void preparer_prevision() {
        choisir(1);
        fenetre->choisir_mode(1);
        taper("edNcachees", "3");
        taper("edNNE", "6");
        taper("edNN1", "4");
        ctl<QComboBox>("cmbFT1")->setCurrentIndex(6);
        taper("edPFT1", "1.5");
        taper("edNN2", "3");
        cocher("cbLies", false);
        taper("edEta1", "0.05");
        taper("edEtaS", "0.02");
        cocher("cbS2", false);
        cocher("cbStochastic", true);
        cocher("cbAleatoire", true);
        cocher("cbHorl", true);
        taper("edPer", "12");
        taper("edEtenduePrev", "3");
        taper("edIndex", "5");
        taper("edBruitP", "10");
        continu()->cmbAlgorithme->setCurrentIndex(1);
        continu()->cbEchelle->setChecked(true);
        continu()->edPasses->setText("20");
        continu()->edCible->setText("0.001");
        continu()->edApprentissage->setText("60");
        continu()->edValidation->setText("25");
        continu()->cbArretPrecoce->setChecked(false);
        continu()->edPatience->setText("9");
        continu()->edGraine->setText("777");
        continu()->btnSemer->click();
        creer();
        for (int i = 0; i < 3; ++i) cliquer("btnApprendre");
    }
    // Regression on the noisy expression, generated right after the seed
    // was sown.
    void preparer_regression() {
        choisir(0);
        taper("edNechantF", "80");
        taper("edBruitF", "3");
        taper("edXminE", "1");
        taper("edNechantE", "40");
        cocher("cbInertie", true);
        cocher("cbInertieAuto", true);
        taper("edNN1", "5");
        // The regularized algorithm, a validation share that checks early
        // stopping, a patience of its own.
        continu()->cmbAlgorithme->setCurrentIndex(3);
        continu()->edApprentissage->setText("75");
        continu()->edValidation->setText("10");
        continu()->edPatience->setText("4");
        continu()->edGraine->setText("4321");
        continu()->btnSemer->click();
        cliquer("btnGenererF");
        creer();
        for (int i = 0; i < 2; ++i) cliquer("btnApprendre");
    }

protected:
    void enregistrer_sous(const std::string& nom) {
        a_enregistrer.push_back(nom);
        fenetre->actEnregistrerSession->trigger();
    }
    void ouvrir(const std::string& nom) {
        a_ouvrir.push_back(nom);
        fenetre->actOuvrirSession->trigger();
    }

    // What a session must give back.
    struct vu {
        std::map<std::string, std::string> controles;
        std::vector<std::uint8_t> reseau;
        std::vector<std::pair<double, double>> echantillons, courbe, previsions;
        bool operator==(const vu&) const = default;
    };
    vu ce_qui_se_voit() const {
        vu v{etat_des_controles(), octets_du_reseau(), points(fenetre->Series1), points(fenetre->Series2),
             points(fenetre->Series3)};
        v.controles.erase("lbNApprent");  // a session opened starts counting again, as a load does
        return v;
    }

    // A session of the window as it is, written straight to a file.
    std::string session_ecrite(const std::string& nom) {
        const std::string c = chemin(nom);
        ::enregistrer_session(c, session_des_controles(*fenetre));
        return c;
    }
};

struct cas_aller_retour {
    const char* nom;
    void (SessionFenetre::*preparer)();
    bool catalogue_oublie;  // the new start has no catalogue: the source is added
};

void PrintTo(const cas_aller_retour& c, std::ostream* os) { *os << c.nom; }

class SessionAllerRetour : public SessionFenetre, public ::testing::WithParamInterface<cas_aller_retour> {};

TEST_P(SessionAllerRetour, ouverteDansUnNouveauDemarrageToutEstCommeAvant) {
    const cas_aller_retour& c = GetParam();
    poser_catalogue();
    (this->*c.preparer)();
    const vu avant = ce_qui_se_voit();
    ASSERT_FALSE(avant.reseau.empty());
    enregistrer_sous(chemin("travail"));
    EXPECT_EQ(filtres_enregistrement, std::vector<std::string>{filtre_sessions});
    ASSERT_TRUE(fs::exists(chemin("travail.wbs")));
    EXPECT_FALSE(fenetre->reseau_modifie());

    if (c.catalogue_oublie) fs::remove(ini());
    redemarrer(5);
    ASSERT_NE(ce_qui_se_voit(), avant);
    ouvrir(chemin("travail.wbs"));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    const vu apres = ce_qui_se_voit();
    EXPECT_EQ(apres.controles, avant.controles);
    EXPECT_EQ(apres.reseau, avant.reseau);
    EXPECT_EQ(apres.echantillons, avant.echantillons);
    EXPECT_EQ(apres.courbe, avant.courbe);
    EXPECT_EQ(apres.previsions, avant.previsions);
    EXPECT_EQ(label("lbNApprent"), "0");
    EXPECT_EQ(fenetre->catalogue.nombre, c.catalogue_oublie ? 1 : 2);
    EXPECT_FALSE(fenetre->reseau_modifie());
    // Opened twice, the same again: the samples come from the seed.
    ouvrir(chemin("travail.wbs"));
    EXPECT_EQ(ce_qui_se_voit(), apres);
    EXPECT_EQ(fenetre->catalogue.nombre, c.catalogue_oublie ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cas, SessionAllerRetour,
                         ::testing::Values(cas_aller_retour{"prevision", &SessionFenetre::preparer_prevision, false},
                                           cas_aller_retour{"regression", &SessionFenetre::preparer_regression, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The forecast itself, not only what shows: the same points, made again by
// an evaluation after the opening.
TEST_F(SessionFenetre, laPrevisionDUneSessionRouverteEstLaMeme) {
    poser_catalogue();
    preparer_prevision();
    ASSERT_GT(fenetre->Series3->nombre(), 0);
    const auto previsions = points(fenetre->Series3);
    const std::string c = session_ecrite("prevision.wbs");
    redemarrer(8);
    fenetre->ouvrir_session(c);
    cliquer("btnEvaluer");
    EXPECT_EQ(points(fenetre->Series3), previsions);
}

// A session written before the window kept its division: the window shows
// the division it starts with for the session's algorithm, whatever it
// showed before, each control set through its handler (the counts, the
// patience enabled with early stopping).
TEST_F(SessionFenetre, uneSessionSansLaDivisionMontreCelleDuDepartDeSonAlgorithme) {
    poser_catalogue();
    preparer_prevision();
    std::istringstream lignes(contenu_de(session_ecrite("recente.wbs")));
    std::string ancienne, ligne;
    while (std::getline(lignes, ligne))
        if (ligne.rfind("division.", 0) != 0 && ligne.rfind("arret_precoce=", 0) != 0 && ligne.rfind("patience=", 0) != 0)
            ancienne += ligne + "\n";
    ASSERT_EQ(ancienne.find("division."), std::string::npos);
    std::ofstream(chemin("ancienne.wbs"), std::ios::binary) << ancienne;

    auto division_vue = [this] {
        std::map<std::string, std::string> d;
        for (const auto& [nom, valeur] : etat_des_controles())
            for (const char* n : {"edApprentissage", "edValidation", "edTest", "cbArretPrecoce", "edPatience",
                                  "lbDivision", "cmbAlgorithme"})
                if (nom == n) d[nom] = valeur;
        return d;
    };
    const std::string c = chemin("ancienne.wbs");
    // In a fresh start, the division the window starts with for RPROP.
    redemarrer();
    fenetre->ouvrir_session(c);
    ASSERT_TRUE(messages.empty()) << messages.front();
    const auto depart = division_vue();
    EXPECT_EQ(depart.at("edApprentissage"), "70");
    EXPECT_EQ(depart.at("edValidation"), "15");
    EXPECT_EQ(depart.at("edTest"), "15");
    EXPECT_EQ(depart.at("cbArretPrecoce"), "x");
    EXPECT_EQ(depart.at("cmbAlgorithme"), "RPROP");
    EXPECT_EQ(depart.at("edPatience"), "6");
    EXPECT_FALSE(depart.at("lbDivision").empty());
    // Changed for RPROP, another algorithm shown: the session brings RPROP's
    // division back as the window starts it.
    continu()->edApprentissage->setText("50");
    continu()->edValidation->setText("0");
    continu()->edTest->setText("50");
    continu()->edPatience->setText("3");
    continu()->cmbAlgorithme->setCurrentIndex(2);
    fenetre->ouvrir_session(c);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(division_vue(), depart);
}

// Each file that cannot be opened, with the name its message must give.
TEST_F(SessionFenetre, uneSessionQuiNeSOuvrePasEstUnMessageEtRienNeChange) {
    poser_catalogue();
    preparer_prevision();
    const std::string bonne = contenu_de(session_ecrite("bonne.wbs"));
    auto poser = [&](const std::string& nom, const std::string& texte) {
        std::ofstream(chemin(nom), std::ios::binary) << texte;
        return chemin(nom);
    };
    auto remplacer = [&](const std::string& de, const std::string& par) {
        std::string t = bonne;
        const std::size_t i = t.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return t.replace(i, de.size(), par);
    };
    std::string mlp_abime = bonne;
    mlp_abime[mlp_abime.find("mlp=") + 40] ^= 1;
    struct cas {
        std::string fichier, nomme, mots;
    };
    const cas cas_[] = {
        {poser("coupee.wbs", bonne.substr(0, bonne.size() / 2)), chemin("coupee.wbs"), "endommagée"},
        {poser("bit.wbs", mlp_abime), chemin("bit.wbs"), "endommagée"},
        {poser("texte.wbs", "bonjour\n"), chemin("texte.wbs"), "endommagée"},
        {poser("future.wbs", remplacer("version=1", "version=2")), chemin("future.wbs"), "version 2"},
        {poser("sans_source.wbs", remplacer("genre=valeurs", "genre=")), chemin("sans_source.wbs"), "genre"},
        {chemin("absente.wbs"), chemin("absente.wbs"), "Impossible de lire"},
        {poser("echantillons.wbs", remplacer("expr=saisons.prv", "expr=disparue.prv")), chemin("disparue.prv"),
         "n'existe pas"},
        {poser("table.wbs", remplacer("genre=valeurs", "genre=tableau")), chemin("table.wbs"), "réglages du tableau"},
    };
    const vu avant = ce_qui_se_voit();
    const std::size_t pas = fenetre->historique.nb_annulations();
    const std::vector<std::string> entrees = etiquettes();
    for (const cas& c : cas_) {
        SCOPED_TRACE(c.fichier);
        messages.clear();
        ouvrir(c.fichier);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("« " + c.nomme + " »"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.mots), std::string::npos) << messages[0];
        EXPECT_TRUE(erreurs.empty());
        EXPECT_EQ(ce_qui_se_voit(), avant);
        EXPECT_EQ(fenetre->historique.nb_annulations(), pas);
        EXPECT_EQ(etiquettes(), entrees);
    }
}

// A source the catalogue lacks when it is full: nothing to add it to.
TEST_F(SessionFenetre, unCataloguePleinSansLaSourceNeChangeRien) {
    poser_catalogue();
    preparer_regression();
    const std::string c = session_ecrite("pleine.wbs");
    std::string ini_plein = "[General]\nnb_fonctions=62\nsel=0\n";
    for (int i = 0; i < 62; ++i) ini_plein += "[" + std::to_string(i) + "]\nfichier=0\nexpr=x+" + std::to_string(i) + "\n";
    poser_ini(ini_plein);
    redemarrer();
    const vu avant = ce_qui_se_voit();
    fenetre->ouvrir_session(c);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("plein"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c), std::string::npos) << messages[0];
    EXPECT_EQ(ce_qui_se_voit(), avant);
    EXPECT_EQ(fenetre->catalogue.nombre, 62);
}

TEST_F(SessionFenetre, auDemarrageUneSessionNommeeSOuvreEtUnAutreFichierEstSignale) {
    poser_catalogue();
    preparer_prevision();
    const std::vector<std::uint8_t> reseau = octets_du_reseau();
    const std::string c = session_ecrite("demarrage.wbs");
    redemarrer();
    fenetre->ouvrir_arguments({chemin("notes.txt"), chemin("SANS_EXTENSION"), c});
    ASSERT_EQ(messages.size(), 2u);
    for (const char* autre : {"notes.txt", "SANS_EXTENSION"})
        EXPECT_NE(std::find_if(messages.begin(), messages.end(),
                               [&](const std::string& m) {
                                   return m.find("« " + chemin(autre) + " » n'est pas d'un genre") != std::string::npos &&
                                          m.find(".wbs") != std::string::npos;
                               }),
                  messages.end())
            << autre;
    EXPECT_EQ(octets_du_reseau(), reseau);
    EXPECT_EQ(fenetre->mode(), 1);
    // An extension in capitals is a session too.
    fs::copy_file(c, chemin("MAJ.WBS"));
    redemarrer();
    fenetre->ouvrir_arguments({chemin("MAJ.WBS")});
    EXPECT_EQ(octets_du_reseau(), reseau);
}

// Opening is one step of undo: the network, the panel and the catalogue come
// back, and go again with redo.
TEST_F(SessionFenetre, ouvrirUneSessionSAnnuleEtSeRetablit) {
    poser_catalogue();
    preparer_prevision();
    const std::string c = session_ecrite("annulable.wbs");
    fs::remove(ini());
    redemarrer();
    montrer();
    creer();
    const std::vector<std::uint8_t> cree = octets_du_reseau();
    ASSERT_TRUE(etiquettes().empty());
    fenetre->ouvrir_session(c);
    const std::vector<std::uint8_t> ouvert = octets_du_reseau();
    ASSERT_EQ(etiquettes().size(), 1u);  // the source added
    EXPECT_EQ(fenetre->actAnnuler->text(), QString::fromUtf8("Annuler : ouvrir une session"));
    fenetre->actAnnuler->trigger();
    EXPECT_EQ(octets_du_reseau(), cree);
    EXPECT_TRUE(etiquettes().empty());
    EXPECT_EQ(fenetre->mode(), 0);
    EXPECT_EQ(fenetre->actRetablir->text(), QString::fromUtf8("Rétablir : ouvrir une session"));
    fenetre->actRetablir->trigger();
    EXPECT_EQ(octets_du_reseau(), ouvert);
    EXPECT_EQ(etiquettes().size(), 1u);
    EXPECT_EQ(fenetre->mode(), 1);
}

TEST_F(SessionFenetre, sansReseauRienAEnregistrer) {
    enregistrer_sous(chemin("vide"));
    EXPECT_EQ(messages, std::vector<std::string>{message_session_sans_reseau});
    EXPECT_TRUE(filtres_enregistrement.empty());  // the dialog is not even shown
    EXPECT_FALSE(fs::exists(chemin("vide.wbs")));
}

// Ctrl+S and Ctrl+O, also from an edit, which has no use for them.
TEST_F(SessionFenetre, lesRaccourcisDesSessions) {
    poser_catalogue();
    montrer();
    creer();
    ed("edBruitP")->setFocus();
    a_enregistrer.push_back(chemin("raccourci"));
    QTest::keyClick(ed("edBruitP"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(chemin("raccourci.wbs")));
    QTest::keyClick(ed("edBruitP"), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(filtres_ouverture, std::vector<std::string>{filtre_sessions});
    EXPECT_EQ(fenetre->actEnregistrerSession->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(fenetre->actOuvrirSession->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

// While a continuous run uses the network, no session replaces it.
TEST_F(SessionFenetre, pendantUnApprentissageContinuOuvrirEstRefuse) {
    poser_catalogue();
    preparer_regression();
    const std::string c = session_ecrite("pendant.wbs");
    creer();
    const std::vector<std::uint8_t> cree = octets_du_reseau();
    continu()->limiter_tranche(1);
    continu()->edPasses->setText("100");
    continu()->cmbAlgorithme->setCurrentIndex(0);
    continu()->btnDemarrer->click();
    ASSERT_TRUE(continu()->en_cours());
    EXPECT_FALSE(fenetre->actOuvrirSession->isEnabled());
    fenetre->ouvrir_session(c);
    EXPECT_EQ(messages, std::vector<std::string>{message_session_pendant_course});
    EXPECT_EQ(octets_du_reseau(), cree);
    continu()->btnArreter->click();
    EXPECT_TRUE(fenetre->actOuvrirSession->isEnabled());
}
}  // namespace
