// Leaving the program, offscreen: closing the window or "quitter" with a
// network changed since it was created, loaded or saved asks whether to
// leave without saving it, and each of the three answers does what it
// says; a network with nothing to lose asks nothing; the question comes
// before the one of a catalogue that cannot be written.
#include "test_session_outils.h"

#include "core/session.h"
#include "gui/main/session_fenetre.h"

namespace {

const std::vector<std::string> boutons = {"Enregistrer…", "Quitter", "Annuler"};

class Quitter : public Poste {
public:
    void creer_reseau() { creer(); }
    void une_passe() { cliquer("btnApprendre"); }
    void bouton(const char* nom) { cliquer(nom); }
    void annuler() { fenetre->annuler(); }
    void retablir() { fenetre->retablir(); }
    void creer_et_apprendre() {
        creer();
        une_passe();
    }
    void enregistrer_reseau() {
        a_enregistrer.push_back(chemin("r.mlp"));
        cliquer("btnEnregistrer");
    }
    void enregistrer_session() {
        a_enregistrer.push_back(chemin("s.wbs"));
        fenetre->actEnregistrerSession->trigger();
    }
    void charger_reseau() {
        a_ouvrir.push_back(chemin("r.mlp"));
        cliquer("btnCharger");
    }

protected:
    void SetUp() override {
        Poste::SetUp();
        charger(parabole(20));
        montrer();
    }
    // How the program is left: the window closed, or "quitter", which ends
    // the event loop once it has written the catalogue (nothing runs the
    // loop here: the catalogue written tells that it would end).
    bool fermer(bool par_quitter) {
        if (!par_quitter) return fenetre->close();
        fs::remove(ini());
        cliquer("Button3");
        return fs::exists(ini());
    }
};

struct cas_etat {
    const char* nom;
    std::function<void(Quitter&)> faire;
    bool demande;
};

void PrintTo(const cas_etat& c, std::ostream* os) { *os << c.nom; }

class QuitterSelonLeReseau : public Quitter, public ::testing::WithParamInterface<cas_etat> {};

// With no answer queued the question gets "Annuler": a question asked keeps
// the program, none lets it end.
TEST_P(QuitterSelonLeReseau, laQuestionNEstPoseeQueSiLeReseauAChange) {
    GetParam().faire(*this);
    for (const bool par_quitter : {false, true}) {
        SCOPED_TRACE(par_quitter ? "quitter" : "fermer");
        choix_poses.clear();
        EXPECT_EQ(fermer(par_quitter), !GetParam().demande);
        if (!GetParam().demande) {
            EXPECT_TRUE(choix_poses.empty());
            fenetre->show();
            continue;
        }
        ASSERT_EQ(choix_poses.size(), 1u);
        EXPECT_EQ(choix_poses[0].texte, "Le réseau a changé depuis son dernier enregistrement. Quitter sans l'enregistrer ?");
        EXPECT_EQ(choix_poses[0].boutons, boutons);
        EXPECT_TRUE(fenetre->isVisible());
    }
    EXPECT_TRUE(erreurs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, QuitterSelonLeReseau,
    ::testing::Values(
        cas_etat{"sansReseau", [](Quitter&) {}, false},
        cas_etat{"cree", [](Quitter& q) { q.creer_reseau(); }, false},
        cas_etat{"charge", [](Quitter& q) { q.creer_et_apprendre(), q.enregistrer_reseau(), q.une_passe(), q.charger_reseau(); }, false},
        cas_etat{"enregistreApresUnePasse", [](Quitter& q) { q.creer_et_apprendre(), q.enregistrer_reseau(); }, false},
        cas_etat{"sessionEnregistree", [](Quitter& q) { q.creer_et_apprendre(), q.enregistrer_session(); }, false},
        cas_etat{"annuleJusquALaCreation", [](Quitter& q) { q.creer_et_apprendre(), q.annuler(); }, false},
        cas_etat{"annuleJusquAvantLaCreation", [](Quitter& q) { q.creer_reseau(), q.annuler(); }, false},
        cas_etat{"unePasse", [](Quitter& q) { q.creer_et_apprendre(); }, true},
        cas_etat{"bruite", [](Quitter& q) { q.creer_reseau(), q.bouton("btnBruit"); }, true},
        cas_etat{"unExemple", [](Quitter& q) { q.creer_reseau(), q.bouton("btnApprIndex"); }, true},
        cas_etat{"chargePuisUnePasse",
                 [](Quitter& q) { q.creer_reseau(), q.enregistrer_reseau(), q.charger_reseau(), q.une_passe(); }, true},
        cas_etat{"enregistrePuisAnnule", [](Quitter& q) { q.creer_et_apprendre(), q.enregistrer_reseau(), q.annuler(); },
                 true},
        cas_etat{"annulePuisRetabliApresEnregistrement",
                 [](Quitter& q) {
                     q.creer_et_apprendre(), q.annuler(), q.enregistrer_reseau(), q.retablir();
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.nom); });

struct cas_reponse {
    const char* nom;
    std::size_t reponse;
    std::optional<std::string> nom_choisi;  // what the save dialog answers, relative to the folder
    bool quitte;
    const char* fichier_ecrit;  // the file the answer writes, or null
};

void PrintTo(const cas_reponse& c, std::ostream* os) { *os << c.nom; }

class QuitterSelonLaReponse : public Quitter, public ::testing::WithParamInterface<cas_reponse> {};

TEST_P(QuitterSelonLaReponse, chaqueReponseFaitCeQuElleDit) {
    const cas_reponse& c = GetParam();
    for (const bool par_quitter : {false, true}) {
        SCOPED_TRACE(par_quitter ? "quitter" : "fermer");
        creer_et_apprendre();
        const std::vector<std::uint8_t> reseau = octets_du_reseau();
        reponses_aux_choix = {c.reponse};
        if (c.nom_choisi) a_enregistrer.push_back(chemin(*c.nom_choisi));
        filtres_enregistrement.clear();
        erreurs.clear();
        EXPECT_EQ(fermer(par_quitter), c.quitte);
        EXPECT_EQ(fs::exists(ini()), c.quitte);  // the catalogue is written only when leaving
        if (c.reponse == 0) EXPECT_EQ(filtres_enregistrement, std::vector<std::string>{filtre_avant_de_quitter});
        if (c.fichier_ecrit) {
            const std::string ecrit = chemin(c.fichier_ecrit);
            const bool session = ecrit.ends_with(".wbs");
            std::unique_ptr<TANN> relu = session ? reseau_de_session(charger_session(ecrit), ecrit) : lire_reseau(ecrit);
            ASSERT_NE(relu, nullptr);
            EXPECT_EQ(encoder_reseau(*relu), reseau);
            EXPECT_FALSE(fenetre->reseau_modifie());
            fs::remove(ecrit);
        }
        EXPECT_EQ(erreurs.empty(), c.nom_choisi != "absent/r") << (erreurs.empty() ? "" : erreurs[0]);
        if (!erreurs.empty()) EXPECT_NE(erreurs[0].find(chemin("absent/r.wbs")), std::string::npos) << erreurs[0];
        fs::remove(ini());
        fenetre->show();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, QuitterSelonLaReponse,
    ::testing::Values(cas_reponse{"quitter", 1, std::nullopt, true, nullptr},
                      cas_reponse{"annuler", 2, std::nullopt, false, nullptr},
                      cas_reponse{"enregistrerUneSession", 0, "fin", true, "fin.wbs"},
                      cas_reponse{"enregistrerLeReseau", 0, "fin.mlp", true, "fin.mlp"},
                      cas_reponse{"enregistrerPuisRenoncer", 0, std::nullopt, false, nullptr},
                      cas_reponse{"enregistrerSansPouvoirEcrire", 0, "absent/r", false, nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });

// The network's question first, which may keep the program; then, when the
// catalogue cannot be written, its own. "Annuler" asks nothing more.
TEST_F(Quitter, laQuestionDuReseauVientAvantCelleDuCatalogue) {
    creer_et_apprendre();
    fs::create_directory(ini());  // a folder where the catalogue goes: it cannot be written
    std::vector<std::string> ordre;
    definir_questionneur_choix([&](const std::string&, const std::vector<std::string>&) {
        ordre.push_back("réseau");
        return std::size_t{ordre.size() == 1 ? 1u : 2u};  // "Quitter", then "Annuler"
    });
    definir_questionneur([&](const std::string& q) {
        ordre.push_back("catalogue");
        EXPECT_NE(q.find("catalogue"), std::string::npos) << q;
        return false;  // "Non": stay
    });
    EXPECT_FALSE(fenetre->close());
    EXPECT_EQ(ordre, (std::vector<std::string>{"réseau", "catalogue"}));
    EXPECT_FALSE(fenetre->close());
    EXPECT_EQ(ordre, (std::vector<std::string>{"réseau", "catalogue", "réseau"}));
}
}  // namespace
