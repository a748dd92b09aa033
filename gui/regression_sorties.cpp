/*
 * Plots the network's outputs against their targets, one colour per part of the division, with the
 * line y = x as the mark of a perfect fit. The constructor builds the chart and the note once;
 * after that, montrer and montrer_texte each replace the whole content, so they can be called in
 * any order.
 */
#include "gui/regression_sorties.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/ajustement.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "gui/image.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/couleurs_division.h"
#include "gui/widgets/fabrique.h"

// Without a coefficient the title is the bare name, so the legend never shows an R that could not
// be computed.
std::string titre_avec_r(const char* nom, std::optional<double> r) {
    if (!r) return nom;
    return std::string(nom) + " (R = " + formater("0.0000", *r) + ")";
}

// Qt::Window makes this a separate window although it has a parent, which still destroys it.
TfmRegression::TfmRegression(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fmRegression");
    setWindowTitle("Régression sorties / cibles");
    setAccessibleName("Régression sorties / cibles");
    auto* colonne = new QVBoxLayout(this);
    chRegression = new graphique(this);
    chRegression->setObjectName("chRegression");
    nommer_graphique(chRegression, "graphique des sorties selon les cibles",
                     "un point par exemple : sa cible en abscisse, la sortie du réseau en ordonnée, une couleur "
                     "par partie de la division ; la droite y = x");
    chRegression->setMinimumSize(300, 260);
    chRegression->xAxis->setLabel("cible");
    chRegression->yAxis->setLabel("sortie du réseau");
    chRegression->montrer_legende(true);
    // Inset 0 is the legend. It goes to the top left, a corner that the rising diagonal leaves
    // free.
    chRegression->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    chRegression->permettre_navigation(true);
    offrir_enregistrement_image(*chRegression, this);
    colonne->addWidget(chRegression, 1);
    lbRegression = creer_label(this, "lbRegression", "");
    lbRegression->setWordWrap(true);
    nommer_resultat(lbRegression, "note de la régression");
    colonne->addWidget(lbRegression);
    resize(520, 480);
}

void TfmRegression::montrer(const sorties_et_cibles& p, bool prevision) {
    graphique& g = *chRegression;
    g.clearPlottables();
    // Reversed infinities, so that the first value met replaces both bounds.
    double bas = HUGE_VAL, haut = -HUGE_VAL;
    for (int i = 0; i < nombre_sous_ensembles; ++i) {
        const sorties_sous_ensemble& e = p.sous[static_cast<std::size_t>(i)];
        // An empty part gets no legend entry, and min_element below needs at least one value to
        // point to.
        if (e.cibles.empty()) continue;
        const QColor couleur = couleur_sous_ensemble(i);
        courbe* c = g.ajouter_courbe(noms_sous_ensembles[i], {genre_courbe::points, couleur, forme_point::cercle, 4, 4});
        c->definir_titre(QString::fromStdString(titre_avec_r(noms_sous_ensembles[i], coefficient_r(e.cibles, e.sorties))));
        const QRgb rgb = couleur.rgba();
        c->ajouter_points(e.cibles.size(), [&](auto& ajout) {
            for (std::size_t k = 0; k < e.cibles.size(); ++k) ajout(e.cibles[k], e.sorties[k], rgb);
        });
        // Both vectors count, so the diagonal covers both axes: targets from 0 to 1 with outputs
        // from -0.2 to 0.9 give a line from -0.2 to 1.
        for (const std::vector<double>* v : {&e.cibles, &e.sorties}) {
            bas = std::min(bas, *std::min_element(v->begin(), v->end()));
            haut = std::max(haut, *std::max_element(v->begin(), v->end()));
        }
    }
    // With no example at all the bounds are still infinite, so no line is drawn.
    if (p.nombre() > 0) {
        courbe* diagonale = g.ajouter_courbe("y = x", {genre_courbe::ligne_rapide, Qt::black, forme_point::aucune, 0, 0});
        diagonale->definir_titre("y = x");
        diagonale->ajouter(bas, bas);
        diagonale->ajouter(haut, haut);
    }
    lbRegression->setText(QString::fromStdString(
        std::string(prevision ? "La prévision à un pas" : "La sortie du réseau") + " selon la cible, pour chacun des " +
        entier_texte(p.nombre()) + " exemples, partagés comme la division de l'apprentissage continu ; R, le "
        "coefficient de corrélation de chaque partie, dans la légende."));
    // A queued replot waits for the event loop, so several calls in a row cost one drawing.
    g.replot(QCustomPlot::rpQueuedReplot);
}

// Shows a message in place of a result. The curves are removed first, or the old points would stay
// above a text that does not describe them.
void TfmRegression::montrer_texte(const std::string& texte) {
    chRegression->clearPlottables();
    chRegression->replot(QCustomPlot::rpQueuedReplot);
    lbRegression->setText(QString::fromStdString(texte));
}
