// Beyond the described program: files given to the program, dropped on the
// main window or named on its command line, each opened by its extension.
// The catalogue's own kinds open the add-function dialog on the file.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/messages.h"
#include "platform/qt/garde.h"
#include "gui/addf.h"
#include "gui/main/main.h"

namespace {
// ".CSV" and ".csv" alike; "" without one.
std::string extension_de(const std::string& chemin) {
    std::string e = std::filesystem::path(chemin).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

// The local files of a drop.
std::vector<std::string> fichiers_deposes(const QMimeData* donnees) {
    std::vector<std::string> chemins;
    if (!donnees || !donnees->hasUrls()) return chemins;
    for (const QUrl& url : donnees->urls())
        if (url.isLocalFile()) chemins.push_back(url.toLocalFile().toStdString());
    return chemins;
}
}  // namespace

void TfmMain::creer_ouvertures() {
    setAcceptDrops(true);
    ajouter_ouverture({".prv"}, [this](const std::string& chemin) {
        ajouter_fonction([&chemin](TfmAjouterF& d) { return d.preparer_valeurs(chemin); });
    });
    ajouter_ouverture({".csv", ".tsv"}, [this](const std::string& chemin) {
        ajouter_fonction([&chemin](TfmAjouterF& d) { return d.preparer_tableau(chemin); });
    });
}

void TfmMain::ajouter_ouverture(std::vector<std::string> extensions, ouverture_fichier ouvrir) {
    genres_fichiers_.push_back({std::move(extensions), std::move(ouvrir)});
}

bool TfmMain::ouvre(const std::string& chemin) const {
    const std::string e = extension_de(chemin);
    return std::any_of(genres_fichiers_.begin(), genres_fichiers_.end(), [&e](const genre_fichier& g) {
        return std::find(g.extensions.begin(), g.extensions.end(), e) != g.extensions.end();
    });
}

bool TfmMain::ouvrir_fichier(const std::string& chemin) {
    const std::string e = extension_de(chemin);
    for (const genre_fichier& g : genres_fichiers_)
        if (std::find(g.extensions.begin(), g.extensions.end(), e) != g.extensions.end()) {
            g.ouvrir(chemin);
            return true;
        }
    std::string connues;
    for (const genre_fichier& g : genres_fichiers_)
        for (const std::string& k : g.extensions) connues += (connues.empty() ? "" : ", ") + k;
    afficher_message("Le fichier « " + chemin + " » n'est pas d'un genre que le programme ouvre (" + connues + ").");
    return false;
}

void TfmMain::dragEnterEvent(QDragEnterEvent* event) {
    const std::vector<std::string> chemins = fichiers_deposes(event->mimeData());
    if (std::any_of(chemins.begin(), chemins.end(), [this](const std::string& c) { return ouvre(c); }))
        event->acceptProposedAction();
}

// Each file in turn, after the drop has ended: the dialogs it opens are not
// shown from within the drag and drop's own loop.
void TfmMain::dropEvent(QDropEvent* event) {
    const std::vector<std::string> chemins = fichiers_deposes(event->mimeData());
    if (chemins.empty()) return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(this, [this, chemins] {
        for (const std::string& c : chemins) garder([&] { ouvrir_fichier(c); });
    }, Qt::QueuedConnection);
}

void TfmMain::ouvrir_arguments(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        std::error_code erreur;
        const std::filesystem::path absolu = std::filesystem::absolute(a, erreur);
        const std::string chemin = erreur ? a : absolu.lexically_normal().string();
        garder([&] { ouvrir_fichier(chemin); });
    }
}
