/*
 * Asks for a format and a size in a modal dialog, then for a file name, and writes the plot there
 * as an image. The dialog only collects choices; enregistrer_image reads them back through format
 * and taille after it is accepted. The name can overrule the chosen format, so fichier_image_de
 * settles both before anything is drawn.
 */
#include "workbench/image.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <qcustomplot.h>
#include <cctype>

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/qt/garde.h"
#include "platform/qt/modal.h"
#include "workbench/export.h"
#include "workbench/fabrique.h"

namespace {
QSpinBox* creer_cote(QWidget* parent, const char* nom, int valeur, const QString& accessible) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(nom);
    // The range must come before the value: a new spin box stops at 99, so 640 would be cut to 99.
    s->setRange(1, cote_max_image);
    s->setValue(std::clamp(valeur, 1, cote_max_image));
    s->setSuffix(" px");
    s->setAccessibleName(accessible);
    return s;
}
}  // namespace

// The shown size is stored before creer_controles reads it for the spin boxes, and the buttons
// must exist before they are connected.
TfmImage::TfmImage(QWidget* parent, QSize taille_montree) : QDialog(parent), taille_montree_(taille_montree) {
    setObjectName("fmImage");
    setWindowTitle("Enregistrer l'image");
    creer_controles();
    connecter(btnTailleMontree, &QPushButton::clicked, this, [this] {
        spLargeur->setValue(taille_montree_.width());
        spHauteur->setValue(taille_montree_.height());
    });
    connecter(btnOk, &QPushButton::clicked, this, [this] { accept(); });
    connecter(btnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

void TfmImage::creer_controles() {
    auto* grille = new QGridLayout(this);
    cmbFormat = creer_liste(this, "cmbFormat");
    // The order of these items is what format() decodes by index; a new or moved item needs the
    // same change there.
    cmbFormat->addItems({"PNG (image)", "SVG (dessin vectoriel)", "PDF (document)"});
    cmbFormat->setAccessibleName("format de l'image");
    spLargeur = creer_cote(this, "spLargeur", taille_montree_.width(), "largeur de l'image en pixels");
    spHauteur = creer_cote(this, "spHauteur", taille_montree_.height(), "hauteur de l'image en pixels");
    btnTailleMontree = creer_bouton(this, "btnTailleMontree", "taille affichée");
    btnTailleMontree->setAccessibleName("revenir à la taille affichée");
    btnOk = creer_bouton(this, "btnOk", "enregistrer ...");
    btnOk->setAccessibleName("enregistrer ...");
    // creer_bouton turns auto-default off, so Enter saves only because this button is made the
    // default explicitly.
    btnOk->setDefault(true);
    btnAnnuler = creer_bouton(this, "btnAnnuler", "annuler");
    btnAnnuler->setAccessibleName("annuler");
    const struct {
        const char* nom;
        const char* texte;
        QWidget* champ;
    } lignes[] = {{"lbFormat", "format :", cmbFormat}, {"lbLargeur", "largeur :", spLargeur}, {"lbHauteur", "hauteur :", spHauteur}};
    int ligne = 0;
    for (const auto& l : lignes) {
        QLabel* etiquette = creer_label(this, l.nom, l.texte);
        etiquette->setBuddy(l.champ);
        grille->addWidget(etiquette, ligne, 0);
        grille->addWidget(l.champ, ligne, 1);
        ++ligne;
    }
    // Sits in the third column across rows 1 and 2, beside the width and height that it resets.
    grille->addWidget(btnTailleMontree, 1, 2, 2, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(btnOk);
    boutons->addWidget(btnAnnuler);
    // After the loop ligne is 3, the first free row; the buttons span all three columns.
    grille->addLayout(boutons, ligne, 0, 1, 3);
}

format_image TfmImage::format() const {
    // Index 0 and the -1 of an empty selection both give PNG.
    switch (cmbFormat->currentIndex()) {
        case 1: return format_image::svg;
        case 2: return format_image::pdf;
        default: return format_image::png;
    }
}

QSize TfmImage::taille() const { return {spLargeur->value(), spHauteur->value()}; }

std::string filtre_image(format_image f) {
    switch (f) {
        case format_image::svg: return "Dessins SVG (*.svg)|*.svg";
        case format_image::pdf: return "Documents PDF (*.pdf)|*.pdf";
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

// A known extension in the name wins over the chosen format: "a.SVG" with PNG chosen keeps its
// name and becomes an SVG. Otherwise the chosen format applies and its extension goes through
// avec_extension. A dot before the last slash, as in "v1.2/courbe", belongs to a folder and is not
// taken for an extension.
fichier_image fichier_image_de(const std::string& nom, format_image format_choisi) {
    const auto barre = nom.find_last_of('/');
    const auto point = nom.find_last_of('.');
    if (point != std::string::npos && (barre == std::string::npos || point > barre)) {
        std::string extension = nom.substr(point);
        // std::tolower is undefined for negative values other than EOF, which bytes of accented
        // letters can be where char is signed, hence the cast.
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (format_image f : {format_image::png, format_image::svg, format_image::pdf})
            if (extension == extension_image(f)) return {nom, f};
    }
    return {avec_extension(nom, extension_image(format_choisi)), format_choisi};
}

// Cancelling either the dialog or the file choice returns before anything is drawn or written.
void enregistrer_image(QCustomPlot& graphique, QWidget* parent) {
    TfmImage dialogue(parent, graphique.size());
    if (executer_modal(dialogue) != QDialog::Accepted) return;
    const QSize taille = dialogue.taille();
    const auto nom = choisir_fichier_enregistrer(filtre_image(dialogue.format()));
    if (!nom) return;
    const fichier_image f = fichier_image_de(*nom, dialogue.format());
    // Uses the format settled from the name, not the dialog's. Drawing ends before the file is
    // written, so an exception while drawing leaves an existing file untouched.
    const QByteArray image = dessiner_graphique(graphique, f.format, taille);
    ecrire_fichier(f.chemin, octets(image.begin(), image.end()));
}
