// The extras of the main chart's context menu through the real windows: the
// chart saved as PNG, SVG and PDF and read back, a failed write that says so
// and keeps the former file, the data as CSV and the samples as a values
// file, and the two diagnostics windows following the evaluations.
#include <sys/resource.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QXmlStreamReader>
#include <csignal>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "network/multilayer_network.h"
#include "platform/qt/graphique.h"
#include "platform/qt/modal.h"
#include "test_accessibilite_outils.h"
#include "test_workbench_outils.h"
#include "gui/contributions.h"
#include "core/diagnostics.h"
#include "core/evaluation.h"
#include "core/export.h"
#include "gui/main/extras.h"
#include "core/generation.h"
#include "gui/horizon.h"
#include "gui/image.h"

namespace fs = std::filesystem;

namespace {
// Opens in binary so that CR LF pairs and picture bytes arrive unchanged. A file that cannot be
// opened gives an empty string rather than an error.
std::string contenu(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of a CSV text, each split at its commas (no field here is quoted).
std::vector<std::vector<std::string>> lignes_csv(const std::string& t) {
    std::vector<std::vector<std::string>> lignes;
    std::size_t debut = 0;
    while (debut < t.size()) {
        const std::size_t fin = t.find("\r\n", debut);
        // Each record, the last included, has to end in CR LF. ADD_FAILURE does not leave the
        // function, so the break is needed: npos + 2 wraps round to 1 and the loop would start
        // again near the beginning of the text.
        if (fin == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF";
            break;
        }
        std::vector<std::string> champs;
        std::stringstream ligne(t.substr(debut, fin - debut));
        std::string champ;
        while (std::getline(ligne, champ, ',')) champs.push_back(champ);
        // getline yields no field after a final comma: "echantillon,1,2," splits into three
        // fields, and the empty fourth one, the h column, is added here.
        if (!t.empty() && t[fin - 1] == ',') champs.push_back("");
        lignes.push_back(champs);
        debut = fin + 2;
    }
    return lignes;
}
}  // namespace

// Runs the menu entries without any real dialog being shown. SetUp puts scripted answers in place
// of the save chooser and of the modal executor: a test queues file names in noms, says through
// repondre how a dialog is answered, triggers an entry, then reads the files written and the
// messages collected in erreurs and questions.
class Extras : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        // The process id and the test name together keep runs going on at the same time, and the
        // tests of one run, in separate folders.
        dossier = fs::temp_directory_path() / ("extras_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run may bear the same name;
        // the tests that count files need it empty.
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        // The setter hands back the chooser it replaces, which is kept for TearDown. The filter is
        // recorded before the queue is looked at, so a cancelled request counts in filtres too.
        enregistrer_ = definir_choix_enregistrer([this](const std::string& filtre) -> std::optional<std::string> {
            filtres.push_back(filtre);
            // An empty queue stands for the user cancelling; so does a queued nullopt.
            if (noms.empty()) return std::nullopt;
            auto r = noms.front();
            noms.pop_front();
            return r;
        });
        // As long as a test has set no repondre, a dialog run through the executor is rejected at
        // once.
        modal_ = definir_executeur_modal([this](QDialog& d) { return repondre ? repondre(d) : int(QDialog::Rejected); });
    }
    void TearDown() override {
        // The lambdas installed by SetUp capture this, so the former functions must be back before
        // the fixture is destroyed.
        definir_choix_enregistrer(enregistrer_);
        definir_executeur_modal(modal_);
        FenetresTest::TearDown();
        fs::remove_all(dossier);
    }

    // Finds the entry by its visible text, read as UTF-8 because of the accents. A missing entry
    // throws, which ends the test with the text in the message instead of a null pointer being
    // used.
    QAction* entree(const char* texte) const {
        for (QAction* a : fenetre->menuGraphique->actions())
            if (a->text() == QString::fromUtf8(texte)) return a;
        throw std::runtime_error(std::string("pas d'entrée ") + texte);
    }
    void choisir(const char* texte) const { entree(texte)->trigger(); }

