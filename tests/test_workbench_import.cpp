// The import window of a text table, driven offscreen: the settings it
// detects shown in its controls and set through them, the first rows redrawn
// in place at every change, the columns chosen, dated x with its unit, and
// the rows the reading leaves out counted with their first lines before
// "ok". Real tables: the fixtures made from the shipped series and a day by
// day weather table as a data portal gives it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "application_de_test.h"
#include "test_accessibilite_outils.h"
#include "platform/dialogues.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "gui/import_tableau.h"
#include "gui/widgets/accessibilite.h"

namespace {
std::string fixture(const char* nom) { return std::string(TEST_SOURCE_DIR) + "/fixtures/tableau/" + nom; }

class Import : public ::testing::Test {
protected:
    void SetUp() override {
        application_de_test();
        definir_separateur('.');
        ASSERT_TRUE(dossier.isValid());
    }

    std::string poser(const std::string& nom, const std::string& texte) const {
        const std::string chemin = dossier.filePath(QString::fromStdString(nom)).toStdString();
        std::ofstream(chemin, std::ios::binary) << texte;
        return chemin;
    }
    TfmImportTableau& ouvrir(const std::string& chemin) {
        w = std::make_unique<TfmImportTableau>();
        w->ouvrir(chemin);
        return *w;
    }
    TfmImportTableau& ouvrir_texte(const std::string& texte) { return ouvrir(poser("t.csv", texte)); }

    // The preview as the user reads it: the columns' titles, each row's line
    // number and cells.
    QStringList titres() const {
        QStringList t;
        for (int j = 0; j < w->twApercu->columnCount(); ++j) t << w->twApercu->horizontalHeaderItem(j)->text();
        return t;
    }
    QStringList lignes() const {
        QStringList t;
        for (int i = 0; i < w->twApercu->rowCount(); ++i) t << w->twApercu->verticalHeaderItem(i)->text();
        return t;
    }
    QStringList rangee(int i) const {
        QStringList t;
        for (int j = 0; j < w->twApercu->columnCount(); ++j) t << w->twApercu->item(i, j)->text();
        return t;
    }
    // Whether row i is shown as left out (grey).
    bool grise(int i) const { return w->twApercu->item(i, 0)->foreground().color() == QColor(Qt::gray); }
    QStringList elements(const QComboBox* c) const {
        QStringList t;
        for (int k = 0; k < c->count(); ++k) t << c->itemText(k);
        return t;
    }

    QTemporaryDir dossier;
    std::unique_ptr<TfmImportTableau> w;
};
}  // namespace

