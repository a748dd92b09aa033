// The add-function dialog, driven offscreen: the example it opens with, the
// interpretation and its messages, the choice between expression and values
// file with the enabling of "ok", the file dialog it asks for, what it offers
// the main window, and its state from one showing to the next. Its message,
// file and modal displays are answered through the seams.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application_de_test.h"
#include "expression/exp_arith.h"
#include "platform/dialogues.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/modal.h"
#include "test_expression_outils.h"
#include "gui/addf.h"
#include "gui/import_tableau.h"
#include "gui/widgets/lien.h"

namespace {

const char* const filtre_valeurs =
    "Fichiers texte (*.txt)|*.txt|Fichiers prévision (*.prv)|*.prv|Tous les fichiers (*.*)|*.*";

struct demande_fichier {
    std::string filtre;
    int filtre_choisi;
};

class Ajout : public ::testing::Test {
protected:
    void SetUp() override {
        application_de_test();
        definir_separateur('.');
        construire_tables();
        message_ = definir_afficheur([this](const std::string& t) { messages.push_back(t); });
        ouvrir_ = definir_choix_ouvrir([this](const std::string& filtre, int choisi) {
            demandes.push_back({filtre, choisi});
            if (reponses.empty()) return std::optional<std::string>{};
            const std::optional<std::string> r = reponses.front();
            reponses.pop_front();
            return r;
        });
        erreur_ = definir_afficheur_erreur([this](const std::string& t) { erreurs.push_back(t); });
        // The import window, answered by `importer`; any other dialog, by the
        // program's own display.
        modal_ = definir_executeur_modal(nullptr);
        definir_executeur_modal([this](QDialog& dialogue) {
            if (auto* i = dynamic_cast<TfmImportTableau*>(&dialogue)) {
                ++imports;
                return importer ? importer(*i) : int(QDialog::Rejected);
            }
            return modal_(dialogue);
        });
        ASSERT_TRUE(dossier.isValid());
        existant = dossier.filePath("série.prv").toStdString();
        QFile f(QString::fromStdString(existant));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        manquant = dossier.filePath("absent.prv").toStdString();
        creer();
    }
    void TearDown() override {
        d.reset();
        definir_afficheur(message_);
        definir_afficheur_erreur(erreur_);
        definir_choix_ouvrir(ouvrir_);
        definir_executeur_modal(modal_);
        definir_separateur('.');
        construire_tables();
    }

    void creer() {
        d.reset();
        d = std::make_unique<TfmAjouterF>();
    }

    template <class T = QWidget>
    T* ctl(const char* nom) const {
        T* w = d->findChild<T*>(nom);
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
    QString texte(const char* nom) const { return ctl<QLineEdit>(nom)->text(); }
    void taper(const QString& t) const {
        QLineEdit* e = ctl<QLineEdit>("edFonction");
        e->selectAll();
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, t);
    }
    void cliquer(const char* nom) const { ctl<QAbstractButton>(nom)->click(); }
    void interpreter(const QString& t) const {
        taper(t);
        cliquer("btnInterpret");
    }
    bool ok_actif() const { return ctl("btnOk")->isEnabled(); }

    // Shows the dialog through the modal seam, as the main window does, with
    // `action` standing for the user; a showing the action leaves open is
    // closed as by the window's close box.
    int montrer(const std::function<void()>& action) {
        const executeur_modal avant = definir_executeur_modal(nullptr);
        definir_executeur_modal([action, avant](QDialog& dialogue) {
            if (dynamic_cast<TfmImportTableau*>(&dialogue)) return avant(dialogue);
            dialogue.setResult(0);
            dialogue.show();
            action();
            if (dialogue.isVisible()) dialogue.reject();
            return dialogue.result();
        });
        const int r = executer_modal(*d);
        definir_executeur_modal(avant);
        return r;
    }

    std::string tableau(const char* nom) const { return std::string(TEST_SOURCE_DIR) + "/fixtures/tableau/" + nom; }

