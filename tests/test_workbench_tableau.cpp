// Text tables in the real main window, offscreen: an entry added through the
// add-function dialog and its import window, kept through a restart, read
// again when the table changes on disk, and saying so (with the samples left
// as they were) when its table is gone or lacks its column; its samples
// forecast and exported; the data export imported back; files dropped on the
// window and named at start-up. Dialogs, file choices and messages go
// through the seams.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/fichiers.h"
#include "platform/profil.h"
#include "platform/qt/graphique.h"
#include "platform/qt/modal.h"
#include "core/export.h"
#include "core/session.h"
#include "core/tableau.h"
#include "gui/addf.h"
#include "gui/import_tableau.h"
#include "gui/main/extras.h"
#include "gui/main/session_fenetre.h"
#include "test_workbench_outils.h"

namespace fs = std::filesystem;

namespace {
std::string fixture(const char* nom) { return std::string(TEST_SOURCE_DIR) + "/fixtures/tableau/" + nom; }

std::string contenu(const std::string& chemin) {
    const auto o = lire_fichier(chemin);
    return o ? std::string(o->begin(), o->end()) : std::string();
}

using paires = std::vector<std::pair<double, double>>;

// The import window's answer: the y column chosen by its item, then "ok".
std::function<int(TfmImportTableau&)> y_puis_ok(int y) {
    return [y](TfmImportTableau& i) {
        if (y >= 0) i.cmbY->setCurrentIndex(y);
        i.btnOk->click();
        return i.result();
    };
}
}  // namespace

class FenetreTableau : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        modal_ = definir_executeur_modal([this](QDialog& d) {
            if (auto* i = dynamic_cast<TfmImportTableau*>(&d)) {
                ++imports_montres;
                return importer ? importer(*i) : int(QDialog::Rejected);
            }
            if (auto* a = dynamic_cast<TfmAjouterF*>(&d)) {
                ++ajouts_montres;
                return ajouter ? ajouter(*a) : int(QDialog::Rejected);
            }
            return repondre ? repondre(d) : int(QDialog::Rejected);
        });
        ouvrir_ = definir_choix_ouvrir([this](const std::string&) { return suivant(fichiers_ouverts); });
        enregistrer_ = definir_choix_enregistrer([this](const std::string&) { return suivant(noms_enregistres); });
    }
    void TearDown() override {
        definir_executeur_modal(modal_);
        definir_choix_ouvrir(ouvrir_);
        definir_choix_enregistrer(enregistrer_);
        FenetresTest::TearDown();
    }

    static std::optional<std::string> suivant(std::deque<std::string>& file) {
        if (file.empty()) return std::nullopt;
        std::string r = file.front();
        file.pop_front();
        return r;
    }
    std::string dossier() const { return dossier_du_programme.path().toStdString(); }
    std::string ini() const { return dossier() + "/fonctions.ini"; }
    std::string poser(const std::string& nom, const std::string& texte) const {
        const std::string chemin = dossier() + "/" + nom;
        std::ofstream(chemin, std::ios::binary) << texte;
        return chemin;
    }
    std::string copier(const char* nom) const {
        const std::string chemin = dossier() + "/" + nom;
        fs::copy_file(fixture(nom), chemin, fs::copy_options::overwrite_existing);
        return chemin;
    }
    void redemarrer() {
        { const fenetres fermees = std::move(f); }
        messages.clear();
        erreurs.clear();
        f = creer_fenetres();
        fenetre = f.fmMain.get();
    }

    // "ajouter ...", "Tableau (CSV, texte)", "Fichier" answered with the
    // table, its import window answered by `importer`, then "ok".
    void ajouter_tableau(const std::string& chemin) {
        fichiers_ouverts.push_back(chemin);
        ajouter = [](TfmAjouterF& d) {
            d.rbTableau->setChecked(true);
            d.btnTableau->click();
            d.btnOk->click();
            return d.result();
        };
        cliquer("btnAddF");
    }
    void ajouter_expression(const QString& texte) {
        ajouter = [texte](TfmAjouterF& d) {
            d.rbFonction->setChecked(true);
            d.edFonction->setText(texte);
            d.btnInterpret->click();
            return int(QDialog::Accepted);
        };
        cliquer("btnAddF");
    }

    QComboBox* selecteur() const { return ctl<QComboBox>("cmbFonction"); }
    QStringList etiquettes() const {
        QStringList l;
        for (int i = 0; i < selecteur()->count(); ++i) l << selecteur()->itemText(i);
        return l;
    }
    void choisir(int i) const {
        selecteur()->setCurrentIndex(i);
        emit selecteur()->activated(i);
    }
    // The samples as Series1 shows them, checked against the serie.
    paires points() const {
        paires p;
        const courbe* s = fenetre->Series1;
        EXPECT_EQ(s->nombre(), fenetre->serie.nombre());
        for (int i = 0; i < s->nombre(); ++i) {
            p.emplace_back(s->x(i), s->y(i));
            if (i < fenetre->serie.nombre()) {
                EXPECT_EQ(s->x(i), fenetre->serie.x(i));
                EXPECT_EQ(s->y(i), fenetre->serie.y(i));
            }
        }
        return p;
    }
    QAction* entree_menu(const char* texte) const {
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(texte)) return a;
        throw std::runtime_error(std::string("pas d'entrée ") + texte);
    }
    // A drop of these files on the main window, and the dialogs it opens.
    bool deposer(const std::vector<std::string>& chemins) {
        QMimeData donnees;
        QList<QUrl> urls;
        for (const std::string& c : chemins) urls << QUrl::fromLocalFile(QString::fromStdString(c));
        donnees.setUrls(urls);
        const QPoint ou(fenetre->width() / 2, fenetre->height() / 2);
        QDragEnterEvent entree(ou, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fenetre, &entree);
        if (!entree.isAccepted()) return false;
        QDropEvent depot(QPointF(ou), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fenetre, &depot);
        QCoreApplication::processEvents();  // the files open once the drop has ended
        return depot.isAccepted();
    }

    std::function<int(TfmAjouterF&)> ajouter;
    std::function<int(TfmImportTableau&)> importer = y_puis_ok(-1);
    std::function<int(QDialog&)> repondre;
    std::deque<std::string> fichiers_ouverts, noms_enregistres;
    int ajouts_montres = 0, imports_montres = 0;