    // The samples of f on a regular grid, as generation leaves them, with the
    // selected entry's amplitude.
    template <class F>
    void charger(int n, double a, double b, F f) {
        // The series and the chart's curve are emptied and refilled in step, so that index k means
        // the same sample in both.
        fenetre->serie.vider();
        fenetre->Series1->vider();
        // The starting bounds suppose values of f within ±1e7.
        double bas = 1e7, haut = -1e7;
        for (int i = 0; i < n; ++i) {
            // n must be at least 2, as the step is (b − a)/(n − 1): 60 points from 0 to 5.9 are
            // 0.1 apart, both ends included.
            const double x = i * ((b - a) / (n - 1)) + a, y = f(x);
            fenetre->serie.ajouter(x, y);
            fenetre->Series1->ajouter(x, y);
            bas = std::min(bas, y);
            haut = std::max(haut, y);
        }
        fenetre->catalogue.nombre = 1;
        fenetre->catalogue.selection = 0;
        // The highest sample less the lowest. For the parabola of regression_evaluee it is about
        // 9.33 + 0.06 = 9.39, since the 30-point grid steps over x = 0. The error by horizon is
        // divided by this value.
        fenetre->catalogue.fonctions[0].amplitude = static_cast<float>(haut - bas);
    }
    // Leaves a network created and evaluated on 30 samples, a number that later row counts and
    // indices rely on. A failed ASSERT in here returns from this helper alone, not from the test
    // that called it.
    void regression_evaluee() {
        charger(30, -0.75, 0.75, [](double x) { return 16.72 * x * x - 0.075; });
        cliquer("btnCreer");
        ASSERT_NE(fenetre->reseau, nullptr);
        cliquer("btnEvaluer");
        ASSERT_TRUE(erreurs.empty());
    }
    // Leaves the window in mode 1 with 60 samples and forecasts up to H steps ahead. H is typed
    // before the evaluation, which is what makes the forecasts.
    void prevision_evaluee(int H) {
        fenetre->choisir_mode(1);
        charger(60, 0, 5.9, [](double x) { return std::sin(x); });
        ed("edNN1")->setText("3");
        cliquer("btnCreer");
        ASSERT_NE(fenetre->reseau, nullptr);
        taper("edEtenduePrev", QString::number(H));
        cliquer("btnEvaluer");
        ASSERT_TRUE(erreurs.empty());
    }
    // Answers the picture dialog with this format and size.
    void repondre_image(int format, int largeur, int hauteur) {
        // The format and the sides are captured by copy because the lambda runs later, once this
        // function has returned.
        repondre = [=, this](QDialog& d) {
            auto* f = dynamic_cast<TfmImage*>(&d);
            // Another kind of dialog is rejected, so an unexpected one shows up as an export that
            // did not take place.
            if (!f) return int(QDialog::Rejected);
            // The proposed size has to be read before the two fields are overwritten below.
            taille_proposee = QSize(f->edLargeur->text().toInt(), f->edHauteur->text().toInt());
            f->cmbFormat->setCurrentIndex(format);
            f->edLargeur->setText(QString::number(largeur));
            f->edHauteur->setText(QString::number(hauteur));
            // Clicking goes through the dialog's own check of the sides. A refused size leaves the
            // result at Rejected, its initial value, and the caller sees a cancelled dialog.
            f->btnOk->click();
            return d.result();
        };
    }

    fs::path dossier;
    // Answers to the coming file requests, taken from the front, one for each request.
    std::deque<std::optional<std::string>> noms;
    std::vector<std::string> filtres;
    // Stays in force for each dialog that follows until a test assigns another.
    std::function<int(QDialog&)> repondre;
    QSize taille_proposee;

private:
    choix_fichier enregistrer_;
    executeur_modal modal_;
};

TEST_F(Extras, TheContextMenuOffersEveryExtra) {
    std::vector<std::string> textes;
    // The whole list is compared in order, so an entry added, renamed or moved makes this test
    // fail. Separators carry no text to compare and are left out.
    for (QAction* a : fenetre->menuGraphique->actions())
        if (!a->isSeparator()) textes.push_back(a->text().toStdString());
    // The continuous training and error history windows first, then the
    // exports and diagnostics; the main window's own entries last.
    EXPECT_EQ(textes, (std::vector<std::string>{"Apprentissage continu…", "Historique des erreurs",
                                                texte_enregistrer_image, texte_exporter_donnees, texte_exporter_valeurs,
                                                texte_contributions, texte_horizon, texte_regression_sorties,
                                                texte_histogramme_erreurs, texte_marquer_division, texte_annuler,
                                                texte_retablir, texte_enregistrer_session, texte_ouvrir_session}));
}

// Every control of the three windows has a name of its own for an
// accessibility client, read through QAccessible.
TEST_F(Extras, EveryControlOfTheExtraWindowsHasItsOwnAccessibleName) {
    regression_evaluee();
    choisir(texte_contributions);
    // The contributions window opened in regression stays a child of the main window through the
    // change of mode, so findChild still reaches it below.
    fenetre->choisir_mode(1);
    cliquer("btnEvaluer");
    choisir(texte_horizon);
    // Built but never run: the constructor is enough for the controls, their names and their tab
    // order to exist.
    TfmImage image(fenetre, QSize(300, 200));
    std::vector<QWidget*> fenetres = {&image, fenetre->findChild<TfmContributions*>("fmContributions"),
                                      fenetre->findChild<TfmHorizon*>("fmHorizon")};
    for (QWidget* w : fenetres) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        // Without this check a window in which no control was found would satisfy the next two
        // comparisons with empty lists.
        EXPECT_FALSE(controles_de(w).empty());
        EXPECT_EQ(controles_sans_nom(w), QStringList());
        EXPECT_EQ(noms_en_double(w), QStringList());
    }
    EXPECT_EQ(nom_lu(image.edLargeur), "largeur de l'image en pixels");
    EXPECT_EQ(chaine_tabulation(&image),
              (QStringList{"cmbFormat", "edLargeur", "edHauteur", "btnTailleMontree", "btnOk", "btnAnnuler"}));
}

// ---- the picture ---------------------------------------------------------------------