    std::unique_ptr<TfmAjouterF> d;
    std::function<int(TfmImportTableau&)> importer;
    int imports = 0;
    std::vector<std::string> messages, erreurs;
    std::vector<demande_fichier> demandes;
    std::deque<std::optional<std::string>> reponses;
    QTemporaryDir dossier;
    std::string existant, manquant;

private:
    afficheur message_;
    afficheur_erreur erreur_;
    choix_fichier ouvrir_;
    executeur_modal modal_;
};

// ------------------------------------------------------------ first showing

class PremiereOuverture : public Ajout, public ::testing::WithParamInterface<char> {};

TEST_P(PremiereOuverture, lExempleAvecLeSeparateurDeLUtilisateurEtSaFormeInterpretee) {
    const char sep = GetParam();
    sous_separateur separateur(sep);
    creer();
    const bool virgule = sep == ',';
    const QString exemple = virgule ? "16,72*x^2 - 0,075" : "16.72*x^2 - 0.075";
    EXPECT_EQ(texte("edFonction"), exemple);
    EXPECT_EQ(texte("edInterpret"), virgule ? "(16,72 * (x ^ 2)) – 0,075" : "(16.72 * (x ^ 2)) – 0.075");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(ok_actif());
    EXPECT_TRUE(ctl<QRadioButton>("rbFonction")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>("rbValeurs")->isChecked());
    EXPECT_TRUE(ctl("gbFonction")->isEnabled());
    EXPECT_FALSE(ctl("gbValeurs")->isEnabled());
    EXPECT_FALSE(ctl("Button1")->isEnabled());
    // What the main window would store: the normal form, unchanged here.
    EXPECT_TRUE(d->fonction_choisie());
    EXPECT_EQ(QString::fromStdString(d->texte_fonction()), exemple);
    EXPECT_EQ(d->fichier_choisi(), "");
}

INSTANTIATE_TEST_SUITE_P(Separateurs, PremiereOuverture, ::testing::Values('.', ','),
                         [](const auto& info) { return info.param == '.' ? "point" : "virgule"; });

// ------------------------------------------------------------ appearance

TEST_F(Ajout, fenetreFixeTitreEtLibelles) {
    EXPECT_EQ(d->objectName(), "fmAjouterF");
    EXPECT_EQ(d->windowTitle(), "ajouter une fonction");
    // The described 429 × 203, and below it the table's strip.
    EXPECT_EQ(d->size(), QSize(429, 203 + 72));
    EXPECT_EQ(d->minimumSize(), QSize(429, 203 + 72));
    EXPECT_EQ(d->maximumSize(), QSize(429, 203 + 72));
    const std::pair<const char*, const char*> libelles[] = {
        {"rbFonction", "Fonction"}, {"rbValeurs", "Valeurs"},    {"btnInterpret", "interpréter"},
        {"Button1", "Fichier"},     {"btnOk", "ok"},             {"btnAnnuler", "annuler"},
        {"rbTableau", "Tableau (CSV, texte)"}, {"btnTableau", "Fichier"}};
    for (const auto& [nom, libelle] : libelles) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(ctl<QAbstractButton>(nom)->text(), QString::fromUtf8(libelle));
    }
    EXPECT_EQ(ctl<QLabel>("Label1")->text(), "interprété :");
    EXPECT_EQ(ctl<QGroupBox>("gbFonction")->title(), "");
    EXPECT_EQ(ctl<QGroupBox>("gbValeurs")->title(), "");
    EXPECT_EQ(ctl<QGroupBox>("gbTableau")->title(), "");
    EXPECT_FALSE(ctl<QLineEdit>("edFonction")->isReadOnly());
    EXPECT_TRUE(ctl<QLineEdit>("edInterpret")->isReadOnly());
    EXPECT_TRUE(ctl<QPushButton>("btnInterpret")->isDefault());
    for (const char* nom : {"btnOk", "btnAnnuler", "Button1", "btnInterpret", "btnTableau"}) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(ctl<QPushButton>(nom)->autoDefault());  // Enter is for "interpréter" only
    }
}

TEST_F(Ajout, laFormeInterpreteeEnGrasAvecEmpattementsDeDixNeufPixels) {
    const QFont police = ctl("edInterpret")->font();
    EXPECT_TRUE(police.bold());
    EXPECT_EQ(police.pixelSize(), 19);
    EXPECT_EQ(police.family(), "Times New Roman");
    EXPECT_EQ(police.styleHint(), QFont::Serif);
    // The edit is tall enough for that font.
    EXPECT_GE(ctl("edInterpret")->height(), QFontMetrics(police).height() + 4);
}

QRect dans_fenetre(const QWidget* w, const QWidget* fenetre) {
    return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size());
}