private:
    executeur_modal modal_;
    choix_fichier ouvrir_, enregistrer_;
};

// ------------------------------------------------------------ the entry

TEST_F(FenetreTableau, unTableauAjouteDonneSesEchantillonsEtResteApresRedemarrage) {
    const std::string meteo = copier("seattle_weather.csv");
    importer = y_puis_ok(2);  // temp_max
    ajouter_tableau(meteo);
    EXPECT_EQ(ajouts_montres, 1);
    EXPECT_EQ(imports_montres, 1);
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_EQ(etiquettes(), QStringList{"0: seattle_weather.csv [temp_max]"});
    const fonction& f = fenetre->catalogue.fonctions[0];
    EXPECT_TRUE(est_tableau(f));
    EXPECT_EQ(f.expr, meteo);
    // One sample a day from 2012-01-01, in ascending x; the amplitude is
    // their range, as a values file's.
    const paires p = points();
    ASSERT_EQ(p.size(), 1461u);
    EXPECT_EQ(p.front(), (std::pair<double, double>{0, 12.8}));  // 2012-01-01,0.0,12.8,...
    EXPECT_EQ(p.back(), (std::pair<double, double>{1460, 5.6}));  // 2015-12-31
    double bas = 1e9, haut = -1e9;
    for (std::size_t k = 0; k < p.size(); ++k) {
        if (k > 0) EXPECT_EQ(p[k].first, p[k - 1].first + 1);
        bas = std::min(bas, p[k].second);
        haut = std::max(haut, p[k].second);
    }
    EXPECT_EQ(f.amplitude, static_cast<float>(haut - bas));
    for (const char* e : {"edXminF", "edXmaxF", "edNechantF", "edBruitF"}) EXPECT_FALSE(ed(e)->isEnabled()) << e;

    ASSERT_TRUE(fenetre->close());
    const fichier_profil ecrit = fichier_profil::lire(ini());
    EXPECT_EQ(ecrit.lire_texte("0", "fichier", ""), "1");
    EXPECT_EQ(ecrit.lire_texte("0", "expr", ""), meteo);
    EXPECT_EQ(ecrit.lire_texte("0", "tableau", ""), "separateur=virgule;decimale=point;entete=1;x=0:date;date=1;y=2:temp_max");
    EXPECT_EQ(ecrit.lire_texte("0", "tableau_fichier", ""), meteo);
    redemarrer();
    EXPECT_EQ(etiquettes(), QStringList{"0: seattle_weather.csv [temp_max]"});
    EXPECT_EQ(points(), p);
    EXPECT_TRUE(erreurs.empty());
}

