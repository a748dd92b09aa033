#include "platform/qt/seams_qt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTranslator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/dialogues.h"
#include "platform/donnees.h"
#include "platform/messages.h"
#include "platform/nombres.h"

namespace {
QString qt(const std::string& texte) { return QString::fromStdString(texte); }

// "*.txt;*.prv" as "*.txt *.prv"; "*.*" is every file, which is "*" here,
// where a name need not hold a dot.
QString motifs_qt(const QString& motifs) {
    QStringList liste;
    for (const QString& m : motifs.split(';', Qt::SkipEmptyParts)) {
        const QString motif = m.trimmed();
        if (!motif.isEmpty()) liste << (motif == "*.*" ? QStringLiteral("*") : motif);
    }
    return liste.isEmpty() ? QStringLiteral("*") : liste.join(' ');
}

QString entree_qt(const QString& etiquette, const QString& motifs) {
    const QString entre_parentheses = '(' + motifs + ')';
    const QString libelle = etiquette.trimmed();
    if (libelle.endsWith(entre_parentheses)) return libelle;
    return libelle.isEmpty() ? entre_parentheses : libelle + ' ' + entre_parentheses;
}

QWidget* parent_des_boites() { return QApplication::activeWindow(); }

QString titre_des_boites() { return QGuiApplication::applicationDisplayName(); }

void boite_message(const std::string& texte) {
    QMessageBox boite(QMessageBox::NoIcon, titre_des_boites(), qt(texte), QMessageBox::Ok,
                      parent_des_boites());
    boite.exec();
}

// "Oui" and "Non" whatever language Qt's own texts are in; "Non", the answer
// that changes nothing, is the default.
bool boite_question(const std::string& texte) {
    QMessageBox boite(QMessageBox::Question, titre_des_boites(), qt(texte), QMessageBox::Yes | QMessageBox::No,
                      parent_des_boites());
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    boite.setDefaultButton(QMessageBox::No);
    boite.setEscapeButton(QMessageBox::No);
    return boite.exec() == QMessageBox::Yes;
}

// The buttons in their order, the first the default, the last the one Escape
// and the window's close button give.
std::size_t boite_choix(const std::string& texte, const std::vector<std::string>& boutons) {
    QMessageBox boite(QMessageBox::Question, titre_des_boites(), qt(texte), QMessageBox::NoButton,
                      parent_des_boites());
    std::vector<QPushButton*> poussoirs;
    for (std::size_t i = 0; i < boutons.size(); ++i) {
        const bool dernier = i + 1 == boutons.size();
        const QMessageBox::ButtonRole role = i == 0 ? QMessageBox::AcceptRole
                                             : dernier ? QMessageBox::RejectRole
                                                       : QMessageBox::DestructiveRole;
        poussoirs.push_back(boite.addButton(qt(boutons[i]), role));
    }
    if (poussoirs.empty()) return 0;
    boite.setDefaultButton(poussoirs.front());
    boite.setEscapeButton(poussoirs.back());
    boite.exec();
    for (std::size_t i = 0; i < poussoirs.size(); ++i)
        if (boite.clickedButton() == poussoirs[i]) return i;
    return poussoirs.size() - 1;
}

void boite_erreur(const std::string& texte) {
    QMessageBox::critical(parent_des_boites(), titre_des_boites(), qt(texte), QMessageBox::Ok);
}

std::optional<std::string> dialogue_fichier(const std::string& filtre, int filtre_choisi, const std::string& dossier,
                                            QFileDialog::AcceptMode mode) {
    const std::unique_ptr<QFileDialog> dialogue =
        creer_dialogue_fichier(filtre, filtre_choisi, dossier, mode, parent_des_boites());
    if (dialogue->exec() != QDialog::Accepted || dialogue->selectedFiles().isEmpty()) return std::nullopt;
    return dialogue->selectedFiles().constFirst().toStdString();
}

// The documents folder when there is one, otherwise the home folder.
std::string documents_de_l_utilisateur() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (QFileInfo(documents).isDir() ? documents : QDir::homePath()).toStdString();
}