TEST_F(Ajout, groupeExpressionAGaucheGroupeFichierADroiteBoutonsEnBasADroite) {
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* gbF = ctl("gbFonction");
    auto* gbV = ctl("gbValeurs");
    auto* gbT = ctl("gbTableau");
    for (const char* nom : {"edFonction", "Label1", "edInterpret", "btnInterpret"})
        EXPECT_EQ(ctl(nom)->parentWidget(), gbF) << nom;
    EXPECT_EQ(ctl("Button1")->parentWidget(), gbV);
    EXPECT_EQ(ctl("btnTableau")->parentWidget(), gbT);
    EXPECT_EQ(ctl("lbTableau")->parentWidget(), gbT);
    // The described part keeps its place; the table's strip lies below the
    // expression group, as wide.
    EXPECT_LE(gbF->geometry().bottom(), 203);
    EXPECT_GT(ctl("rbTableau")->geometry().top(), gbF->geometry().bottom());
    EXPECT_EQ(gbT->geometry().left(), gbF->geometry().left());
    EXPECT_EQ(gbT->geometry().width(), gbF->geometry().width());
    // The radio buttons are the groups' titles, on their top edges, and not
    // inside them: disabling a group leaves its title clickable.
    for (const auto& [rb, gb] :
         {std::pair{"rbFonction", gbF}, std::pair{"rbValeurs", gbV}, std::pair{"rbTableau", gbT}}) {
        SCOPED_TRACE(rb);
        const QRect r = ctl(rb)->geometry();
        EXPECT_EQ(ctl(rb)->parentWidget(), d.get());
        EXPECT_LT(r.top(), gb->geometry().top());
        EXPECT_GT(r.bottom(), gb->geometry().top());
        EXPECT_TRUE(gb->geometry().adjusted(0, -r.height(), 0, 0).contains(r));
    }
    EXPECT_LT(gbF->geometry().right(), gbV->geometry().left());
    const QRect client = d->rect();
    for (const char* nom : {"btnOk", "btnAnnuler"}) {
        SCOPED_TRACE(nom);
        const QRect b = ctl(nom)->geometry();
        EXPECT_GT(b.top(), gbV->geometry().bottom());
        EXPECT_GT(b.left(), gbF->geometry().right());
        EXPECT_FALSE(b.intersects(gbF->geometry()));
        EXPECT_GT(b.left(), gbT->geometry().right());
    }
    EXPECT_FALSE(ctl("btnOk")->geometry().intersects(ctl("btnAnnuler")->geometry()));
    // Everything inside the client area, every caption whole.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(client.contains(dans_fenetre(w, d.get())));
        const QFontMetrics fm(w->font());
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_GE(b->width(), fm.horizontalAdvance(b->text()) + 8);
        } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
            EXPECT_GE(rb->width(), rb->sizeHint().width());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(l->width(), fm.horizontalAdvance(l->text()));
        }
    }
    // The example's printed form shows whole in its edit.
    auto* interpret = ctl<QLineEdit>("edInterpret");
    EXPECT_LT(QFontMetrics(interpret->font()).horizontalAdvance(interpret->text()), interpret->width() - 8);
}

// ------------------------------------------------------------ interpretation

TEST_F(Ajout, interpreterMontreLaFormeImprimeeEtLaisseOkSelonLeNombreDeVariables) {
    struct cas {
        const char* tape;
        const char* imprime;
        const char* normal;
        std::vector<std::string> messages;
        bool ok;
    };
    const std::vector<cas> table = {
        {"x*y", "x * y", "x*y", {"Une seule variable autorisée"}, false},
        {"x y", "x * y", "x *y", {"Une seule variable autorisée"}, false},
        {"t^2", "t ^ 2", "t^2", {}, true},
        {"2x", "2 * x", "2*x", {}, true},
        {"pi", "3.14159265358979", "pi", {}, true},
        {"sqrt(x^2+1)/(1+exp(-x))", "sqrt((x ^ 2) + 1) / (1 + exp(-x))", "sqrt(x^2+1)/(1+exp((0-x)))", {}, true},
        {"", "0", "", {}, true},
        // Rejected texts: the engine's own message, then the constant 0.
        {"x+", "0", "0", {"Syntaxe incorrecte : 'operateur_binaire )' non valide"}, true},
        {"2 sin(x)", "0", "0", {"Syntaxe incorrecte : 'valeur operateur_unaire' non valide"}, true},
        {"((x)", "0", "", {"Parenthèses asymétriques"}, true},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.tape);
        // From a state where "ok" is disabled, so that enabling shows.
        interpreter("a*b");
        ASSERT_FALSE(ok_actif());
        messages.clear();
        interpreter(QString::fromUtf8(c.tape));
        EXPECT_EQ(texte("edFonction"), QString::fromUtf8(c.tape));
        EXPECT_EQ(texte("edInterpret"), QString::fromUtf8(c.imprime));
        EXPECT_EQ(ctl("edInterpret")->toolTip(), QString::fromUtf8(c.imprime));
        EXPECT_EQ(d->texte_fonction(), c.normal);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(ok_actif(), c.ok);
    }
}