TEST_F(Extras, ThePictureInEachFormatReadsBackAtTheChosenSize) {
    regression_evaluee();
    // The window is shown and its events processed so that the layout has given the chart its real
    // size, which is compared with the proposed size below.
    fenetre->resize(700, 520);
    fenetre->show();
    QApplication::processEvents();
    // The names cover both ways of typing: "image" and "page" are completed with the extension of
    // the chosen format, "dessin.svg" is taken as it stands.
    const struct {
        int format;
        const char* nom;
        const char* fichier;
    } cas[] = {{0, "image", "image.png"}, {1, "dessin.svg", "dessin.svg"}, {2, "page", "page.pdf"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        repondre_image(c.format, 333, 211);
        noms.push_back((dossier / c.nom).string());
        choisir(texte_enregistrer_image);
        EXPECT_TRUE(erreurs.empty()) << (erreurs.empty() ? "" : erreurs.front());
        EXPECT_EQ(taille_proposee, fenetre->Chart1->size());  // the size shown comes first
        const fs::path p = dossier / c.fichier;
        ASSERT_TRUE(fs::exists(p));
        const std::string octets = contenu(p);
        if (c.format == 0) {
            const QImage image(QString::fromStdString(p.string()));
            EXPECT_EQ(image.size(), QSize(333, 211));
            // Drawn, not blank: the red samples are there.
            bool rouge = false;
            // The search stops at the first pixel that is exactly opaque red; a blended shade at
            // the edge of a mark would not match.
            for (int y = 0; y < image.height() && !rouge; ++y)
                for (int x = 0; x < image.width() && !rouge; ++x) rouge = image.pixel(x, y) == qRgb(255, 0, 0);
            EXPECT_TRUE(rouge);
        } else if (c.format == 1) {
            // The size is read from the root's viewBox, then the reader goes on to the end,
            // because an ill-formed part further down is reported only once it is reached.
            QXmlStreamReader xml(QByteArray::fromStdString(octets));
            ASSERT_TRUE(xml.readNextStartElement());
            EXPECT_EQ(xml.name().toString(), "svg");
            EXPECT_EQ(xml.attributes().value("viewBox").toString(), "0 0 333 211");
            while (!xml.atEnd()) xml.readNext();
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        } else {
            // The PDF is not parsed: the signature shows the right format, and the end marker
            // shows that the writing went through to the end.
            EXPECT_EQ(octets.substr(0, 4), "%PDF");
            EXPECT_NE(octets.find("%%EOF"), std::string::npos);
        }
    }
    EXPECT_EQ(filtres, (std::vector<std::string>{"Images PNG (*.png)|*.png", "Dessins SVG (*.svg)|*.svg",
                                                 "Documents PDF (*.pdf)|*.pdf"}));
    EXPECT_EQ(fenetre->Chart1->size(), fenetre->Chart1->viewport().size());  // the chart on screen as it was
}

// A plain TEST, as the function works on the path alone. A known extension wins over the chosen
// format whatever its case; an unknown one such as ".jpg" is kept and the chosen format applies; a
// dot in a folder's name, as in "/d.pdf/image", is not an extension.
TEST(NomImage, AKnownExtensionChoosesTheFormatAndANameWithoutOneGetsTheChosenOnes) {
    const struct {
        const char* nom;
        format_image choisi;
        const char* chemin;
        format_image format;
    } cas[] = {
        {"/d/image", format_image::png, "/d/image.png", format_image::png},
        {"/d/image", format_image::pdf, "/d/image.pdf", format_image::pdf},
        {"/d/dessin.SVG", format_image::png, "/d/dessin.SVG", format_image::svg},
        {"/d/page.pdf", format_image::svg, "/d/page.pdf", format_image::pdf},
        {"/d/image.jpg", format_image::png, "/d/image.jpg", format_image::png},
        {"/d.pdf/image", format_image::svg, "/d.pdf/image.svg", format_image::svg},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const fichier_image f = fichier_image_de(c.nom, c.choisi);
        EXPECT_EQ(f.chemin, c.chemin);
        EXPECT_EQ(f.format, c.format);
    }
}

// A side that is not a whole number within 1 .. 6000 is refused by
// "enregistrer ...", naming the side; the dialog stays open. The arrow keys
// step the sides and "taille affichée" brings back the size shown.
TEST_F(Extras, ThePictureSizeIsCheckedAndSteppedInTheDialog) {
    TfmImage d(fenetre, QSize(640, 400));
    EXPECT_EQ(d.edLargeur->text(), "640");
    EXPECT_EQ(d.edHauteur->text(), "400");
    // 0 and 6001 lie just outside the two bounds; the other two are not numbers at all.
    for (const char* faux : {"0", "6001", "abc", ""}) {
        SCOPED_TRACE(faux);
        d.edLargeur->setText(faux);
        d.btnOk->click();
        // The dialog is not running, so its result tells whether the click accepted it.
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        ASSERT_FALSE(erreurs.empty());
        EXPECT_NE(erreurs.back().find("largeur"), std::string::npos) << erreurs.back();
    }
    QTest::keyClick(d.edHauteur, Qt::Key_Up);
    EXPECT_EQ(d.edHauteur->text(), "401");
    // At this point the width is still the empty text left by the loop and the height is 401, so
    // the button has to restore both.
    d.btnTailleMontree->click();
    EXPECT_EQ(d.edLargeur->text(), "640");
    EXPECT_EQ(d.edHauteur->text(), "400");
    // The upper bound itself is accepted.
    d.edHauteur->setText("6000");
    d.btnOk->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.taille(), QSize(640, 6000));
}