// What detection finds shows in the controls, for each kind of table.
TEST_F(Import, laDetectionSeMontreDansLesReglages) {
    const struct {
        const char* nom;
        std::string texte;
        int separateur, decimale;
        bool entete;
        int x, y;  // the lists' items: x 0 is the row's number
    } cas[] = {
        {"virgules", "a,b\n1.5,2\n2.5,3\n", 0, 0, true, 1, 1},
        {"points-virgules et virgule décimale", "t;v\n1,5;2\n2,5;3\n", 1, 1, true, 1, 1},
        {"tabulations sans entête", "1\t2\t3\n4\t5\t6\n", 2, 0, false, 1, 1},
        {"espaces", "  1   2\n  3   4\n", 3, 0, false, 1, 1},
        {"une seule colonne", "mesure\n1\n2\n", 0, 0, true, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ouvrir_texte(c.texte);
        EXPECT_EQ(w->cmbSeparateur->currentIndex(), c.separateur);
        EXPECT_EQ(w->cmbDecimale->currentIndex(), c.decimale);
        EXPECT_EQ(w->cbEntete->isChecked(), c.entete);
        EXPECT_EQ(w->cmbX->currentIndex(), c.x);
        EXPECT_EQ(w->cmbY->currentIndex(), c.y);
        EXPECT_EQ(w->cmbX->itemText(0), QString::fromUtf8("numéro de ligne"));
        EXPECT_TRUE(w->btnOk->isEnabled());
        EXPECT_EQ(static_cast<int>(w->reglages().separateur), c.separateur);
        EXPECT_EQ(static_cast<int>(w->reglages().decimale), c.decimale);
        EXPECT_EQ(w->reglages().entete, c.entete);
    }
}

// The weather table: its columns named in the lists, the date as x, the
// first column of numbers as y; each setting changed through its control
// reaches the settings and the summary.
TEST_F(Import, laMeteoSeReglePuisChaqueChoixChangeLesReglages) {
    ouvrir(fixture("seattle_weather.csv"));
    EXPECT_EQ(w->windowTitle(), "importer un tableau");
    EXPECT_EQ(w->lbFichier->text().toStdString(), fixture("seattle_weather.csv"));
    const QStringList colonnes = {"date", "precipitation", "temp_max", "temp_min", "wind", "weather"};
    EXPECT_EQ(elements(w->cmbY), colonnes);
    EXPECT_EQ(elements(w->cmbX), QStringList{QString::fromUtf8("numéro de ligne")} + colonnes);
    EXPECT_EQ(w->cmbX->currentText(), "date");
    EXPECT_EQ(w->cmbY->currentText(), "precipitation");
    EXPECT_EQ(w->lbUnite->text(), QString::fromUtf8("x : « date », en jours depuis le 2012-01-01"));
    EXPECT_EQ(w->lbIgnorees->text(), QString::fromUtf8("1461 échantillons lus ; aucune ligne ignorée."));
    EXPECT_FALSE(w->cbFiltre->isVisibleTo(w.get()));

    w->cmbY->setCurrentIndex(2);
    EXPECT_EQ(w->reglages().y, (colonne_tableau{2, "temp_max"}));
    w->cmbX->setCurrentIndex(4);  // temp_min: numbers, not dates
    EXPECT_FALSE(w->reglages().x_ligne);
    EXPECT_FALSE(w->reglages().x_date);
    EXPECT_EQ(w->reglages().x, (colonne_tableau{3, "temp_min"}));
    EXPECT_EQ(w->lbUnite->text(), QString::fromUtf8("x : « temp_min »"));
    w->cmbX->setCurrentIndex(0);
    EXPECT_TRUE(w->reglages().x_ligne);
    EXPECT_EQ(w->lbUnite->text(), QString::fromUtf8("x : le numéro de la ligne (0, 1, 2 …)"));
    w->cmbX->setCurrentIndex(1);
    EXPECT_TRUE(w->reglages().x_date);
    // The words of "weather" are no numbers: every row is left out and "ok"
    // waits for a column that gives samples.
    w->cmbY->setCurrentIndex(5);
    EXPECT_FALSE(w->btnOk->isEnabled());
    EXPECT_NE(w->lbIgnorees->text().toStdString().find("0 échantillons lus ; 1461 lignes ignorées"), std::string::npos)
        << w->lbIgnorees->text().toStdString();
    EXPECT_NE(w->lbIgnorees->text().toStdString().find("Ces réglages ne donnent aucun échantillon."), std::string::npos);
    w->cmbY->setCurrentIndex(4);
    EXPECT_TRUE(w->btnOk->isEnabled());
    w->cmbDecimale->setCurrentIndex(1);  // under the comma, "4.7" is no number
    EXPECT_EQ(w->reglages().decimale, separateur_decimal::virgule);
    EXPECT_FALSE(w->btnOk->isEnabled());
    w->cmbDecimale->setCurrentIndex(0);
    w->cbEntete->setChecked(false);
    EXPECT_FALSE(w->reglages().entete);
    EXPECT_EQ(w->reglages().y, (colonne_tableau{4, ""}));  // the same column, by its place
    EXPECT_EQ(w->cmbY->currentText(), "colonne 5");
    EXPECT_NE(w->lbIgnorees->text().toStdString().find("1 ligne ignorée"), std::string::npos);  // the header line
    w->cbEntete->setChecked(true);
    EXPECT_EQ(w->reglages().y, (colonne_tableau{4, "wind"}));
    // "ok" leaves the settings shown.
    w->btnOk->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(reglages_en_texte(w->reglages()),
              "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=4:wind");
}

// The preview is the same table widget redrawn: another separator splits
// the rows anew (and proposes columns for them), the header line becomes the
// columns' titles or a row, the chosen columns are titled, and rows the
// reading would leave out turn grey.
TEST_F(Import, lApercuEstRedessineQuandUnReglageChange) {
    ouvrir_texte("jour;valeur;note\n1;2,5;a\n2;NA;b\n3;4,5;c\n");
    const QTableWidget* table = w->twApercu;
    EXPECT_EQ(titres(), (QStringList{"x : jour", "y : valeur", "note"}));
    EXPECT_EQ(lignes(), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(rangee(0), (QStringList{"1", "2,5", "a"}));
    EXPECT_FALSE(grise(0));
    EXPECT_TRUE(grise(1));
    EXPECT_FALSE(grise(2));

    w->cmbSeparateur->setCurrentIndex(0);  // commas: "1;2" and "5;a" …
    EXPECT_EQ(w->twApercu, table);
    EXPECT_EQ(titres(), (QStringList{"y : jour;valeur;note", "colonne 2"}));
    EXPECT_EQ(rangee(0), (QStringList{"1;2", "5;a"}));
    EXPECT_EQ(w->twApercu->columnCount(), 2);
    EXPECT_TRUE(w->reglages().x_ligne);
    w->cmbSeparateur->setCurrentIndex(1);
    EXPECT_EQ(titres(), (QStringList{"x : jour", "y : valeur", "note"}));

    w->cmbDecimale->setCurrentIndex(0);  // "2,5" no longer reads
    EXPECT_TRUE(grise(0));
    EXPECT_TRUE(grise(2));
    w->cmbDecimale->setCurrentIndex(1);
    EXPECT_FALSE(grise(0));

    w->cbEntete->setChecked(false);
    EXPECT_EQ(titres(), (QStringList{"x : colonne 1", "y : colonne 2", "colonne 3"}));
    EXPECT_EQ(lignes(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(rangee(0), (QStringList{"jour", "valeur", "note"}));
    EXPECT_TRUE(grise(0));
    w->cbEntete->setChecked(true);
    w->cmbY->setCurrentIndex(0);
    w->cmbX->setCurrentIndex(0);
    EXPECT_EQ(titres(), (QStringList{"y : jour", "valeur", "note"}));
    w->cmbX->setCurrentIndex(1);
    EXPECT_EQ(titres(), (QStringList{"x, y : jour", "valeur", "note"}));
    EXPECT_EQ(w->twApercu, table);
}

// At most 20 rows, the header line included, each cell as the file holds it.
TEST_F(Import, lApercuMontreLesVingtPremieresLignes) {
    ouvrir(fixture("co2_mauna_loa.csv"));
    EXPECT_EQ(w->twApercu->rowCount(), 19);
    EXPECT_EQ(titres(), (QStringList{"x : Date", "y : CO2"}));
    EXPECT_EQ(rangee(0), (QStringList{"1958-03-01", "315.7"}));
    EXPECT_EQ(lignes().front(), "2");
    EXPECT_EQ(lignes().back(), "20");
    EXPECT_EQ(w->lbUnite->text(), QString::fromUtf8("x : « Date », en jours depuis le 1958-03-01"));
    EXPECT_EQ(w->lbIgnorees->text(), QString::fromUtf8("746 échantillons lus ; aucune ligne ignorée."));
}

// The hourly series: rows an hour apart give x in hours.
TEST_F(Import, desLignesAMoinsDUnJourDIntervalleComptentEnHeures) {
    ouvrir(fixture("seattle_temperature_horaire.csv"));
    EXPECT_TRUE(w->reglages().x_date);
    EXPECT_EQ(w->lbUnite->text(), QString::fromUtf8("x : « date », en heures depuis le 2010-01-01 01:00"));
    ASSERT_TRUE(w->lecture());
    EXPECT_EQ(w->lecture()->unite, unite_temps::heures);
    EXPECT_EQ(w->lecture()->echantillons, 8759u);
}

// Rows left out are counted with their first lines, shown before "ok".
TEST_F(Import, lesLignesIgnoreesSontMontreesAvantOk) {
    const struct {
        const char* nom;
        std::string texte;
        std::string resume;
    } cas[] = {
        {"aucune", "x,y\n1,2\n3,4\n", "2 échantillons lus ; aucune ligne ignorée."},
        {"une", "x,y\n1,2\n3,NA\n5,6\n", "2 échantillons lus ; 1 ligne ignorée (une cellule vide, « NA », « - » ou "
                                         "qui n'est pas un nombre) : ligne 3."},
        {"trois", "x,y\n1,2\n2,\n3,-\n4,5\n\n5,douze\n6,7\n",
         "3 échantillons lus ; 3 lignes ignorées (une cellule vide, « NA », « - » ou qui n'est pas un nombre) : "
         "lignes 3, 4 et 7."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ouvrir_texte(c.texte);
        EXPECT_EQ(w->lbIgnorees->text().toStdString(), c.resume);
        EXPECT_TRUE(w->btnOk->isEnabled());
    }
    // Beyond the ten lines cited, the others are counted.
    std::string t = "x,y\n";
    for (int i = 0; i < 14; ++i) t += std::to_string(i) + ",NaN\n";
    t += "20,1\n";
    ouvrir_texte(t);
    w->cmbX->setCurrentIndex(1);  // detection saw no column of numbers but x
    w->cmbY->setCurrentIndex(1);
    EXPECT_EQ(w->lbIgnorees->text().toStdString(),
              "1 échantillon lu ; 14 lignes ignorées (une cellule vide, « NA », « - » ou qui n'est pas un nombre) : "
              "lignes 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 et 4 autres.");
}

// A limit broken beyond the rows shown stops the reading: its message names
// the file and the line, and "ok" stays disabled. Among the first rows, the
// window does not open.
TEST_F(Import, uneLimiteDepasseeSeDitEtOkResteInactif) {
    std::string t = "a,b\n";
    for (int i = 0; i < 30; ++i) t += "1,2\n";
    t += std::string((1 << 20) + 1, '3') + ",4\n";
    const std::string chemin = poser("long.csv", t);
    ouvrir(chemin);
    EXPECT_EQ(w->lbIgnorees->text().toStdString(), "La ligne n° 32 du fichier « " + chemin + " » dépasse 1 Mio.");
    EXPECT_FALSE(w->btnOk->isEnabled());
    EXPECT_FALSE(w->lecture());
    const std::string court = poser("court.csv", "a,b\n" + std::string((1 << 20) + 1, '3') + ",4\n");
    auto autre = std::make_unique<TfmImportTableau>();
    EXPECT_THROW(autre->ouvrir(court), erreur_fichier);
    EXPECT_THROW(autre->ouvrir(dossier.filePath("absent.csv").toStdString()), erreur_fichier);
}

// A separator that splits a row shown into more than 1000 columns is refused
// with the reader's message, naming the file and the line; the window stays
// as it was.
TEST_F(Import, unSeparateurQuiDepasseLaLimiteEstRefuse) {
    std::vector<std::string> erreurs;
    const afficheur_erreur avant = definir_afficheur_erreur([&erreurs](const std::string& t) { erreurs.push_back(t); });
    std::string mots;
    for (int i = 0; i < 1001; ++i) mots += " m";
    const std::string chemin = poser("mots.csv", "a,b\n1,2\n3,4" + mots + "\n");
    ouvrir(chemin);
    ASSERT_EQ(w->cmbSeparateur->currentIndex(), 0);
    const QStringList titres_avant = titres();
    w->cmbSeparateur->setCurrentIndex(3);  // runs of spaces: 1002 fields on line 3
    definir_afficheur_erreur(avant);
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs[0], "La ligne n° 3 du fichier « " + chemin + " » a plus de 1000 colonnes.");
    EXPECT_EQ(w->cmbSeparateur->currentIndex(), 0);
    EXPECT_EQ(w->reglages().separateur, separateur_champs::virgule);
    EXPECT_EQ(titres(), titres_avant);
    EXPECT_TRUE(w->btnOk->isEnabled());
}

// The program's own data export: its samples only, offered as a choice.
TEST_F(Import, lExportDesDonneesNeDonneQueSesEchantillons) {
    ouvrir_texte("serie,x,y,h\r\nechantillon,0.5,1.25,\r\nechantillon,1,2,\r\ncourbe,0,7,\r\nprevision,2,3,1\r\n");
    EXPECT_TRUE(w->cbFiltre->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cbFiltre->isChecked());
    EXPECT_EQ(titres(), (QStringList{"serie", "x : x", "y : y", "h"}));
    EXPECT_FALSE(grise(0));
    EXPECT_TRUE(grise(2));  // a curve's point: not a sample
    EXPECT_EQ(w->lbIgnorees->text(), QString::fromUtf8("2 échantillons lus ; aucune ligne ignorée."));
    w->cbFiltre->setChecked(false);
    EXPECT_FALSE(w->reglages().filtre);
    EXPECT_FALSE(grise(2));
    EXPECT_EQ(w->lbIgnorees->text(), QString::fromUtf8("4 échantillons lus ; aucune ligne ignorée."));
}

// Every control is read by a name of its own, and Tab follows the layout.
TEST_F(Import, chaqueControleANomPropreEtTabSuitLaDisposition) {
    preparer_accessibilite();
    ouvrir(fixture("seattle_weather.csv"));
    EXPECT_EQ(controles_sans_nom(w.get()), QStringList());
    EXPECT_EQ(noms_en_double(w.get()), QStringList());
    EXPECT_EQ(nom_lu(w->cmbY), "y");
    EXPECT_EQ(nom_lu(w->cmbSeparateur), QString::fromUtf8("séparateur des champs"));
    EXPECT_EQ(chaine_tabulation(w.get()), (QStringList{"twApercu", "cmbSeparateur", "cmbDecimale", "cbEntete", "cmbX",
                                                       "cmbY", "btnOk", "btnAnnuler"}));
}