// A printed form longer than its edit shows from its start, also after the
// user moved to its end, and whole in the hint.
TEST_F(Ajout, uneLongueFormeInterpreteeSeMontreDepuisSonDebut) {
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    QLineEdit* e = ctl<QLineEdit>("edInterpret");
    std::string long_texte = "x";
    for (int i = 0; i < 12; ++i) long_texte += "+sin(" + std::to_string(i) + "x)^2";
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois);
        interpreter(QString::fromStdString(long_texte));
        const QString imprime = QString::fromStdString(arbre(long_texte).imprimer());
        ASSERT_GT(e->fontMetrics().horizontalAdvance(imprime), 2 * e->width());
        EXPECT_EQ(e->text(), imprime);
        EXPECT_EQ(e->toolTip(), imprime);
        EXPECT_EQ(e->cursorPosition(), 0);
        e->grab();  // drawn: the edit scrolls to its cursor
        EXPECT_LT(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), e->width() / 4);
        e->end(false);  // the user goes to the end; the next interpretation comes back
        e->grab();
        ASSERT_GT(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), e->width() / 2);
    }
}

// After a text the engine rejects, with its own message, the dialog shows a
// link to the help page's section on expressions, which opens it there; an
// accepted text (two variables included, which is no syntax error) hides
// it.
TEST_F(Ajout, apresUneErreurDeSyntaxeUnLienMeneALaideDesExpressions) {
    std::vector<std::string> ouvertures;
    const ouvreur precedent = definir_ouvreur([&](const std::string& c) {
        ouvertures.push_back(c);
        return true;
    });
    const std::string donnees = dossier.path().toStdString();
    definir_dossier_donnees(donnees);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* lien = ctl<label_lien>("lbAideExpressions");
    EXPECT_FALSE(lien->isVisible());
    const struct {
        const char* tape;
        const char* message;  // none: accepted
    } table[] = {
        {"x-sin(x)", "Syntaxe incorrecte : '- operateur_unaire' non valide"},
        {"x-(sin(x))", nullptr},
        {"((x)", "Parenthèses asymétriques"},
        {"x*y", nullptr},
        {"é", "Caractère incorrect : 'é'"},
        {"2x", nullptr},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.tape);
        messages.clear();
        ctl<QLineEdit>("edFonction")->setText(QString::fromUtf8(c.tape));
        cliquer("btnInterpret");
        if (c.message) {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(lien->isVisible());
            EXPECT_EQ(ctl("edInterpret")->nextInFocusChain(), lien);  // Tab reaches it
        } else {
            EXPECT_FALSE(lien->isVisible());
            EXPECT_TRUE(messages.empty() || messages == std::vector<std::string>{"Une seule variable autorisée"});
        }
    }
    interpreter("x+");
    ASSERT_TRUE(lien->isVisible());
    QTest::mouseClick(lien, Qt::LeftButton);
    ASSERT_EQ(ouvertures.size(), 1u);
    const QUrl ouverte(QString::fromStdString(ouvertures[0]));
    EXPECT_EQ(ouverte.toLocalFile().toStdString(), donnees + "/aide.html");
    EXPECT_EQ(ouverte.fragment(), "expressions");
    EXPECT_TRUE(d->isVisible());
    definir_ouvreur(precedent);
    definir_dossier_donnees("");
}