TEST_F(Extras, CancellingEitherDialogWritesNothing) {
    regression_evaluee();
    repondre = [](QDialog&) { return int(QDialog::Rejected); };
    choisir(texte_enregistrer_image);
    // The size and format are settled before a file name is asked for, so rejecting the picture
    // dialog must leave the chooser uncalled.
    EXPECT_TRUE(filtres.empty());  // no file asked for
    // This time the dialog is accepted, but noms is empty: the chooser is called once, records its
    // filter and answers as cancelled.
    repondre_image(0, 100, 100);
    choisir(texte_enregistrer_image);  // no name given
    EXPECT_EQ(filtres.size(), 1u);
    EXPECT_TRUE(fs::is_empty(dossier));
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Extras, APictureThatCannotBeWrittenIsReportedAndTheFormerFileStays) {
    regression_evaluee();
    repondre_image(0, 400, 300);
    // The parent folder does not exist, and the export is expected to report that rather than
    // create it.
    const fs::path absent = dossier / "absent" / "image.png";
    noms.push_back(absent.string());
    choisir(texte_enregistrer_image);
    ASSERT_EQ(erreurs.size(), 1u);
    EXPECT_NE(erreurs[0].find(absent.string()), std::string::npos) << erreurs[0];

    // A write cut short by a file-size limit: the file that was there stays whole.
    const fs::path cible = dossier / "image.png";
    std::ofstream(cible, std::ios::binary) << "ancien contenu";
    // Going over the file-size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error that the export can report.
    auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ancienne{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    rlimit petite = ancienne;
    // Only the soft limit is lowered; an ordinary process may raise it again up to the hard limit,
    // which makes the restoration possible.
    petite.rlim_cur = 200;  // a PNG of 400 × 300 takes more
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    noms.push_back(cible.string());
    reponses_aux_questions.push_back(true);  // replace image.png
    choisir(texte_enregistrer_image);
    // The limit holds for the whole process, so it is lifted before the assertions, which may
    // leave the function.
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancien_signal);
    ASSERT_EQ(erreurs.size(), 2u);
    EXPECT_NE(erreurs[1].find(cible.string()), std::string::npos) << erreurs[1];
    EXPECT_EQ(contenu(cible), "ancien contenu");
    // One entry in the folder: neither a partial or temporary file nor the folder "absent" has
    // been left beside the former picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator{}), 1);
}

// ---- the data ---------------------------------------------------------------------------

TEST_F(Extras, TheCsvHoldsTheSamplesAndTheCurveAsTheChartShowsThem) {
    regression_evaluee();
    noms.push_back((dossier / "donnees").string());
    choisir(texte_exporter_donnees);
    ASSERT_TRUE(erreurs.empty());
    EXPECT_EQ(filtres.back(), filtre_csv);
    const auto lignes = lignes_csv(contenu(dossier / "donnees.csv"));
    // One header row, 30 samples and the 100 points of the network's curve, in that order; the
    // curve therefore starts at row 31.
    ASSERT_EQ(lignes.size(), 1u + 30u + 100u);
    EXPECT_EQ(lignes[0], (std::vector<std::string>{"serie", "x", "y", "h"}));
    for (int k = 0; k < 30; ++k) {
        const auto& l = lignes[static_cast<std::size_t>(1 + k)];
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[0], "echantillon");
        // The comparison is exact, so the text must carry enough digits for a double to come back
        // unchanged, up to 17 significant ones.
        EXPECT_EQ(std::strtod(l[1].c_str(), nullptr), fenetre->serie.x(k));
        EXPECT_EQ(std::strtod(l[2].c_str(), nullptr), fenetre->serie.y(k));
        EXPECT_EQ(l[3], "");
    }
    const courbe& c = *fenetre->Series2;
    for (int i = 0; i < c.nombre(); ++i) {
        const auto& l = lignes[static_cast<std::size_t>(31 + i)];
        EXPECT_EQ(l[0], "courbe");
        EXPECT_EQ(std::strtod(l[1].c_str(), nullptr), c.x(i));
        EXPECT_EQ(std::strtod(l[2].c_str(), nullptr), c.y(i));
        EXPECT_EQ(l[3], "");
    }
}

