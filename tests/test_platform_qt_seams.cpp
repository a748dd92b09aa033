// The Qt implementations of the seams: filters, shell targets, the installed
// boxes and dialogs (answered by a timer, never left waiting), the program
// folder, and the decimal separator taken from the system locale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application_de_test.h"
#include "platform/dialogues.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/seams_qt.h"

namespace {

// Pins the shape of the converted filter: label and pattern alternate between bars, each pair
// becomes "label (patterns)", pairs are joined by ";;", and the semicolons inside a pattern turn
// into single spaces.
TEST(FiltreQt, LabelAndPatternPairsInQtsForm) {
    struct cas {
        std::string filtre;
        QString attendu;
    };
    // The cases cover the edges. A label that already ends with its own pattern in brackets does
    // not get it twice, but "*.*" becomes "*", so "Tous les fichiers (*.*)" still gains " (*)".
    // Spaces around patterns and a trailing semicolon vanish, a missing or empty pattern counts as
    // "*", an empty label leaves no leading space, and an empty filter gives an empty string.
    const std::vector<cas> liste = {
        {"Réseaux MLP|*.mlp", "Réseaux MLP (*.mlp)"},
        {"Fichiers texte (*.txt)|*.txt|Fichiers prévision (*.prv)|*.prv|Tous les fichiers (*.*)|*.*",
         "Fichiers texte (*.txt);;Fichiers prévision (*.prv);;Tous les fichiers (*.*) (*)"},
        {"Valeurs|*.txt;*.prv", "Valeurs (*.txt *.prv)"},
        {"Valeurs| *.txt ; *.prv ;", "Valeurs (*.txt *.prv)"},
        {"Tout|*.*", "Tout (*)"},
        {"Sans motif", "Sans motif (*)"},
        {"Vide|", "Vide (*)"},
        {"|*.mlp", "(*.mlp)"},
        {"", ""},
    };
    for (const cas& c : liste) {
        SCOPED_TRACE(c.filtre);
        EXPECT_EQ(filtre_qt(c.filtre), c.attendu);
    }
}

TEST(UrlShell, LinksStayLinksAndEverythingElseIsALocalFile) {
    const QUrl web = url_shell("http://www.exemple.fr/page.html");
    EXPECT_EQ(web.scheme(), "http");
    EXPECT_EQ(web.toString(), "http://www.exemple.fr/page.html");
    // A mailto address has no host part, so QUrl holds it whole in path().
    const QUrl mail = url_shell("mailto:auteur@exemple.fr");
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), "auteur@exemple.fr");

    struct cas {
        std::string cible;
        QString fichier;
    };
    // Absolute paths stay as they are, with spaces and accents intact; a relative one is resolved
    // against the current folder. "C:/atelier/aide.html" is the trap: read as a URL it would have
    // the scheme "c", yet it must come out as a file. The expected value goes through QDir, so it
    // follows the platform's own idea of an absolute path.
    const std::vector<cas> fichiers = {
        {"/opt/atelier/aide.html", "/opt/atelier/aide.html"},
        {"/tmp/un dossier/aide été.html", "/tmp/un dossier/aide été.html"},
        {"aide.html", QDir::current().absoluteFilePath("aide.html")},
        {"C:/atelier/aide.html", QDir::current().absoluteFilePath("C:/atelier/aide.html")},
    };
    for (const cas& c : fichiers) {
        SCOPED_TRACE(c.cible);
        const QUrl u = url_shell(c.cible);
        EXPECT_TRUE(u.isLocalFile());
        EXPECT_EQ(u.toLocalFile(), c.fichier);
    }
}

