/*
 * Lays out a chart above a wrapped note and refills both on request. Each display call first
 * clears the chart's plottables, so calls can follow one another in either order without leaving
 * old bars behind. The histogram is only read while it is drawn and no copy of it stays in the
 * window.
 */
#include "gui/histogramme_erreurs.h"

#include <QLabel>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include "core/ajustement.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "gui/image.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/couleurs_division.h"
#include "gui/widgets/fabrique.h"

TfmHistogramme::TfmHistogramme(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fmHistogramme");
    setWindowTitle("Histogramme des erreurs");
    setAccessibleName("Histogramme des erreurs");
    auto* colonne = new QVBoxLayout(this);
    chHistogramme = new graphique(this);
    chHistogramme->setObjectName("chHistogramme");
    nommer_graphique(chHistogramme, "graphique de l'histogramme des erreurs",
                     "le nombre d'exemples dont l'erreur cible − sortie tombe dans chacune des 20 classes, les "
                     "parties de la division empilées ; la ligne du zéro");
    chHistogramme->setMinimumSize(300, 220);
    chHistogramme->xAxis->setLabel("erreur (cible − sortie)");
    chHistogramme->yAxis->setLabel("exemples");
    chHistogramme->montrer_legende(true);
    chHistogramme->permettre_navigation(true);
    offrir_enregistrement_image(*chHistogramme, this);
    colonne->addWidget(chHistogramme, 1);
    lbHistogramme = creer_label(this, "lbHistogramme", "");
    lbHistogramme->setWordWrap(true);
    nommer_resultat(lbHistogramme, "note de l'histogramme");
    colonne->addWidget(lbHistogramme);
    resize(520, 400);
}

void TfmHistogramme::montrer(const histogramme_erreurs& h, bool prevision) {
    graphique& g = *chHistogramme;
    g.clearPlottables();
    QCPBars* dessous = nullptr;
    int hauteur = 0, total = 0;
    // Height of the zero line: with bin totals 3, 7 and 5 it runs from 0 to 7.
    for (int i = 0; i < h.classes(); ++i) hauteur = std::max(hauteur, h.total(i));
    for (int s = 0; s < nombre_sous_ensembles; ++s) {
        const std::vector<int>& comptes = h.comptes[static_cast<std::size_t>(s)];
        int n = 0;
        for (int c : comptes) n += c;
        // A skipped subset leaves dessous untouched, so if only the second of three is empty, the
        // third is stacked directly on the first.
        if (n == 0) continue;
        total += n;
        auto* barres = new QCPBars(g.xAxis, g.yAxis);
        barres->setObjectName(noms_sous_ensembles[s]);
        barres->setName(noms_sous_ensembles[s]);
        barres->setWidth(h.largeur);
        // Widths are in axis units, so a bar keeps covering its bin when the chart is zoomed or
        // resized.
        barres->setWidthType(QCPBars::wtPlotCoords);
        const QColor couleur = couleur_sous_ensemble(s);
        barres->setPen(QPen(couleur.darker(130)));
        barres->setBrush(couleur);
        // QCPBars stacks by key, so every subset must place bin i at the same h.centre(i).
        for (int i = 0; i < h.classes(); ++i) barres->addData(h.centre(i), comptes[static_cast<std::size_t>(i)]);
        if (dessous) barres->moveAbove(dessous);
        dessous = barres;
    }
    // Without an example there is no line either, but the note below is still written, with a
    // count of 0.
    if (total > 0) {
        courbe* zero = g.ajouter_courbe("zéro", {genre_courbe::ligne_rapide, Qt::black, forme_point::aucune, 0, 0});
        zero->definir_titre("erreur nulle");
        zero->ajouter(0, 0);
        zero->ajouter(0, hauteur);
    }
    // The upper bound is computed from the start: 20 bins of width 0.1 from -1 end at 1.
    lbHistogramme->setText(QString::fromStdString(
        "Les erreurs cible − " + std::string(prevision ? "prévision à un pas" : "sortie") + " des " +
        entier_texte(total) + " exemples en " + entier_texte(h.classes()) + " classes de largeur " +
        formater_ou_exposant("0.####", h.largeur) + ", de " + formater_ou_exposant("0.####", h.debut) + " à " +
        formater_ou_exposant("0.####", h.debut + h.classes() * h.largeur) +
        ", empilées par partie de la division de l'apprentissage continu."));
    // The queued replot waits for the event loop, so several requests in a row cost one drawing.
    g.replot(QCustomPlot::rpQueuedReplot);
}

void TfmHistogramme::montrer_texte(const std::string& texte) {
    chHistogramme->clearPlottables();
    chHistogramme->replot(QCustomPlot::rpQueuedReplot);
    lbHistogramme->setText(QString::fromStdString(texte));
}