// A session saved while a table entry is selected carries the table's
// settings: opened in a fresh start whose catalogue lacks the entry, it adds
// it back, a table, and shows the same samples.
TEST_F(FenetreTableau, uneSessionDUnTableauLeRemetAuCatalogue) {
    const std::string meteo = copier("seattle_weather.csv");
    importer = y_puis_ok(2);  // temp_max
    ajouter_tableau(meteo);
    ASSERT_TRUE(erreurs.empty()) << erreurs.front();
    const paires p = points();
    const std::string tableau = fenetre->catalogue.fonctions[0].tableau;
    const std::string c = dossier() + "/meteo.wbs";
    QTest::mouseClick(ctl<QPushButton>("btnCreer"), Qt::LeftButton);
    enregistrer_session(c, session_des_controles(*fenetre));
    fs::remove(ini());
    redemarrer();
    ASSERT_NE(etiquettes(), QStringList{"0: seattle_weather.csv [temp_max]"});
    fenetre->ouvrir_session(c);
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    const fonction& f = *fenetre->catalogue.selectionnee();
    EXPECT_TRUE(est_tableau(f));
    EXPECT_EQ(f.expr, meteo);
    EXPECT_EQ(f.tableau, tableau);
    EXPECT_EQ(points(), p);
}

// The table is read again at each selection, as a values file is.
TEST_F(FenetreTableau, unTableauChangeSurLeDisqueEstReluALaSelectionSuivante) {
    const std::string t = poser("mesures.csv", "jour;masse\n2012-03-01;1,5\n2012-03-02;2,5\n");
    ajouter_expression("x");
    ajouter_tableau(t);
    EXPECT_EQ(etiquettes(), (QStringList{"0: x", "1: mesures.csv [masse]"}));
    EXPECT_EQ(points(), (paires{{0, 1.5}, {1, 2.5}}));
    // Rows out of order, a column moved: the column is found by its name.
    poser("mesures.csv", "masse;jour\n4;2012-03-03\nNA;2012-03-02\n3;2012-03-01\n");
    choisir(0);
    choisir(1);
    EXPECT_EQ(points(), (paires{{0, 3}, {2, 4}}));
    EXPECT_EQ(fenetre->catalogue.fonctions[1].amplitude, 1.0f);
    // "generer" reads it again too.
    poser("mesures.csv", "masse;jour\n10;2012-03-01\n");
    cliquer("btnGenererF");
    EXPECT_EQ(points(), (paires{{0, 10}}));
    EXPECT_TRUE(erreurs.empty());
}