// Keeps every seam as it was and puts it back afterwards.
class SeamsInstalles : public ::testing::Test {
protected:
    void SetUp() override {
        // The application has to exist before anything else here: the timers of repondre are
        // children of qApp, and no widget can be built without it.
        application_de_test();
        // Each definir_ function hands back the handler it replaces, so setting nullptr and then
        // the returned value reads the current handler without changing it. The same pair of calls
        // is repeated for every handler below.
        message_ = definir_afficheur(nullptr);
        definir_afficheur(message_);
        erreur_ = definir_afficheur_erreur(nullptr);
        definir_afficheur_erreur(erreur_);
        ouvrir_ = definir_choix_ouvrir(nullptr);
        definir_choix_ouvrir(ouvrir_);
        enregistrer_ = definir_choix_enregistrer(nullptr);
        definir_choix_enregistrer(enregistrer_);
        shell_ = definir_ouvreur(nullptr);
        definir_ouvreur(shell_);
        question_ = definir_questionneur(nullptr);
        definir_questionneur(question_);
        choix_ = definir_questionneur_choix(nullptr);
        definir_questionneur_choix(choix_);
        // The folders have plain getters. They must be read, like the handlers above, before
        // installer_seams_qt() runs, or TearDown would put back the Qt values instead of the
        // earlier ones.
        dossier_ = dossier_programme();
        documents_ = dossier_documents();
        installer_seams_qt();
    }
    void TearDown() override {
        definir_afficheur(message_);
        definir_afficheur_erreur(erreur_);
        definir_choix_ouvrir(ouvrir_);
        definir_choix_enregistrer(enregistrer_);
        definir_ouvreur(shell_);
        definir_questionneur(question_);
        definir_questionneur_choix(choix_);
        definir_dossier_programme(dossier_);
        definir_dossier_donnees("");  // back to following the program folder
        definir_dossier_documents(documents_);
        // The separator is not among the values saved in SetUp: it goes back to a fixed point, so
        // that later tests format numbers the same way whatever the system locale gave.
        definir_separateur('.');
    }

    // Runs action on the modal dialog of type T as soon as it shows.
    template <class T>
    void repondre(std::function<void(T*)> action) {
        // Must be called before the function that opens the dialog, since that function blocks in
        // the dialog's own event loop until it is closed. The timer fires inside that loop, which
        // is how the action gets to run; it may hold references to the test's locals because the
        // blocked call keeps them alive.
        auto* minuterie = new QTimer(qApp);
        QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, action] {
            // With no modal window, or one of another type, the cast gives null and the timer
            // simply tries again 5 ms later.
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                // The timer is retired before the action runs, so an action that processes events
                // cannot be started a second time. deleteLater only marks the timer: the callback
                // being executed, and the action it holds, survive until control is back in the
                // event loop.
                minuterie->deleteLater();
                minuterie->stop();
                action(d);
            }
        });
        minuterie->start(5);
    }

private:
    afficheur message_;
    afficheur_erreur erreur_;
    choix_fichier ouvrir_, enregistrer_;
    ouvreur shell_;
    questionneur question_;
    questionneur_choix choix_;
    std::string dossier_, documents_;
};

// What a box showed, copied while it was open: the test has no access to the box once the call
// that opened it has returned.
struct boite_vue {
    QString texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> boutons;
};