TEST_F(Ajout, deuxVariablesPuisUnClicSurFonctionDejaCocheeRendOk) {
    interpreter("x*y");
    EXPECT_EQ(messages, std::vector<std::string>{"Une seule variable autorisée"});
    EXPECT_FALSE(ok_actif());
    cliquer("rbFonction");
    EXPECT_TRUE(ctl<QRadioButton>("rbFonction")->isChecked());
    EXPECT_TRUE(ok_actif());  // although the last tree still has two variables
    EXPECT_EQ(d->texte_fonction(), "x*y");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Ajout, entreeDansLExpressionLanceInterpreterSansFermer) {
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    taper("2x");
    QTest::keyClick(ctl("edFonction"), Qt::Key_Return);
    EXPECT_EQ(texte("edInterpret"), "2 * x");
    EXPECT_EQ(d->texte_fonction(), "2*x");
    taper("x*y");
    QTest::keyClick(ctl("edFonction"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(texte("edInterpret"), "x * y");
    EXPECT_EQ(messages, std::vector<std::string>{"Une seule variable autorisée"});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->result(), 0);
}

TEST_F(Ajout, okOffreLArbreDeLaDerniereInterpretationPasLeTexteEnCours) {
    interpreter("3x^2");
    const int r = montrer([this] {
        taper("sin(x)");
        cliquer("btnOk");
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(texte("edFonction"), "sin(x)");
    EXPECT_EQ(texte("edInterpret"), "3 * (x ^ 2)");
    EXPECT_EQ(d->texte_fonction(), "3*x^2");
    EXPECT_TRUE(d->fonction_choisie());
}

// ------------------------------------------------------------ values file

TEST_F(Ajout, valeursSansFichierDesactiveOkEtLeGroupeExpression) {
    cliquer("rbValeurs");
    EXPECT_TRUE(ctl<QRadioButton>("rbValeurs")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>("rbFonction")->isChecked());
    EXPECT_FALSE(ok_actif());
    EXPECT_TRUE(ctl("gbValeurs")->isEnabled());
    EXPECT_TRUE(ctl("Button1")->isEnabled());
    EXPECT_FALSE(ctl("gbFonction")->isEnabled());
    for (const char* nom : {"edFonction", "edInterpret", "btnInterpret"}) EXPECT_FALSE(ctl(nom)->isEnabled()) << nom;
    EXPECT_TRUE(ctl("rbFonction")->isEnabled());
    EXPECT_FALSE(d->fonction_choisie());
    EXPECT_TRUE(demandes.empty());
}

TEST_F(Ajout, fichierDemandeLesPrevisionsDAbordEtUnFichierExistantRendOk) {
    cliquer("rbValeurs");
    reponses.push_back(existant);
    cliquer("Button1");
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].filtre, filtre_valeurs);
    EXPECT_EQ(demandes[0].filtre_choisi, 1);
    EXPECT_TRUE(ok_actif());
    EXPECT_EQ(d->fichier_choisi(), existant);
    EXPECT_FALSE(d->fonction_choisie());
}

TEST_F(Ajout, unFichierManquantLaisseOkCommeIlEtait) {
    cliquer("rbValeurs");
    ASSERT_FALSE(ok_actif());
    reponses.push_back(manquant);
    cliquer("Button1");
    EXPECT_FALSE(ok_actif());
    EXPECT_EQ(d->fichier_choisi(), manquant);  // chosen, though it does not exist
    cliquer("rbValeurs");                       // the rule agrees: no existing file
    EXPECT_FALSE(ok_actif());

    reponses.push_back(existant);
    cliquer("Button1");
    ASSERT_TRUE(ok_actif());
    reponses.push_back(manquant);
    cliquer("Button1");
    EXPECT_TRUE(ok_actif());
    EXPECT_EQ(d->fichier_choisi(), manquant);
}

TEST_F(Ajout, annulerLeChoixDuFichierNeChangeRien) {
    cliquer("rbValeurs");
    reponses.push_back(existant);
    cliquer("Button1");
    reponses.push_back(std::nullopt);
    cliquer("Button1");
    EXPECT_EQ(demandes.size(), 2u);
    EXPECT_TRUE(ok_actif());
    EXPECT_EQ(d->fichier_choisi(), existant);
    // Back and forth: the file chosen before still counts.
    cliquer("rbFonction");
    cliquer("rbValeurs");
    EXPECT_TRUE(ok_actif());
}

TEST_F(Ajout, retourAFonctionRendOkQuelQueSoitLeFichier) {
    struct cas {
        const char* nom;
        std::optional<std::string> fichier;
    };
    for (const cas& c : {cas{"aucun", std::nullopt}, cas{"manquant", manquant}, cas{"existant", existant}}) {
        SCOPED_TRACE(c.nom);
        creer();
        cliquer("rbValeurs");
        if (c.fichier) {
            reponses.push_back(c.fichier);
            cliquer("Button1");
        }
        cliquer("rbFonction");
        EXPECT_TRUE(ok_actif());
        EXPECT_TRUE(ctl("gbFonction")->isEnabled());
        EXPECT_FALSE(ctl("gbValeurs")->isEnabled());
        EXPECT_TRUE(d->fonction_choisie());
    }
}

TEST_F(Ajout, leChoixFaitParProgrammeSuitLaMemeRegle) {
    ctl<QRadioButton>("rbValeurs")->setChecked(true);
    EXPECT_FALSE(ok_actif());
    EXPECT_TRUE(ctl("gbValeurs")->isEnabled());
    EXPECT_FALSE(ctl("gbFonction")->isEnabled());
    ctl<QRadioButton>("rbFonction")->setChecked(true);
    EXPECT_TRUE(ok_actif());
    EXPECT_FALSE(ctl("gbValeurs")->isEnabled());
}

// ------------------------------------------------------------ showings

TEST_F(Ajout, okDonneAccepteAnnulerEtEchapDonnentRefuse) {
    struct cas {
        const char* nom;
        std::function<void()> fermer;
        int resultat;
    };
    const std::vector<cas> table = {
        {"ok", [this] { cliquer("btnOk"); }, QDialog::Accepted},
        {"annuler", [this] { cliquer("btnAnnuler"); }, QDialog::Rejected},
        {"Echap", [this] { QTest::keyClick(ctl("edFonction"), Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const cas& c : table) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(montrer(c.fermer), c.resultat);
        EXPECT_FALSE(d->isVisible());
    }
}

// The catalogue keeps 2047 characters of an entry's text: "ok" refuses a
// longer expression with a message giving the limit, and the dialog stays
// open; at the limit it closes. The same holds for a file name.
TEST_F(Ajout, okRefuseUneExpressionPlusLongueQueLeCatalogueNeLaGarde) {
    for (const std::size_t longueur : {std::size_t{2047}, std::size_t{2048}, std::size_t{5000}}) {
        SCOPED_TRACE(longueur);
        // "x+x+…+x", "+11" after it for an even length: one variable, its
        // normal form as typed.
        const std::string fin = longueur % 2 ? "" : "+11";
        std::string e = "x";
        while (e.size() + fin.size() < longueur) e += "+x";
        interpreter(QString::fromStdString(e + fin));
        ASSERT_EQ(d->texte_fonction().size(), longueur);
        messages.clear();
        bool ouvert_apres_ok = false;
        const int r = montrer([this, &ouvert_apres_ok] {
            cliquer("btnOk");
            ouvert_apres_ok = d->isVisible();
        });
        if (longueur <= 2047) {
            EXPECT_EQ(r, QDialog::Accepted);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_TRUE(ouvert_apres_ok);
            EXPECT_EQ(r, QDialog::Rejected);  // closed afterwards by its close box
            EXPECT_EQ(messages, std::vector<std::string>{"Expression trop longue : " + std::to_string(longueur) +
                                                          " caractères, le catalogue en garde 2047 au plus."});
        }
    }
    // A file name: an existing file makes "ok" active, a longer name chosen
    // next leaves it so.
    cliquer("rbValeurs");
    reponses = {existant, "/" + std::string(2100, 'n') + ".prv"};
    cliquer("Button1");
    cliquer("Button1");
    ASSERT_TRUE(ok_actif());
    messages.clear();
    EXPECT_EQ(montrer([this] { cliquer("btnOk"); }), QDialog::Rejected);
    EXPECT_EQ(messages, std::vector<std::string>{"Nom de fichier trop long : 2105 caractères, le catalogue en garde 2047 au plus."});
}

TEST_F(Ajout, lEtatResteDUneOuvertureALAutre) {
    const int premiere = montrer([this] {
        interpreter("x^3");
        cliquer("rbValeurs");
        reponses.push_back(existant);
        cliquer("Button1");
        cliquer("btnAnnuler");
    });
    EXPECT_EQ(premiere, QDialog::Rejected);

    struct vu {
        QString fonction, interprete;
        bool valeurs = false, groupe_valeurs = false, ok = false;
    } seconde_vue;
    const int seconde = montrer([&] {
        seconde_vue = {texte("edFonction"), texte("edInterpret"), ctl<QRadioButton>("rbValeurs")->isChecked(),
                       ctl("gbValeurs")->isEnabled(), ok_actif()};
        cliquer("btnOk");
    });
    EXPECT_EQ(seconde, QDialog::Accepted);
    EXPECT_EQ(seconde_vue.fonction, "x^3");
    EXPECT_EQ(seconde_vue.interprete, "x ^ 3");
    EXPECT_TRUE(seconde_vue.valeurs);
    EXPECT_TRUE(seconde_vue.groupe_valeurs);
    EXPECT_TRUE(seconde_vue.ok);
    EXPECT_FALSE(d->fonction_choisie());
    EXPECT_EQ(d->fichier_choisi(), existant);
    EXPECT_EQ(d->texte_fonction(), "x^3");
    EXPECT_EQ(demandes.size(), 1u);  // nothing asked again on showing
}

// The program's own modal display, QDialog::exec(), answered by a timer.
TEST_F(Ajout, laFenetreModaleDuProgrammeRendLeResultatDuBouton) {
    auto* minuterie = new QTimer(d.get());
    QObject::connect(minuterie, &QTimer::timeout, d.get(), [this, minuterie] {
        if (QApplication::activeModalWidget() == d.get()) {
            minuterie->stop();
            cliquer("btnOk");
        }
    });
    minuterie->start(5);
    EXPECT_EQ(executer_modal(*d), QDialog::Accepted);
}

// ------------------------------------------------------------ table

const char* const filtre_tableaux =
    "Tableaux (*.csv *.txt *.tsv *.dat)|*.csv;*.txt;*.tsv;*.dat|Tous les fichiers (*.*)|*.*";

// "Tableau (CSV, texte)": its "Fichier" asks for a table, then shows its
// import window; only that window's "ok" makes it the choice, and "ok" of
// the dialog waits for it.
TEST_F(Ajout, tableauDemandeUnFichierPuisSaFenetreDImportDontLOkRendOk) {
    cliquer("rbTableau");
    EXPECT_TRUE(ctl<QRadioButton>("rbTableau")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>("rbFonction")->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>("rbValeurs")->isChecked());
    EXPECT_TRUE(ctl("gbTableau")->isEnabled());
    EXPECT_FALSE(ctl("gbFonction")->isEnabled());
    EXPECT_FALSE(ctl("gbValeurs")->isEnabled());
    EXPECT_FALSE(ok_actif());
    EXPECT_FALSE(d->fonction_choisie());
    EXPECT_TRUE(d->tableau_coche());

    // Cancelled in the import window: nothing chosen.
    const std::string meteo = tableau("seattle_weather.csv");
    reponses.push_back(meteo);
    cliquer("btnTableau");
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].filtre, filtre_tableaux);
    EXPECT_EQ(demandes[0].filtre_choisi, 0);
    EXPECT_EQ(imports, 1);
    EXPECT_FALSE(d->tableau_choisi());
    EXPECT_FALSE(ok_actif());
    EXPECT_EQ(ctl<QLabel>("lbTableau")->text(), "");

    // Accepted, with another y column.
    importer = [](TfmImportTableau& i) {
        EXPECT_EQ(i.lbFichier->text().toStdString(), i.reglages().chemin);
        i.cmbY->setCurrentIndex(2);  // temp_max
        i.btnOk->click();
        return i.result();
    };
    reponses.push_back(meteo);
    cliquer("btnTableau");
    EXPECT_EQ(imports, 2);
    ASSERT_TRUE(d->tableau_choisi());
    EXPECT_EQ(d->tableau_choisi()->chemin, meteo);
    EXPECT_EQ(d->tableau_choisi()->y, (colonne_tableau{2, "temp_max"}));
    EXPECT_TRUE(d->tableau_choisi()->x_date);
    EXPECT_EQ(ctl<QLabel>("lbTableau")->text(), "seattle_weather.csv [temp_max]");
    EXPECT_EQ(ctl("lbTableau")->toolTip().toStdString(), meteo);
    EXPECT_TRUE(ok_actif());
    EXPECT_EQ(d->fichier_choisi(), "");  // the values file's choice is its own
    EXPECT_TRUE(erreurs.empty());
    EXPECT_EQ(montrer([this] { cliquer("btnOk"); }), QDialog::Accepted);
    EXPECT_TRUE(d->tableau_coche());
}

// With a table chosen, "Fonction" and "Valeurs" follow their own rule; back
// on "Tableau", "ok" follows the table, which must still exist.
TEST_F(Ajout, lesChoixFonctionEtValeursGardentLeurRegleAvecUnTableauChoisi) {
    const std::string copie = dossier.filePath("mesures.csv").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(tableau("co2_mauna_loa.csv")), QString::fromStdString(copie)));
    importer = [](TfmImportTableau& i) {
        i.btnOk->click();
        return i.result();
    };
    cliquer("rbTableau");
    reponses.push_back(copie);
    cliquer("btnTableau");
    ASSERT_TRUE(ok_actif());
    cliquer("rbValeurs");
    EXPECT_FALSE(ok_actif());  // no values file chosen
    EXPECT_FALSE(ctl("gbTableau")->isEnabled());
    cliquer("rbFonction");
    EXPECT_TRUE(ok_actif());
    cliquer("rbTableau");
    EXPECT_TRUE(ok_actif());
    EXPECT_FALSE(ctl("gbFonction")->isEnabled());
    ASSERT_TRUE(QFile::remove(QString::fromStdString(copie)));
    cliquer("rbTableau");
    EXPECT_FALSE(ok_actif());
    // A values file chosen makes "Valeurs" ready, not "Tableau".
    cliquer("rbValeurs");
    reponses.push_back(existant);
    cliquer("Button1");
    EXPECT_TRUE(ok_actif());
    cliquer("rbTableau");
    EXPECT_FALSE(ok_actif());
}

