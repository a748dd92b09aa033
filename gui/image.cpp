/*
 * Takes a chart from its context menu to a picture file. The menu entry opens a modal dialog for
 * format and size, then a file name is chosen, and only then is the chart drawn and written, so
 * giving up at either step costs nothing. The name has the last word on the format: one function
 * settles both, and it serves the file dialog as well as the final write so that they agree.
 */
#include "gui/image.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <qcustomplot.h>
#include <cctype>

#include "platform/dialogues.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"
#include "platform/qt/garde.h"
#include "platform/qt/modal.h"
#include "gui/widgets/accessibilite.h"
#include "core/export.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/fleches.h"
#include "core/regles.h"

// Both sizes start equal. taille_montree_ then stays fixed for the button that restores it, while
// taille_ changes only when the dialog is accepted.
TfmImage::TfmImage(QWidget* parent, QSize taille_montree)
    : QDialog(parent), taille_montree_(taille_montree), taille_(taille_montree) {
    setObjectName("fmImage");
    setWindowTitle("Enregistrer l'image");
    creer_controles();
    connecter_gestionnaires();
}

void TfmImage::creer_controles() {
    auto* grille = new QGridLayout(this);
    cmbFormat = creer_liste(this, "cmbFormat");
    cmbFormat->addItems({"PNG (image)", "SVG (dessin vectoriel)", "PDF (document)"});
    nommer_accessible(cmbFormat, "format de l'image");
    edLargeur = creer_edit(this, "edLargeur", QString::number(taille_montree_.width()), 1, 5);
    nommer_champ(edLargeur, "image, largeur", "largeur de l'image en pixels");
    edHauteur = creer_edit(this, "edHauteur", QString::number(taille_montree_.height()), 1, 5);
    nommer_champ(edHauteur, "image, hauteur", "hauteur de l'image en pixels");
    btnTailleMontree = creer_bouton(this, "btnTailleMontree", "taille affichée");
    nommer_accessible(btnTailleMontree, "taille affichée", "revenir à la taille du graphique à l'écran");
    btnOk = creer_bouton(this, "btnOk", "enregistrer ...");
    btnOk->setDefault(true);
    btnAnnuler = creer_bouton(this, "btnAnnuler", "annuler");
    const struct {
        const char* nom;
        const char* texte;
        QWidget* champ;
        const char* unite;  // the name of the label of its unit, if any
    } lignes[] = {{"lbFormat", "format :", cmbFormat, nullptr},
                  {"lbLargeur", "largeur :", edLargeur, "lbPixelsLargeur"},
                  {"lbHauteur", "hauteur :", edHauteur, "lbPixelsHauteur"}};
    int ligne = 0;
    for (const auto& l : lignes) {
        QLabel* etiquette = creer_label(this, l.nom, l.texte);
        etiquette->setBuddy(l.champ);
        grille->addWidget(etiquette, ligne, 0);
        auto* champ = new QHBoxLayout;
        champ->addWidget(l.champ);
        if (l.unite) champ->addWidget(creer_label(this, l.unite, "pixels"));
        champ->addStretch(1);
        grille->addLayout(champ, ligne, 1);
        ++ligne;
    }
    // Column 2, rows 1 and 2: the button stands beside the width and the height, which it resets
    // together. These numbers follow the order of the table above and must change with it.
    grille->addWidget(btnTailleMontree, 1, 2, 2, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(btnOk);
    boutons->addWidget(btnAnnuler);
    // After the loop ligne is 3, the first free row, and the buttons span all three columns.
    grille->addLayout(boutons, ligne, 0, 1, 3);
}

void TfmImage::connecter_gestionnaires() {
    connecter(btnTailleMontree, &QPushButton::clicked, this, [this] { btnTailleMontreeClick(); });
    connecter(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connecter(btnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
    // The arrow keys step the sizes by one pixel, as in the main window.
    auto* filtre = new filtre_fleches(this, [](QLineEdit* e, int touche) {
        // Other keys handed over by the filter leave the field as it is.
        if (touche != Qt::Key_Up && touche != Qt::Key_Down) return;
        ecrire(e, entier_apres_fleche(entier_de(e), touche == Qt::Key_Up ? fleche::haut : fleche::bas));
    });
    filtre->surveiller(edLargeur);
    filtre->surveiller(edHauteur);
}

namespace {
// Reads one side and throws an error naming it when it is outside 1 to cote_max_image; both bounds
// are accepted.
int cote_de(const QLineEdit* e, const char* cote) {
    const int n = entier_de(e);
    if (n < 1 || n > cote_max_image)
        throw erreur_conversion(std::string("La ") + cote + " de l'image doit être comprise entre 1 et " +
                                std::to_string(cote_max_image) + " pixels.");
    return n;
}
}  // namespace

void TfmImage::btnOkClick() {
    // Both sides are read before anything is stored: if either throws, taille_ keeps its value and
    // accept() is not reached, so the dialog stays open. The width is read first, so it is the one
    // named when both are wrong.
    const int largeur = cote_de(edLargeur, "largeur"), hauteur = cote_de(edHauteur, "hauteur");
    taille_ = QSize(largeur, hauteur);
    accept();
}

void TfmImage::btnTailleMontreeClick() {
    ecrire(edLargeur, QString::number(taille_montree_.width()));
    ecrire(edHauteur, QString::number(taille_montree_.height()));
}

// The indices follow the order of the items added to cmbFormat: 0 is PNG, 1 SVG, 2 PDF. Reordering
// the list means changing this switch too.
format_image TfmImage::format() const {
    switch (cmbFormat->currentIndex()) {
        case 1: return format_image::svg;
        case 2: return format_image::pdf;
        default: return format_image::png;
    }
}


std::string filtre_image(format_image f) {
    switch (f) {
        case format_image::svg: return "Dessins SVG (*.svg)|*.svg";
        case format_image::pdf: return "Documents PDF (*.pdf)|*.pdf";
        // PNG leaves the switch for the final return, so every path returns a filter. With no
        // default label, a compiler can warn when a format is added and not handled here.
        case format_image::png: break;
    }
    return "Images PNG (*.png)|*.png";
}

std::string extension_image(format_image f) {
    switch (f) {
        case format_image::svg: return ".svg";
        case format_image::pdf: return ".pdf";
        case format_image::png: break;
    }
    return ".png";
}

// With PNG chosen, "courbe.PDF" keeps its name and becomes a PDF, while "courbe" becomes
// "courbe.png" in PNG. An ending that matches no format, as in "courbe.v2", leaves the chosen
// format in force.
fichier_image fichier_image_de(const std::string& nom, format_image format_choisi) {
    const auto barre = nom.find_last_of('/');
    const auto point = nom.find_last_of('.');
    // The dot must come after the last slash: in "a.b/courbe" it belongs to the folder and is not
    // taken for an extension.
    if (point != std::string::npos && (barre == std::string::npos || point > barre)) {
        std::string extension = nom.substr(point);
        // std::tolower is undefined for negative values, which a plain char can hold for accented
        // letters, hence the cast to unsigned char. Only this copy is lowered; the name returned
        // keeps its case.
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (format_image f : {format_image::png, format_image::svg, format_image::pdf})
            if (extension == extension_image(f)) return {nom, f};
    }
    return {avec_extension(nom, extension_image(format_choisi)), format_choisi};
}

void enregistrer_image(QCustomPlot& graphique, QWidget* parent) {
    // The size on screen is taken before the dialog opens and is what it first offers.
    TfmImage dialogue(parent, graphique.size());
    if (executer_modal(dialogue) != QDialog::Accepted) return;
    const QSize taille = dialogue.taille();
    const format_image choisi = dialogue.format();
    // Pictures of every format share their folder.
    const auto nom = choisir_nom_enregistrement(
        filtre_image(choisi), [choisi](const std::string& n) { return fichier_image_de(n, choisi).chemin; },
        genre_images);
    if (!nom) return;
    // Running the function again on a completed name changes nothing: "x" chosen as SVG became
    // "x.svg", which is now recognised by its ending. If the user typed ".pdf" instead, f.format
    // differs from choisi, so the drawing must use f.format.
    const fichier_image f = fichier_image_de(*nom, choisi);  // the completed name keeps its format
    const QByteArray image = dessiner_graphique(graphique, f.format, taille);
    ecrire_fichier(f.chemin, octets(image.begin(), image.end()));
}

QMenu* offrir_enregistrement_image(QCustomPlot& graphique, QWidget* parent) {
    // The chart is the menu's parent and deletes it, so the caller must not delete the pointer
    // returned.
    auto* menu = new QMenu(&graphique);
    menu->setObjectName("menuImage");
    QAction* a = menu->addAction(QString::fromUtf8("Enregistrer l'image…"));
    a->setObjectName("actEnregistrerImage");
    QCustomPlot* g = &graphique;
    connecter(a, &QAction::triggered, parent, [g, parent] { enregistrer_image(*g, parent); });
    // Qt emits customContextMenuRequested only under this policy; without it the menu would never
    // open.
    graphique.setContextMenuPolicy(Qt::CustomContextMenu);
    connecter(&graphique, &QWidget::customContextMenuRequested, parent,
              [g, menu](const QPoint& ou) { menu->popup(g->mapToGlobal(ou)); });
    return menu;
}