// Each forecast's step h, against the shade the chart gives it: green
// ⌊255·(h − 1)/H⌋ for the prediction made h steps ahead.
TEST_F(Extras, TheForecastsComeWithTheStepTheyWereMadeAt) {
    prevision_evaluee(3);
    noms.push_back((dossier / "prev.csv").string());
    choisir(texte_exporter_donnees);
    ASSERT_TRUE(erreurs.empty());
    const auto lignes = lignes_csv(contenu(dossier / "prev.csv"));
    const courbe& c = *fenetre->Series3;
    // After the header and the 60 samples, the forecasts start at row 61. No curve rows are
    // expected in this mode.
    ASSERT_EQ(lignes.size(), 1u + 60u + static_cast<std::size_t>(c.nombre()));
    // Four places so that the steps 1 to 3 serve directly as indices; place 0 must stay at zero.
    std::vector<int> par_pas(4, 0);
    for (int i = 0; i < c.nombre(); ++i) {
        const auto& l = lignes[static_cast<std::size_t>(61 + i)];
        ASSERT_EQ(l[0], "prevision");
        const int h = std::stoi(l[3]);
        // The range is asserted before h is used as an index into par_pas.
        ASSERT_GE(h, 1);
        ASSERT_LE(h, 3);
        ++par_pas[static_cast<std::size_t>(h)];
        EXPECT_EQ(std::strtod(l[1].c_str(), nullptr), c.x(i));
        EXPECT_EQ(std::strtod(l[2].c_str(), nullptr), c.y(i));
        // The integer division gives the shades 0, 85 and 170 for the steps 1, 2 and 3.
        EXPECT_EQ(c.couleur(i).green(), 255 * (h - 1) / 3) << i;
    }
    // 60 − 9 = 51 starting points, each forecast at every step, hence 3 × 51 = 153 forecasts in
    // the file.
    const int departs = 60 - (10 - 1);
    EXPECT_EQ(par_pas, (std::vector<int>{0, departs, departs, departs}));

    // Back in regression the forecasts are gone from the chart, and so from the file.
    fenetre->choisir_mode(0);
    noms.push_back((dossier / "apres.csv").string());
    choisir(texte_exporter_donnees);
    EXPECT_EQ(contenu(dossier / "apres.csv").find("prevision"), std::string::npos);
}

TEST_F(Extras, TheSamplesAsAValuesFileReadBackByTheProgram) {
    // Most of these values have no exact float form, so the rounding done by the file format is
    // put to the test.
    charger(25, -2, 2, [](double x) { return std::exp(x) / 3; });
    noms.push_back((dossier / "echantillons").string());
    choisir(texte_exporter_valeurs);
    ASSERT_TRUE(erreurs.empty());
    EXPECT_EQ(filtres.back(), filtre_valeurs);
    const std::string octets = contenu(dossier / "echantillons.prv");
    // Eight bytes for each sample: x and y as two floats of four bytes, with no header.
    ASSERT_EQ(octets.size(), 25u * 8u);
    serie relue;
    lire_valeurs(std::span(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()), "e", relue);
    ASSERT_EQ(relue.nombre(), 25);
    for (int k = 0; k < 25; ++k) {
        // The file holds floats, so the value expected is the sample narrowed to float and widened
        // again; after that the comparison can be exact.
        EXPECT_EQ(relue.x(k), static_cast<double>(static_cast<float>(fenetre->serie.x(k))));
        EXPECT_EQ(relue.y(k), static_cast<double>(static_cast<float>(fenetre->serie.y(k))));
    }
}

// Each save opens where the last file of its kind went: the pictures of
// every format together, the data exports together; the values file, of
// another kind, elsewhere.
TEST_F(Extras, EachSaveOpensWhereTheLastFileOfItsKindWent) {
    regression_evaluee();
    std::vector<std::string> ouverts;
    // Takes the place of the chooser from SetUp, with a signature that also receives the folder
    // proposed. What the setter returns is dropped on purpose of order: enregistrer_ still holds
    // the first chooser, and TearDown puts that one back before the dangling reference to ouverts
    // could be used.
    definir_choix_enregistrer([this, &ouverts](const std::string&, int, const std::string& ou) {
        ouverts.push_back(ou);
        // Unlike the chooser of SetUp, this one needs an entry for each save, as front() on an
        // empty deque is undefined; a cancellation is queued as an explicit nullopt.
        std::optional<std::string> r = noms.front();
        noms.pop_front();
        return r;
    });
    for (const char* d : {"images", "donnees"}) fs::create_directories(dossier / d);
    const std::string images = (dossier / "images").string(), donnees = (dossier / "donnees").string();
    repondre_image(0, 100, 80);
    noms.push_back(images + "/a.png");
    choisir(texte_enregistrer_image);
    repondre_image(1, 100, 80);
    noms.push_back(images + "/b.svg");
    choisir(texte_enregistrer_image);
    noms.push_back(donnees + "/d.csv");
    choisir(texte_exporter_donnees);
    // Cancelling is enough here: the proposed folder is recorded before the answer is given, and
    // no file is written.
    noms.push_back(std::nullopt);
    choisir(texte_exporter_donnees);
    noms.push_back(std::nullopt);
    choisir(texte_exporter_valeurs);
    EXPECT_TRUE(erreurs.empty()) << ::testing::PrintToString(erreurs);
    ASSERT_EQ(ouverts.size(), 5u);
    // Requests 0 and 1 are the pictures, 2 and 3 the CSV, 4 the values file. The second of each
    // pair must open where the first one went, even though the picture format changed from PNG to
    // SVG.
    EXPECT_EQ(ouverts[1], images);
    EXPECT_EQ(ouverts[3], donnees);
    EXPECT_NE(ouverts[4], donnees);
    EXPECT_NE(ouverts[4], images);
    EXPECT_TRUE(fs::exists(dossier / "images" / "b.svg"));
}