// A table gone, or without its column: an error naming the file and the
// column, and the samples shown stay (those of the entry before, or of the
// table's last reading), with the entry's amplitude.
TEST_F(FenetreTableau, unTableauDisparuOuSansSaColonneLeDitEtGardeLesEchantillons) {
    const std::string t = poser("mesures.csv", "jour,masse\n1,5\n2,7\n");
    ajouter_expression("x");
    ajouter_tableau(t);
    ASSERT_EQ(points(), (paires{{1, 5}, {2, 7}}));
    poser("mesures.csv", "jour,poids\n1,5\n2,8\n");
    cliquer("btnGenererF");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs[0], "Le fichier « " + t + " » n'a pas de colonne « masse ». Les échantillons restent ceux d'avant.");
    EXPECT_EQ(points(), (paires{{1, 5}, {2, 7}}));
    EXPECT_EQ(fenetre->catalogue.fonctions[1].amplitude, 2.0f);

    choisir(0);
    const paires expression = points();
    ASSERT_EQ(expression.size(), 30u);
    fs::remove(t);
    choisir(1);
    ASSERT_EQ(erreurs.size(), 2u);
    EXPECT_EQ(erreurs[1], "Le tableau « " + t + " » n'existe plus : sa colonne « masse » ne peut être lue. "
                          "Les échantillons restent ceux d'avant.");
    EXPECT_EQ(points(), expression);
    EXPECT_EQ(selecteur()->currentIndex(), 1);
    // Restarted without it: the entry stays, and says the same.
    ASSERT_TRUE(fenetre->close());
    redemarrer();
    EXPECT_EQ(etiquettes(), (QStringList{"0: x", "1: mesures.csv [masse]"}));
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find("n'existe plus"), std::string::npos);
    EXPECT_TRUE(points().empty());
}

// A slot freed by a deletion keeps the table it held; an entry added there
// from the dialog's other choices is no table.
TEST_F(FenetreTableau, uneEntreeAjouteeDansLaCaseDUnTableauSupprimeNEnEstPasUn) {
    ajouter_tableau(poser("a.csv", "x,y\n1,2\n"));
    cliquer("btnSupprF");
    ASSERT_EQ(fenetre->catalogue.nombre, 0);
    ajouter_expression("2*x");
    EXPECT_FALSE(est_tableau(fenetre->catalogue.fonctions[0]));
    EXPECT_EQ(etiquettes(), QStringList{"0: 2*x"});
    cliquer("btnSupprF");
    ajouter_tableau(poser("b.csv", "x,y\n1,2\n"));
    cliquer("btnSupprF");
    fichiers_ouverts.push_back(poser("v.prv", std::string(8, '\0')));
    ajouter = [](TfmAjouterF& d) {
        d.rbValeurs->setChecked(true);
        d.Button1->click();
        return int(QDialog::Accepted);
    };
    cliquer("btnAddF");
    EXPECT_FALSE(est_tableau(fenetre->catalogue.fonctions[0]));
    EXPECT_EQ(etiquettes(), QStringList{"0: v.prv"});
    EXPECT_EQ(points(), (paires{{0, 0}}));
}

// ------------------------------------------------------------ the samples at work

// The hourly temperatures imported: a forecast from them, and the samples
// exported as a values file hold the shipped series' records.
TEST_F(FenetreTableau, lesEchantillonsImportesSePrevoientEtSExportent) {
    ajouter_tableau(copier("seattle_temperature_horaire.csv"));
    ASSERT_EQ(fenetre->serie.nombre(), 8759);
    EXPECT_EQ(fenetre->serie.x(0), 0);
    EXPECT_EQ(fenetre->serie.x(8758), 8758);
    fenetre->choisir_mode(1);
    ed("edNN1")->setText("3");
    creer();
    cliquer("btnApprendre");
    cliquer("btnEvaluer");
    EXPECT_TRUE(erreurs.empty()) << erreurs.front();
    EXPECT_GT(fenetre->Series3->nombre(), 0);
    for (int i = 0; i < fenetre->Series3->nombre(); ++i) ASSERT_TRUE(std::isfinite(fenetre->Series3->y(i)));

    noms_enregistres.push_back(dossier() + "/heures.prv");
    entree_menu(texte_exporter_valeurs)->trigger();
    EXPECT_TRUE(erreurs.empty());
    const std::string exporte = contenu(dossier() + "/heures.prv");
    ASSERT_EQ(exporte.size(), 8759u * 8);
    // The shipped series counts its hours from 1, the table's x from the first row.
    const std::string livre = contenu(std::string(TEST_SOURCE_DIR) + "/../resources/seattle_temperature_horaire.prv");
    ASSERT_EQ(livre.size(), exporte.size());
    for (std::size_t k = 0; k < 8759; ++k) {
        float xe, ye, xl, yl;
        std::memcpy(&xe, exporte.data() + 8 * k, 4);
        std::memcpy(&ye, exporte.data() + 8 * k + 4, 4);
        std::memcpy(&xl, livre.data() + 8 * k, 4);
        std::memcpy(&yl, livre.data() + 8 * k + 4, 4);
        ASSERT_EQ(xe + 1, xl) << k;
        ASSERT_EQ(ye, yl) << k;
    }
}

