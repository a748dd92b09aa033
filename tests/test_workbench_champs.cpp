// Arithmetic errors that one field's value causes name that field, as the
// conversion errors name the field they read: a table of fields and values,
// each with the handler that uses it and the message it gives; and the
// errors that no field causes, which name none.
#include <QCheckBox>
#include <QPushButton>
#include <fstream>
#include <functional>

#include "test_workbench_outils.h"

namespace {
// One entry, the constant 1000 over −1 … 1 in 5 samples without noise.
const char* const catalogue_constant =
    "[General]\nnb_fonctions=1\nsel=0\n[0]\nfichier=0\nexpr=1000\nxmin=-1\nxmax=1\nnechant=5\nbruit=0\n";

struct cas_champ {
    const char* nom;
    std::function<void()> action;  // sets the values and runs the handler
    std::string debut;             // the message, or its beginning when fin is not empty
    std::string fin = {};
};
}  // namespace

class ErreursChamps : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        std::ofstream(dossier_du_programme.path().toStdString() + "/fonctions.ini", std::ios::binary)
            << catalogue_constant;
    }
    // The program started again on its folder, with the entry generated.
    void redemarrer() {
        { const fenetres fermees = std::move(f); }
        f = creer_fenetres();
        fenetre = f.fmMain.get();
        hasard_initialiser(1234);
        messages.clear();
        erreurs.clear();
    }
    void cocher(const char* nom) const { ctl<QCheckBox>(nom)->setChecked(true); }
    // A forecasting network of 10 inputs over 100 samples, with the clock.
    void prevoir_avec_horloge(const char* periode) {
        fenetre->choisir_mode(1);
        charger(grille_de(100, 0, 99, [](double x) { return std::sin(x / 3); }));
        creer();
        cocher("cbHorl");
        taper("edPer", periode);
    }
    void taper_manuel(const char* nom, const char* texte) const {
        f.fmUser->findChild<QLineEdit*>(nom)->setText(texte);
    }
    void verifier(const cas_champ& c) {
        SCOPED_TRACE(c.nom);
        redemarrer();
        ASSERT_TRUE(erreurs.empty()) << erreurs.front();
        c.action();
        ASSERT_EQ(erreurs.size(), 1u);
        const std::string& e = erreurs.front();
        if (c.fin.empty()) {
            EXPECT_EQ(e, c.debut);
        } else {
            EXPECT_EQ(e.substr(0, c.debut.size()), c.debut) << e;
            ASSERT_GE(e.size(), c.fin.size()) << e;
            EXPECT_EQ(e.substr(e.size() - c.fin.size()), c.fin) << e;
        }
    }
};

TEST_F(ErreursChamps, uneErreurArithmetiqueNommeLeChampDontLaValeurLaCause) {
    const std::string division = "Division par zéro", invalide = "Opération en virgule flottante invalide",
                      depassement = "Dépassement de capacité en virgule flottante";
    const cas_champ table[] = {
        // creation: each draw divides the lower bound by the upper one
        {"borne init. max 0", [this] { taper("edInitM", "0"); cliquer("btnCreer"); },
         division + " (borne init. max)"},
        {"bornes 0 et 0", [this] { taper("edInit", "0"); taper("edInitM", "0"); cliquer("btnCreer"); },
         invalide + " (borne init. max)"},
        {"borne init. min 1e9", [this] { taper("edInit", "1e9"); cliquer("btnCreer"); },
         invalide + " (borne init. min)"},
        {"borne init. min 1 pour 0.0001", [this] { taper("edInit", "1"); taper("edInitM", "0.0001"); cliquer("btnCreer"); },
         invalide + " (borne init. min)"},
        // generation: the step of one sample, the noise
        {"FONCTION échant. 1", [this] { taper("edNechantF", "1"); cliquer("btnGenererF"); },
         division + " (FONCTION, échant.)"},
        {"FONCTION échant. 1 sur une étendue nulle",
         [this] { taper("edXminF", "0.5"); taper("edXmaxF", "0.5"); taper("edNechantF", "1"); cliquer("btnGenererF"); },
         invalide + " (FONCTION, échant.)"},
        {"FONCTION bruit (%) 1e308", [this] { taper("edBruitF", "1e308"); cliquer("btnGenererF"); },
         depassement + " : la valeur bruitée est infinie en x = ", " (FONCTION, bruit (%))."},
        // evaluation: the step of one point, the noise of "bruiter (%)"
        {"EVALUATION échant. 1", [this] { creer(); taper("edNechantE", "1"); cliquer("btnEvaluer"); },
         division + " (EVALUATION, échant.)"},
        {"EVALUATION échant. 1 sur une étendue nulle",
         [this] { creer(); taper("edXminE", "0.2"); taper("edXmaxE", "0.2"); taper("edNechantE", "1"); cliquer("btnEvaluer"); },
         invalide + " (EVALUATION, échant.)"},
        {"EVALUATION bruiter (%) 1e308",
         [this] { creer(); reseau().poids(2, 0, 0) = 1e5; taper("edBruitP", "1e308"); cliquer("btnBruit"); },
         depassement + " (EVALUATION, bruiter (%))"},
        // the clock, in the evaluation and in a pass
        {"période 1, evaluer", [this] { prevoir_avec_horloge("1"); cliquer("btnEvaluer"); },
         invalide + " (horloge - période)"},
        {"période 0, evaluer", [this] { prevoir_avec_horloge("0"); cliquer("btnEvaluer"); },
         division + " (horloge - période)"},
        {"période 1, apprendre série", [this] { prevoir_avec_horloge("1"); cliquer("btnApprendre"); },
         invalide + " (horloge - période)"},
        {"période abc, evaluer", [this] { prevoir_avec_horloge("abc"); cliquer("btnEvaluer"); },
         "« abc » n'est pas un nombre entier valide (horloge - période)"},
        // the manual window's vertical range, from −0.001 … 0.5
        {"y max -5", [this] { taper_manuel("edYmax", "-5"); f.fmUser->btnAppliq->click(); },
         "Le maximum de l'axe doit être supérieur ou égal au minimum (y max)"},
        {"y min 0.6", [this] { taper_manuel("edYmin", "0.6"); taper_manuel("edYmax", "0.3"); f.fmUser->btnAppliq->click(); },
         "Le minimum de l'axe doit être inférieur ou égal au maximum (y min)"},
    };
    for (const cas_champ& c : table) verifier(c);
}

// What no single field causes names none: an amplitude of 0 (a constant
// function), an empty sample set, a network that overflows.
TEST_F(ErreursChamps, uneErreurQuAucunChampNeCauseNEnNommeAucun) {
    const cas_champ table[] = {
        {"amplitude nulle", [this] { creer(); cliquer("btnEvaluer"); }, "Division par zéro"},
        {"aucun échantillon", [this] { taper("edNechantF", "0"); cliquer("btnGenererF"); creer(); cliquer("btnApprendre"); },
         "Division par zéro"},
        {"une prévision qui déborde",
         [this] {
             prevoir_avec_horloge("24");
             reseau().seuil(2, 0) = 1.7e308;
             reseau().poids(2, 0, 0) = 1.7e308;
             reseau().poids(2, 0, 1) = 1.7e308;
             cliquer("btnEvaluer");
         },
         "Dépassement de capacité en virgule flottante"},
    };
    for (const cas_champ& c : table) verifier(c);
}