TEST_F(Extras, DataThatCannotBeWrittenIsReported) {
    regression_evaluee();
    const fs::path absent = dossier / "absent" / "d.csv";
    noms.push_back(absent.string());
    choisir(texte_exporter_donnees);
    noms.push_back((dossier / "absent" / "v.prv").string());
    choisir(texte_exporter_valeurs);
    ASSERT_EQ(erreurs.size(), 2u);
    EXPECT_NE(erreurs[0].find(absent.string()), std::string::npos) << erreurs[0];
    EXPECT_NE(erreurs[1].find("v.prv"), std::string::npos) << erreurs[1];
}

// ---- contributions -----------------------------------------------------------------------

class Contributions : public Extras {
protected:
    // Returns the window owned by the main window, to be used while the latter exists. It throws
    // because the ASSERT macros cannot be used in a function that returns a value.
    TfmContributions* ouvrir() {
        choisir(texte_contributions);
        auto* w = fenetre->findChild<TfmContributions*>("fmContributions");
        if (!w) throw std::runtime_error("pas de fenêtre des contributions");
        return w;
    }
    // The sum of the threshold and the term curves at point i.
    static double somme(const graphique& g, int termes, int i) {
        // The order of the additions matters: floating-point sums depend on it in their last bits,
        // and the tests compare the result with the network's curve for exact equality. Start with
        // the threshold, then add the terms from 0 upwards.
        double s = g.courbe_n(termes)->y(i);  // the threshold comes right after the terms
        for (int k = 0; k < termes; ++k) s += g.courbe_n(k)->y(i);
        return s;
    }
};

TEST_F(Contributions, TheTermsAddUpToTheCurveAndFollowEveryEvaluation) {
    regression_evaluee();  // two "arctan" hidden neurons, a "lineaire" output of parameter 1
    TfmContributions* w = ouvrir();
    ASSERT_TRUE(w->isVisible());
    const graphique& g = *w->chContributions;
    ASSERT_EQ(g.nombre_courbes(), 2 + 2);  // two terms, the threshold, the network's curve
    EXPECT_TRUE(g.legend->visible());
    EXPECT_EQ(g.courbe_n(0)->name(), "neurone 1");
    EXPECT_EQ(g.courbe_n(2)->name(), "seuil de sortie");
    EXPECT_EQ(g.courbe_n(3)->name(), "sortie du réseau");
    const courbe& reseau = *fenetre->Series2;
    // Called again after each evaluation; the references g and reseau keep pointing to the same
    // chart and curve, whose points are replaced. The count is asserted first so that the loop
    // does not read past the end of a shorter curve.
    auto verifier = [&] {
        ASSERT_EQ(g.courbe_n(3)->nombre(), reseau.nombre());
        for (int i = 0; i < reseau.nombre(); ++i) {
            EXPECT_EQ(somme(g, 2, i), reseau.y(i)) << i;
            EXPECT_EQ(g.courbe_n(3)->y(i), reseau.y(i));
        }
    };
    verifier();
    const double avant = g.courbe_n(0)->y(0);
    cliquer("btnApprendre");  // a pass, then its evaluation
    EXPECT_NE(g.courbe_n(0)->y(0), avant);
    verifier();
    // The curve goes from 100 points to 17, and the open window must follow.
    taper("edNechantE", "17");
    cliquer("btnEvaluer");
    EXPECT_EQ(g.courbe_n(0)->nombre(), 17);
    verifier();
}

// The evaluation leaves the network where the description says, whether the
// window is open or not: input 0 and every neuron at the last sample.
TEST_F(Contributions, TheOpenWindowChangesNothingTheEvaluationLeaves) {
    regression_evaluee();
    ouvrir();
    cliquer("btnEvaluer");
    TANN& r = *fenetre->reseau;
    // Index 29 is the last of the 30 samples.
    EXPECT_EQ(r.entree(0), fenetre->serie.x(29));
    const double sortie = r.sortie_reseau(0);
    // Propagating again from the same input must give the same output; a neuron left at another
    // sample's state would show up as a difference.
    r.propager();
    EXPECT_EQ(r.sortie_reseau(0), sortie);
    EXPECT_EQ(r.sortie_theorique(0), fenetre->serie.y(29));
}

TEST_F(Contributions, AnIdentiteOutputAndAWiderLayer) {
    charger(30, -0.75, 0.75, [](double x) { return std::sin(4 * x); });
    ctl<QComboBox>("cmbFTS")->setCurrentIndex(10);  // identite
    taper("edNN1", "5");
    cliquer("btnCreer");
    cliquer("btnEvaluer");
    TfmContributions* w = ouvrir();
    const graphique& g = *w->chContributions;
    // Five terms, the threshold and the network's curve, seven in all.
    ASSERT_EQ(g.nombre_courbes(), 5 + 2);
    const courbe& reseau = *fenetre->Series2;
    for (int i = 0; i < reseau.nombre(); ++i) EXPECT_EQ(somme(g, 5, i), reseau.y(i)) << i;
    EXPECT_NE(w->lbExplication->text().indexOf("identite"), -1);
}