// The same file opens again with the settings chosen for it; another file
// with what its detection proposes.
TEST_F(Ajout, leMemeTableauSeRouvreAvecSesReglages) {
    const std::string meteo = tableau("seattle_weather.csv");
    std::vector<reglages_tableau> vus;
    importer = [&vus](TfmImportTableau& i) {
        vus.push_back(i.reglages());
        if (vus.size() == 1) i.cmbY->setCurrentIndex(3);  // temp_min
        i.btnOk->click();
        return i.result();
    };
    cliquer("rbTableau");
    reponses = {meteo, meteo, tableau("co2_mauna_loa.csv")};
    cliquer("btnTableau");
    cliquer("btnTableau");
    cliquer("btnTableau");
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].y, (colonne_tableau{1, "precipitation"}));
    EXPECT_EQ(vus[1].y, (colonne_tableau{3, "temp_min"}));
    EXPECT_EQ(vus[2].y, (colonne_tableau{1, "CO2"}));
    EXPECT_EQ(d->tableau_choisi()->chemin, tableau("co2_mauna_loa.csv"));
}

// A table that cannot be shown (missing, or a line beyond 1 Mio among its
// first rows) is reported, naming it, and changes nothing.
TEST_F(Ajout, unTableauQuiNePeutEtreMontreEstSignaleEtNeChangeRien) {
    const std::string long_ = dossier.filePath("long.csv").toStdString();
    {
        QFile f(QString::fromStdString(long_));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a,b\n1,2\n");
        f.write(QByteArray((1 << 20) + 10, '7'));
        f.write("\n");
    }
    importer = [](TfmImportTableau& i) {
        i.btnOk->click();
        return i.result();
    };
    cliquer("rbTableau");
    reponses = {tableau("co2_mauna_loa.csv"), long_, dossier.filePath("absent.csv").toStdString()};
    cliquer("btnTableau");
    ASSERT_TRUE(ok_actif());
    cliquer("btnTableau");
    cliquer("btnTableau");
    ASSERT_EQ(erreurs.size(), 2u);
    EXPECT_NE(erreurs[0].find("La ligne n° 3 du fichier « " + long_ + " » dépasse 1 Mio."), std::string::npos)
        << erreurs[0];
    EXPECT_NE(erreurs[1].find("absent.csv » n'existe pas."), std::string::npos) << erreurs[1];
    EXPECT_EQ(imports, 1);  // the window never showed for them
    EXPECT_EQ(d->tableau_choisi()->chemin, tableau("co2_mauna_loa.csv"));
    EXPECT_EQ(ctl<QLabel>("lbTableau")->text(), "co2_mauna_loa.csv [CO2]");
    EXPECT_TRUE(ok_actif());
}