TEST_F(SeamsInstalles, MessageShowsAModalBoxWithOkAndErrorsAnErrorBox) {
    struct cas {
        std::function<void(const std::string&)> montrer;
        QMessageBox::Icon icone;
    };
    // NoIcon is also the initial value of vue.icone, so for the plain message it is the text and
    // the button list that prove the box was really seen.
    for (const cas& c : {cas{afficher_message, QMessageBox::NoIcon}, cas{afficher_erreur, QMessageBox::Critical}}) {
        SCOPED_TRACE(c.icone);
        boite_vue vue;
        repondre<QMessageBox>([&vue](QMessageBox* b) {
            vue.texte = b->text();
            vue.icone = b->icon();
            for (QAbstractButton* bouton : b->buttons()) vue.boutons.push_back(b->standardButton(bouton));
            // The click closes the box and ends its event loop; without it montrer would not
            // return.
            b->button(QMessageBox::Ok)->click();
        });
        c.montrer("Pas le bon type de fichier");
        EXPECT_EQ(vue.texte, "Pas le bon type de fichier");
        EXPECT_EQ(vue.icone, c.icone);
        EXPECT_EQ(vue.boutons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
}

// A question: "Oui" and "Non" in French whatever Qt's own language, "Non"
// by default and for Escape.
TEST_F(SeamsInstalles, AQuestionIsAnsweredOuiOrNon) {
    // NoButton stands for the Escape key here, which must count as "Non" and so give false.
    for (const auto [bouton, attendu] : {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false},
                                         std::pair{QMessageBox::NoButton, false}}) {
        SCOPED_TRACE(bouton);
        boite_vue vue;
        QStringList libelles;
        QString par_defaut;
        // A structured binding cannot be captured by a default capture in C++17, hence the
        // explicit copy of bouton.
        repondre<QMessageBox>([&, bouton = bouton](QMessageBox* b) {
            vue.texte = b->text();
            vue.icone = b->icon();
            for (QAbstractButton* x : b->buttons()) libelles << x->text();
            par_defaut = b->defaultButton() ? b->defaultButton()->text() : QString();
            if (bouton == QMessageBox::NoButton) {
                // The key event goes straight to the box, so the test does not depend on the
                // window having the keyboard focus.
                QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(b, &echap);
            } else {
                b->button(bouton)->click();
            }
        });
        EXPECT_EQ(poser_question("Quitter sans l'enregistrer ?"), attendu);
        EXPECT_EQ(vue.texte, QString::fromUtf8("Quitter sans l'enregistrer ?"));
        EXPECT_EQ(vue.icone, QMessageBox::Question);
        // The order of the buttons in a box depends on the platform's layout, so the texts are
        // sorted before they are compared.
        libelles.sort();
        EXPECT_EQ(libelles, (QStringList{"Non", "Oui"}));
        EXPECT_EQ(par_defaut, "Non");
    }
}

// A question of three buttons: their texts, the first the
// default; each button gives its index, Escape the last one.
TEST_F(SeamsInstalles, AChoiceGivesTheButtonClickedAndEscapeTheLast) {
    const std::vector<std::string> boutons = {"Enregistrer…", "Quitter", "Annuler"};
    // The values 0 to 2 are indexes into boutons; -1 stands for Escape, which is expected to give
    // 2, the index of "Annuler", the last of the three.
    for (const int clic : {0, 1, 2, -1}) {
        SCOPED_TRACE(clic);
        boite_vue vue;
        QStringList libelles;
        QString par_defaut;
        repondre<QMessageBox>([&](QMessageBox* b) {
            vue.texte = b->text();
            vue.icone = b->icon();
            for (QAbstractButton* x : b->buttons()) libelles << x->text();
            par_defaut = b->defaultButton() ? b->defaultButton()->text() : QString();
            if (clic < 0) {
                QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(b, &echap);
                return;
            }
            // The button is found by its text, because its place in b->buttons() need not be its
            // index in the list passed to poser_choix.
            for (QAbstractButton* x : b->buttons())
                if (x->text() == QString::fromStdString(boutons[static_cast<std::size_t>(clic)])) x->click();
        });
        EXPECT_EQ(poser_choix("Quitter sans l'enregistrer ?", boutons), clic < 0 ? 2u : static_cast<std::size_t>(clic));
        EXPECT_EQ(vue.texte, QString::fromUtf8("Quitter sans l'enregistrer ?"));
        EXPECT_EQ(vue.icone, QMessageBox::Question);
        libelles.sort();
        EXPECT_EQ(libelles, (QStringList{"Annuler", "Enregistrer…", "Quitter"}));
        EXPECT_EQ(par_defaut, QString::fromUtf8("Enregistrer…"));
    }
}

// The save dialog leaves the question of an existing name to the save,
// which asks it of the name completed as it writes it.
TEST_F(SeamsInstalles, TheSaveDialogAsksNothingOfAnExistingName) {
    // Both flags start at the opposite of what is expected, so the test also fails if an action
    // never ran.
    bool sans_question = false, ouverture_sans_question = true;
    repondre<QFileDialog>([&](QFileDialog* d) {
        sans_question = d->testOption(QFileDialog::DontConfirmOverwrite);
        d->reject();
    });
    EXPECT_EQ(choisir_fichier_enregistrer("Réseaux MLP|*.mlp"), std::nullopt);
    EXPECT_TRUE(sans_question);
    repondre<QFileDialog>([&](QFileDialog* d) {
        ouverture_sans_question = d->testOption(QFileDialog::DontConfirmOverwrite);
        d->reject();
    });
    EXPECT_EQ(choisir_fichier_ouvrir("Réseaux MLP|*.mlp"), std::nullopt);
    EXPECT_FALSE(ouverture_sans_question);
}

TEST_F(SeamsInstalles, FileDialogsOfferTheFilterAndGiveTheChosenFile) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath("réseau.mlp");
    // The file has to exist on disk: a dialog that opens existing files does not accept a name it
    // cannot find.
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();

    QStringList filtres;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    repondre<QFileDialog>([&](QFileDialog* d) {
        filtres = d->nameFilters();
        mode = d->acceptMode();
        d->selectFile(chemin);
        // accept() is protected in QFileDialog but public in QDialog. The cast only gets past the
        // access check; the call is virtual, so QFileDialog's own version still runs, with its
        // checks on the chosen name.
        static_cast<QDialog*>(d)->accept();  // as the dialog's own button does
    });
    EXPECT_EQ(choisir_fichier_ouvrir("Réseaux MLP|*.mlp"), chemin.toStdString());
    EXPECT_EQ(filtres, QStringList{"Réseaux MLP (*.mlp)"});
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);

    // This file is never created: saving must accept a name that does not exist yet.
    const QString nouveau = dossier.filePath("nouveau.mlp");
    repondre<QFileDialog>([&](QFileDialog* d) {
        mode = d->acceptMode();
        d->selectFile(nouveau);
        // A save dialog leaves its name field alone once the field has the
        // focus, which it may already have: the name is typed in as a user would.
        if (auto* nom = d->findChild<QLineEdit*>("fileNameEdit")) nom->setText(QFileInfo(nouveau).fileName());
        static_cast<QDialog*>(d)->accept();  // as the dialog's own button does
    });
    EXPECT_EQ(choisir_fichier_enregistrer("Réseaux MLP|*.mlp"), nouveau.toStdString());
    EXPECT_EQ(mode, QFileDialog::AcceptSave);

    repondre<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(choisir_fichier_ouvrir("Réseaux MLP|*.mlp"), std::nullopt);
}