TEST_F(Contributions, ANetworkWithoutExactlyOneHiddenLayerIsSaidToBeOutOfReach) {
    charger(30, -0.75, 0.75, [](double x) { return x; });
    // With 3 here the network does not have exactly one hidden layer, so the window shows an
    // explanation and no curve. With 2, typed below while the window is still open, it has one,
    // and the four curves come back: two terms, the threshold and the output.
    taper("edNcachees", "3");
    cliquer("btnCreer");
    cliquer("btnEvaluer");
    TfmContributions* w = ouvrir();
    EXPECT_EQ(w->chContributions->nombre_courbes(), 0);
    EXPECT_NE(w->lbExplication->text().indexOf("une seule couche cachée"), -1) << w->lbExplication->text().toStdString();
    taper("edNcachees", "2");
    cliquer("btnCreer");
    cliquer("btnEvaluer");
    EXPECT_EQ(w->chContributions->nombre_courbes(), 4);
    EXPECT_TRUE(erreurs.empty());
}

TEST_F(Contributions, BeforeAnyNetworkTheWindowSaysSo) {
    // The entry works before any network exists: the window opens and explains itself instead of
    // reporting an error.
    TfmContributions* w = ouvrir();
    EXPECT_EQ(w->chContributions->nombre_courbes(), 0);
    EXPECT_NE(w->lbExplication->text().indexOf("Aucun réseau"), -1);
}

// ---- error by horizon -----------------------------------------------------------------------

class Horizon : public Extras {
protected:
    // Finds the window by its object name once the entry has opened it, and throws if there is
    // none.
    TfmHorizon* ouvrir() {
        choisir(texte_horizon);
        auto* w = fenetre->findChild<TfmHorizon*>("fmHorizon");
        if (!w) throw std::runtime_error("pas de fenêtre de l'erreur selon l'horizon");
        return w;
    }
};

// The points drawn against an independent count from the forecasts shown
// and the samples: for step h, |prediction − y| where the sample exists.
TEST_F(Horizon, OnePointPerStepFollowingEveryForecastingEvaluation) {
    prevision_evaluee(4);
    TfmHorizon* w = ouvrir();
    ASSERT_TRUE(w->isVisible());
    const courbe& c = *w->chHorizon->courbe_n(0);
    ASSERT_EQ(c.nombre(), 4);
    const nuage_prevision& p = *fenetre->previsions_montrees;
    const serie& s = fenetre->serie;
    const double amplitude = fenetre->catalogue.fonctions[0].amplitude;
    for (int h = 1; h <= 4; ++h) {
        double somme = 0;
        int nombre = 0;
        // The sum stops where the target t + h would pass the last sample, so each further step
        // has one term fewer: 60 − h − premier_depart of them. The second index of valeur starts
        // at 0, hence h − 1.
        for (int t = p.premier_depart; t + h < s.nombre(); ++t, ++nombre) somme += std::fabs(p.valeur(t, h - 1) - s.y(t + h));
        EXPECT_EQ(c.x(h - 1), h);
        // The mean error is expressed as a share of the amplitude. The tolerance allows for a
        // different order of the operations.
        EXPECT_NEAR(c.y(h - 1), somme / (nombre * amplitude), 1e-15);
    }
    taper("edEtenduePrev", "7");
    cliquer("btnEvaluer");
    EXPECT_EQ(w->chHorizon->courbe_n(0)->nombre(), 7);
    // Copied by value, since the training below replaces the list of errors.
    const double avant = w->erreurs().front().erreur;
    cliquer("btnApprendre");  // a pass, then its evaluation
    ASSERT_TRUE(erreurs.empty());
    ASSERT_EQ(w->erreurs().size(), 7u);
    EXPECT_NE(w->erreurs().front().erreur, avant);
    const std::vector<erreur_horizon> apres =
        erreurs_selon_horizon(*fenetre->previsions_montrees, fenetre->serie, amplitude);
    // Exact equality is expected because the same function is given the same forecasts, samples
    // and amplitude.
    for (std::size_t h = 0; h < 7; ++h) EXPECT_EQ(w->erreurs()[h].erreur, apres[h].erreur);

    noms.push_back((dossier / "horizon").string());
    w->btnExporterHorizon->click();
    ASSERT_TRUE(erreurs.empty());
    const octets attendu = csv_horizon(w->erreurs());
    EXPECT_EQ(contenu(dossier / "horizon.csv"), std::string(attendu.begin(), attendu.end()));
    // Eight characters of header, two for CR LF and two for the start of the first row make the 12
    // compared.
    EXPECT_EQ(contenu(dossier / "horizon.csv").substr(0, 12), "h,erreur\r\n1,");
}