// A file given to the program: a values file is chosen at once; a table
// after its import window, whose "annuler" leaves the dialog as it was.
TEST_F(Ajout, unFichierDonneAuProgrammePrepareLeDialogue) {
    EXPECT_TRUE(d->preparer_valeurs(existant));
    EXPECT_TRUE(ctl<QRadioButton>("rbValeurs")->isChecked());
    EXPECT_EQ(d->fichier_choisi(), existant);
    EXPECT_TRUE(ok_actif());
    EXPECT_FALSE(d->preparer_tableau(tableau("co2_mauna_loa.csv")));  // "annuler"
    EXPECT_TRUE(ctl<QRadioButton>("rbValeurs")->isChecked());
    EXPECT_FALSE(d->tableau_choisi());
    importer = [](TfmImportTableau& i) {
        i.btnOk->click();
        return i.result();
    };
    EXPECT_TRUE(d->preparer_tableau(tableau("co2_mauna_loa.csv")));
    EXPECT_TRUE(d->tableau_coche());
    EXPECT_TRUE(ctl("gbTableau")->isEnabled());
    EXPECT_FALSE(ctl("gbValeurs")->isEnabled());
    EXPECT_TRUE(ok_actif());
    EXPECT_TRUE(demandes.empty());  // no file dialog
}

}  // namespace