// A local file that is not there cannot be opened: the desktop's opener
// would start and report nothing.
bool ouvrir_avec_le_shell(const std::string& cible) {
    const QUrl url = url_shell(cible);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

// Where the installed data lie from the installed executable; the build
// states it from its install folders.
#ifndef WORKBENCH_DONNEES_RELATIF
#define WORKBENCH_DONNEES_RELATIF "../share/workbench"
#endif
#ifndef WORKBENCH_NOM_DONNEES
#define WORKBENCH_NOM_DONNEES "workbench"
#endif

std::string dossier_donnees_installees() {
    std::vector<std::string> systeme;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        systeme.push_back((d + QStringLiteral("/" WORKBENCH_NOM_DONNEES)).toStdString());
    return trouver_dossier_donnees(QCoreApplication::applicationDirPath().toStdString(),
                                   WORKBENCH_DONNEES_RELATIF, systeme);
}
}  // namespace

std::unique_ptr<QFileDialog> creer_dialogue_fichier(const std::string& filtre, int filtre_choisi,
                                                    const std::string& dossier, QFileDialog::AcceptMode mode,
                                                    QWidget* parent) {
    auto dialogue = std::make_unique<QFileDialog>(parent, QString(), qt(dossier), filtre_qt(filtre));
    dialogue->setAcceptMode(mode);
    // An index beyond the list leaves the dialog on its first filter.
    const QStringList filtres = dialogue->nameFilters();
    if (filtre_choisi > 0 && filtre_choisi < filtres.size()) dialogue->selectNameFilter(filtres[filtre_choisi]);
    dialogue->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The save asks itself, of the name it writes: the one chosen with its
    // extension added.
    if (mode == QFileDialog::AcceptSave) dialogue->setOption(QFileDialog::DontConfirmOverwrite);
    return dialogue;
}

QString filtre_qt(const std::string& filtre) {
    const QStringList morceaux = qt(filtre).split('|');
    if (filtre.empty()) return QString();
    QStringList entrees;
    for (qsizetype i = 0; i < morceaux.size(); i += 2) {
        const QString motifs = i + 1 < morceaux.size() ? morceaux[i + 1] : QString();
        entrees << entree_qt(morceaux[i], motifs_qt(motifs));
    }
    return entrees.join(QStringLiteral(";;"));
}

QUrl url_shell(const std::string& cible) {
    // Two letters at least before the colon, so that "C:/..." stays a file.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString texte = qt(cible);
    if (schema.match(texte).hasMatch()) return QUrl(texte);
    return QUrl::fromLocalFile(QFileInfo(texte).absoluteFilePath());
}

QString dossier_traductions_qt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool installer_traductions_qt() {
    // One translator for the whole run, whatever the number of calls.
    static QTranslator* traducteur = nullptr;
    if (traducteur) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), dossier_traductions_qt()) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    traducteur = t;
    return true;
}

char separateur_locale_systeme() {
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

void installer_seams_qt() {
    definir_afficheur(boite_message);
    definir_afficheur_erreur(boite_erreur);
    definir_questionneur(boite_question);
    definir_questionneur_choix(boite_choix);
    definir_choix_ouvrir([](const std::string& f, int choisi, const std::string& dossier) {
        return dialogue_fichier(f, choisi, dossier, QFileDialog::AcceptOpen);
    });
    definir_choix_enregistrer([](const std::string& f, int choisi, const std::string& dossier) {
        return dialogue_fichier(f, choisi, dossier, QFileDialog::AcceptSave);
    });
    definir_dossier_documents(documents_de_l_utilisateur());
    definir_ouvreur(ouvrir_avec_le_shell);
    definir_dossier_programme(QCoreApplication::applicationDirPath().toStdString());
    definir_dossier_donnees(dossier_donnees_installees());
    definir_separateur(separateur_locale_systeme());
    installer_traductions_qt();  // without them, Qt's own texts stay in English
}