// In forecasting, a table whose dates skip a day is said to have unevenly
// spaced x once when its samples come in, and again at "generer"; an evenly
// spaced one says nothing.
TEST_F(FenetreTableau, enPrevisionUnTableauAuxDatesIrregulieresLeDitUneFoisParSerie) {
    std::string regulier = "date,valeur\n", troue = regulier;
    for (int j = 1; j <= 28; ++j) {
        const std::string ligne =
            "2020-02-" + std::string(j < 10 ? "0" : "") + std::to_string(j) + "," + std::to_string(j % 5) + "\n";
        regulier += ligne;
        if (j != 10) troue += ligne;
    }
    const std::string avertissement =
        "les x ne sont pas régulièrement espacés : les prévisions sont placées au pas de la série";
    auto avertissements = [&] { return std::count(messages.begin(), messages.end(), avertissement); };
    fenetre->choisir_mode(1);
    importer = y_puis_ok(-1);
    ajouter_tableau(poser("regulier.csv", regulier));
    ASSERT_EQ(fenetre->serie.nombre(), 28);
    EXPECT_EQ(avertissements(), 0);
    ajouter_tableau(poser("troue.csv", troue));
    ASSERT_EQ(fenetre->serie.nombre(), 27);
    EXPECT_EQ(avertissements(), 1);
    cliquer("btnGenererF");
    EXPECT_EQ(avertissements(), 2);
    EXPECT_TRUE(erreurs.empty()) << ::testing::PrintToString(erreurs);
}

// "Exporter les données…" of noisy samples, imported back through the
// window: the same samples, to the last bit.
TEST_F(FenetreTableau, lExportDesDonneesSeReimporteEnLesMemesEchantillons) {
    taper("edBruitF", "5");
    ajouter_expression("sin(3*x)/7");
    creer();
    cliquer("btnEvaluer");
    const std::vector<echantillon> avant = fenetre->serie.echantillons();
    ASSERT_EQ(avant.size(), 30u);
    noms_enregistres.push_back(dossier() + "/donnees.csv");
    entree_menu(texte_exporter_donnees)->trigger();
    ASSERT_TRUE(erreurs.empty());
    std::vector<std::string> vus;
    importer = [&vus](TfmImportTableau& i) {
        vus.push_back(i.lbIgnorees->text().toStdString());
        vus.push_back(i.cmbX->currentText().toStdString() + " " + i.cmbY->currentText().toStdString());
        i.btnOk->click();
        return i.result();
    };
    ajouter_tableau(dossier() + "/donnees.csv");
    EXPECT_EQ(vus, (std::vector<std::string>{"30 échantillons lus ; aucune ligne ignorée.", "x y"}));
    EXPECT_EQ(etiquettes().back(), "1: donnees.csv [y]");
    const std::vector<echantillon>& apres = fenetre->serie.echantillons();
    ASSERT_EQ(apres.size(), avant.size());
    for (std::size_t k = 0; k < avant.size(); ++k) {
        EXPECT_EQ(apres[k].x, avant[k].x) << k;
        EXPECT_EQ(apres[k].y, avant[k].y) << k;
    }
}

// ------------------------------------------------------------ files given to the program