TEST_F(Horizon, WithoutForecastsOrWithAZeroAmplitudeTheWindowSaysSo) {
    // Opened before there is any forecast, the window must then follow the later evaluations, its
    // button being enabled and disabled with them.
    TfmHorizon* w = ouvrir();
    EXPECT_FALSE(w->btnExporterHorizon->isEnabled());
    EXPECT_NE(w->lbHorizon->text().indexOf("Aucune prévision"), -1);
    prevision_evaluee(2);
    EXPECT_TRUE(w->btnExporterHorizon->isEnabled());
    // Changed after the first evaluation, so the zero takes effect with the next one.
    fenetre->catalogue.fonctions[0].amplitude = 0;
    cliquer("btnEvaluer");
    EXPECT_TRUE(erreurs.empty());  // the evaluation itself does not divide by it
    EXPECT_FALSE(w->btnExporterHorizon->isEnabled());
    EXPECT_NE(w->lbHorizon->text().indexOf("Division par zéro"), -1) << w->lbHorizon->text().toStdString();
}

// ---- names completed with their extension -------------------------------------------------

// Every export that adds its extension to a name without one asks before
// replacing a file, whether the name was typed whole or completed ("net"
// over "net.csv"); "Non" writes nothing. A name that exists without the
// extension is not what is written, so nothing is asked of it. A name
// that names no file is refused rather than written as a hidden ".csv",
// and a file that may not be written is not replaced.
TEST_F(Horizon, EverySaveThatCompletesANameAsksBeforeReplacingEitherName) {
    prevision_evaluee(2);
    TfmHorizon* w = ouvrir();
    // Serves each picture export of the loop below, as the answer stays in force.
    repondre_image(0, 80, 60);
    const struct {
        const char* quoi;
        const char* extension;
        std::function<void()> exporter;
    } exports[] = {{"données", ".csv", [this] { choisir(texte_exporter_donnees); }},
                   {"valeurs", ".prv", [this] { choisir(texte_exporter_valeurs); }},
                   {"image", ".png", [this] { choisir(texte_enregistrer_image); }},
                   {"horizon", ".csv", [w] { w->btnExporterHorizon->click(); }}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.quoi);
        // A folder for each export: two of them write ".csv" under the same name, and the file
        // counts below must not mix.
        const fs::path ici = dossier / e.quoi;
        fs::create_directories(ici);
        const fs::path complet = ici / (std::string("f") + e.extension);
        // Both ways of typing lead to the same file, so the question must name the completed path
        // in either case.
        for (const fs::path& tape : {ici / "f", complet}) {
            SCOPED_TRACE(tape.string());
            for (const bool oui : {false, true}) {
                // Written afresh each time, because the round answered "Oui" has replaced it.
                std::ofstream(complet, std::ios::binary) << "ancien";
                questions.clear();
                reponses_aux_questions = {oui};
                noms.push_back(tape.string());
                e.exporter();
                ASSERT_EQ(questions.size(), 1u);
                EXPECT_EQ(questions[0], "Le fichier « " + complet.string() + " » existe déjà. Voulez-vous le remplacer ?");
                // The former content must be there exactly when the answer was "Non".
                EXPECT_EQ(contenu(complet) == "ancien", !oui);
                // Only the completed file remains, with no bare "f" and no temporary file next to
                // it.
                EXPECT_EQ(std::distance(fs::directory_iterator(ici), fs::directory_iterator{}), 1);
            }
        }
        // The name typed exists, the completed one does not: nothing to ask.
        fs::remove(complet);
        // The bare "f" now exists with content of its own, which must come through the export
        // untouched.
        std::ofstream(ici / "f", std::ios::binary) << "autre";
        questions.clear();
        noms.push_back((ici / "f").string());
        e.exporter();
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(contenu(ici / "f"), "autre");
        EXPECT_TRUE(fs::is_regular_file(complet));
        // A folder's name: refused, no hidden file.
        const std::size_t avant = erreurs.size();
        // The trailing slash leaves an empty file name, to which the extension would otherwise be
        // added.
        noms.push_back(ici.string() + "/");
        e.exporter();
        ASSERT_EQ(erreurs.size(), avant + 1);
        EXPECT_EQ(erreurs.back(), "Impossible d'écrire le fichier « " + ici.string() + "/ » : aucun nom de fichier n'est donné.");
        EXPECT_FALSE(fs::exists(ici / e.extension));
        EXPECT_TRUE(questions.empty());
        // A file that may not be written: refused even once "Oui" is said.
        std::ofstream(complet, std::ios::binary) << "ancien";
        // The folder stays writable, so replacing the file by a rename could succeed in spite of
        // its mode; the refusal has to come from looking at the file's own permissions.
        fs::permissions(complet, fs::perms(0444));
        reponses_aux_questions = {true};
        noms.push_back((ici / "f").string());
        e.exporter();
        ASSERT_EQ(erreurs.size(), avant + 2);
        EXPECT_EQ(erreurs.back(), "Impossible d'écrire le fichier « " + complet.string() + " » : accès refusé.");
        EXPECT_EQ(contenu(complet), "ancien");
        // The questions were last cleared before the bare "f" was exported, and neither that
        // export nor the folder's name asked anything, so this one is the first.
        EXPECT_EQ(questions.size(), 1u);
    }
}