// The dialogs open in the documents folder (the home folder when there is
// none), then where the last file of their kind was chosen.
TEST_F(SeamsInstalles, FileDialogsOpenWhereTheLastFileOfTheirKindWasChosen) {
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dossier_documents())).isDir()) << dossier_documents();
    QTemporaryDir documents, ailleurs;
    ASSERT_TRUE(documents.isValid() && ailleurs.isValid());
    definir_dossier_documents(documents.path().toStdString());
    const QString reseau = ailleurs.filePath("réseau.essai-mlp");
    QFile fichier(reseau);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // No other test here uses this pattern, so a folder remembered from an earlier "*.mlp" choice
    // cannot disturb the expected ones.
    const std::string reseaux = "Réseaux|*.essai-mlp";
    std::vector<QString> vus;
    // The folder is noted before fin runs, since selecting a file can move the dialog to another
    // folder. fin is copied into the action because the action outlives this call.
    auto choisir_puis = [&](std::function<void(QFileDialog*)> fin) {
        repondre<QFileDialog>([&vus, fin](QFileDialog* d) {
            vus.push_back(d->directory().absolutePath());
            fin(d);
        });
    };
    choisir_puis([&](QFileDialog* d) {
        d->selectFile(reseau);
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(choisir_fichier_ouvrir(reseaux), reseau.toStdString());
    choisir_puis([](QFileDialog* d) { d->reject(); });
    // A save dialog with the same filter starts where the open dialog's file was chosen: opening
    // and saving share the remembered folder.
    EXPECT_EQ(choisir_fichier_enregistrer(reseaux), std::nullopt);
    choisir_puis([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(choisir_fichier_ouvrir("Autres|*.essai-autre"), std::nullopt);
    // Three dialogs, three folders: the documents folder as nothing has been chosen yet, then the
    // folder of the chosen file, then documents again because the "Autres" filter has no choice of
    // its own.
    EXPECT_EQ(vus, (std::vector<QString>{QDir(documents.path()).absolutePath(), QDir(ailleurs.path()).absolutePath(),
                                         QDir(documents.path()).absolutePath()}));
}

TEST(DialogueFichier, OpensInTheFolderGivenWithTheFilterAndModeAsked) {
    application_de_test();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // The dialog is built but never shown, so no timer is needed. The filter index counts from
    // zero: 1 selects the second pair, "Prévision".
    const auto d = creer_dialogue_fichier("Texte|*.txt|Prévision|*.prv", 1, dossier.path().toStdString(),
                                          QFileDialog::AcceptSave);
    EXPECT_EQ(d->directory().absolutePath(), QDir(dossier.path()).absolutePath());
    EXPECT_EQ(d->selectedNameFilter(), "Prévision (*.prv)");
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
    const auto o = creer_dialogue_fichier("Réseaux|*.mlp", 0, dossier.path().toStdString(), QFileDialog::AcceptOpen);
    EXPECT_EQ(o->fileMode(), QFileDialog::ExistingFile);
    EXPECT_FALSE(o->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(SeamsInstalles, AMissingLocalFileIsNotOpenedAndSaysSo) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Neither target exists: the first lacks only the file, the second its folder too. No answer
    // is prepared with repondre, so the call has to return by itself.
    EXPECT_FALSE(ouvrir_shell(dossier.filePath("aide.html").toStdString()));
    EXPECT_FALSE(ouvrir_shell(dossier.filePath("absent/aide.html").toStdString()));
}

TEST_F(SeamsInstalles, OpenDialogStartsOnThePreselectedFilter) {
    const std::string filtre =
        "Fichiers texte (*.txt)|*.txt|Fichiers prévision (*.prv)|*.prv|Tous les fichiers (*.*)|*.*";
    struct cas {
        int choisi;
        QString attendu;
    };
    // The filter has three pairs, so 0 to 2 are valid; 3 and -1 fall outside and must both fall
    // back to the first pair rather than fail.
    const std::vector<cas> liste = {
        {1, "Fichiers prévision (*.prv)"},
        {2, "Tous les fichiers (*.*) (*)"},
        {0, "Fichiers texte (*.txt)"},
        {3, "Fichiers texte (*.txt)"},  // beyond the list: the first
        {-1, "Fichiers texte (*.txt)"},
    };
    for (const cas& c : liste) {
        SCOPED_TRACE(c.choisi);
        QString vu;
        repondre<QFileDialog>([&vu](QFileDialog* d) {
            vu = d->selectedNameFilter();
            d->reject();
        });
        EXPECT_EQ(choisir_fichier_ouvrir(filtre, c.choisi), std::nullopt);
        EXPECT_EQ(vu, c.attendu);
    }
}

TEST_F(SeamsInstalles, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_EQ(dossier_programme(), QCoreApplication::applicationDirPath().toStdString());
    // The folder comes without a final slash, so code that appends a file name has to add one.
    EXPECT_NE(dossier_programme().back(), '/');
}

// The separator and Qt's translations come from the environment the program
// starts in, which only a fresh process can show: the helper starts a
// QApplication, installs the seams and prints what the program then uses.
struct sortie_enfant {
    QString locale_dit;         // QLocale::system()'s own decimal point
    QString separateur;         // the program's separator once installed
    QString general;            // 0.5 in the general form
    QString motif;              // 1.25 with "0.##"
    QString lu;                 // "2,5" read with the program's separator, "non" when it does not read
    QString annuler;            // a standard "Cancel" button's text
    QString traductions;        // the folder of Qt's translations
};

// Gives nullopt when the helper does not finish within 30 seconds, exits with an error or prints
// too few lines; callers must check the result before reading it.
std::optional<sortie_enfant> lancer_sous(const QString& langue) {
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The inherited locale variables are cleared so that the language asked for is the only one
    // the helper sees. LANGUAGE matters in particular: it can steer the choice of translations
    // apart from LC_ALL.
    for (const char* v : {"LANG", "LANGUAGE", "LC_NUMERIC", "LC_ALL"}) env.remove(v);
    env.insert("LC_ALL", langue);
    // The offscreen platform lets the helper create its widgets on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");  // Qt keeps caches until exit
    enfant.setProcessEnvironment(env);
    enfant.start(QStringLiteral(LOCALE_ENFANT), {});
    if (!enfant.waitForFinished(30000) || enfant.exitCode() != 0) return std::nullopt;
    const QStringList l = QString::fromUtf8(enfant.readAllStandardOutput()).split('\n');
    // The helper ends each of its seven lines with a newline, so a full output splits into eight
    // pieces, the last one empty. Seven are enough for the indexes 0 to 6 used below.
    if (l.size() < 7) return std::nullopt;
    // The fields are filled by position: the helper's printf, this list and the members of
    // sortie_enfant must keep the same order.
    return sortie_enfant{l[0], l[1], l[2], l[3], l[4], l[5], l[6]};
}

TEST(SeparateurSysteme, PointUnderTheCLocale) {
    const auto s = lancer_sous("C");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->separateur, ".");
    EXPECT_EQ(s->general, "0.5");
    EXPECT_EQ(s->motif, "1.25");
    // With a point as separator "2,5" is not a number, so the helper prints "non".
    EXPECT_EQ(s->lu, "non");
}

TEST(SeparateurSysteme, CommaUnderTheFrenchLocale) {
    const auto s = lancer_sous("fr_FR.UTF-8");
    ASSERT_TRUE(s);
    // The helper's own QLocale decides whether the test makes sense: where it reports no comma for
    // this locale, the program has none to take up.
    if (s->locale_dit != ",") GTEST_SKIP() << "QLocale gives no comma for fr_FR.UTF-8 here";
    EXPECT_EQ(s->separateur, ",");
    EXPECT_EQ(s->general, "0,5");
    EXPECT_EQ(s->motif, "1,25");
    // The value is read with the comma and written again in the general form, so this checks both
    // directions at once.
    EXPECT_EQ(s->lu, "2,5");
}

// Qt's own texts (standard buttons, file dialogs, the overwrite question)
// follow the user's locale once its translation is installed.
TEST(TraductionsQt, StandardButtonsInFrenchUnderTheFrenchLocale) {
    const auto s = lancer_sous("fr_FR.UTF-8");
    ASSERT_TRUE(s);
    if (s->locale_dit != ",") GTEST_SKIP() << "the fr_FR.UTF-8 locale is not installed here";
    // Without Qt's French translation file the button would keep its English text whatever the
    // program did, so the test is skipped rather than failed.
    if (!QFileInfo::exists(s->traductions + "/qtbase_fr.qm"))
        GTEST_SKIP() << "no qtbase_fr.qm in " << s->traductions.toStdString()
                     << " (the Debian package qt6-translations-l10n)";
    EXPECT_EQ(s->annuler.toStdString(), "Annuler");
}

// The counterpart of the French case: "Cancel" is Qt's built-in text, which needs no translation
// file, so nothing is skipped here.
TEST(TraductionsQt, StandardButtonsStayInEnglishUnderTheCLocale) {
    const auto s = lancer_sous("C");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->annuler.toStdString(), "Cancel");
}

}  // namespace