// A drop opens the add-function dialog on the file: a values file as
// "Valeurs", a table as "Tableau" once its import window said "ok"; a file
// of another kind is not taken.
TEST_F(FenetreTableau, unFichierDeposeOuvreLAjoutDessus) {
    const std::string prv = poser("serie.prv", std::string("\0\0\x80\x3F\0\0\0\x40", 8));  // (1, 2)
    std::vector<std::string> vus;
    ajouter = [&vus](TfmAjouterF& d) {
        vus.push_back(d.rbValeurs->isChecked() ? "valeurs " + d.fichier_choisi()
                      : d.rbTableau->isChecked() ? "tableau " + d.tableau_choisi()->chemin
                                                  : "fonction");
        d.btnOk->click();
        return d.result();
    };
    EXPECT_TRUE(deposer({prv}));
    EXPECT_EQ(imports_montres, 0);
    EXPECT_EQ(etiquettes(), QStringList{"0: serie.prv"});
    EXPECT_EQ(points(), (paires{{1, 2}}));

    const std::string csv = poser("T.CSV", "a,b\n1,2\n3,4\n");
    const std::string tsv = poser("t.tsv", "a\tb\n5\t6\n");
    EXPECT_TRUE(deposer({csv, tsv}));
    EXPECT_EQ(imports_montres, 2);
    EXPECT_EQ(vus, (std::vector<std::string>{"valeurs " + prv, "tableau " + csv, "tableau " + tsv}));
    EXPECT_EQ(etiquettes(), (QStringList{"0: serie.prv", "1: T.CSV [b]", "2: t.tsv [b]"}));
    EXPECT_EQ(points(), (paires{{5, 6}}));

    // The import window cancelled: no add-function dialog, no entry.
    importer = [](TfmImportTableau&) { return int(QDialog::Rejected); };
    EXPECT_TRUE(deposer({csv}));
    EXPECT_EQ(ajouts_montres, 3);
    EXPECT_EQ(fenetre->catalogue.nombre, 3);

    EXPECT_FALSE(deposer({poser("reseau.mlp", "x")}));
    EXPECT_FALSE(deposer({}));
    EXPECT_EQ(ajouts_montres, 3);
    EXPECT_TRUE(erreurs.empty());
    EXPECT_TRUE(messages.empty());
}

// `workbench FILE`: the same dispatch, a relative name taken from the
// current folder; a file of no known kind, or a table that cannot be read,
// is reported and the next one still opens. Another kind registers its own.
TEST_F(FenetreTableau, lesFichiersNommesAuDemarrageSOuvrentCommeDeposes) {
    poser("releve.csv", "a;b\n1;2\n");
    const fs::path ici = fs::current_path();
    fs::current_path(dossier());
    ajouter = [](TfmAjouterF& d) {
        d.btnOk->click();
        return d.result();
    };
    fenetre->ouvrir_arguments({"reseau.mlp", "absent.csv", "./releve.csv"});
    fs::current_path(ici);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Le fichier « " + dossier() + "/reseau.mlp » n'est pas d'un genre que le programme ouvre "
                           "(.prv, .csv, .tsv, .wbs).");
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_EQ(erreurs[0], "Le fichier « " + dossier() + "/absent.csv » n'existe pas.");
    EXPECT_EQ(etiquettes(), QStringList{"0: releve.csv [b]"});
    EXPECT_EQ(fenetre->catalogue.fonctions[0].expr, dossier() + "/releve.csv");  // the whole path

    std::vector<std::string> autres;
    fenetre->ajouter_ouverture({".xyz"}, [&autres](const std::string& c) { autres.push_back(c); });
    fenetre->ouvrir_arguments({"/tmp/essai.XYZ"});
    EXPECT_EQ(autres, std::vector<std::string>{"/tmp/essai.XYZ"});
    EXPECT_TRUE(fenetre->ouvre("x.xyz"));
    EXPECT_TRUE(fenetre->ouvre("x.wbs"));
    EXPECT_FALSE(fenetre->ouvre("x.txt"));
}

// A full catalogue says so before any dialog opens.
TEST_F(FenetreTableau, unCataloguePleinRefuseLeFichierDepose) {
    fenetre->catalogue.nombre = catalogue::capacite;
    EXPECT_TRUE(deposer({poser("t.csv", "a,b\n1,2\n")}));
    EXPECT_EQ(imports_montres, 0);
    EXPECT_EQ(ajouts_montres, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Le catalogue est plein"), std::string::npos);
}
