/*
 * Keeps a copy of the errors on display, which feeds the CSV export, next to a chart and a
 * sentence summing them up. Showing errors or showing a text replaces the copy, the curve, the
 * sentence and the state of the export button together, so that the button is enabled only while
 * there is something to write. A new display method must update all four.
 */
#include "gui/horizon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/clavier.h"
#include "core/export.h"
#include "gui/widgets/fabrique.h"

TfmHorizon::TfmHorizon(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fmHorizon");
    setWindowTitle("Erreur selon l'horizon");
    setAccessibleName("Erreur selon l'horizon");
    fermer_par_echap(this);
    auto* colonne = new QVBoxLayout(this);
    chHorizon = new graphique(this);
    chHorizon->setObjectName("chHorizon");
    nommer_graphique(chHorizon, "graphique de l'erreur selon l'horizon",
                     "pour chaque pas h, l'erreur moyenne des prévisions faites h pas en avant, "
                     "divisée par l'amplitude");
    chHorizon->setMinimumSize(280, 200);
    chHorizon->xAxis->setLabel("pas de prévision h");
    chHorizon->yAxis->setLabel("erreur moyenne / amplitude");
    // Whole steps only.
    QSharedPointer<QCPAxisTickerFixed> pas(new QCPAxisTickerFixed);
    pas->setTickStep(1);
    // When there is no room for a tick at each step, the spacing grows to a whole multiple of 1,
    // such as 2 or 5, so no label falls between two steps.
    pas->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    chHorizon->xAxis->setTicker(pas);
    chHorizon->permettre_navigation(true);
    colonne->addWidget(chHorizon, 1);
    lbHorizon = creer_label(this, "lbHorizon", "");
    lbHorizon->setWordWrap(true);
    nommer_resultat(lbHorizon, "erreur selon l'horizon");
    colonne->addWidget(lbHorizon);
    btnExporterHorizon = creer_bouton(this, "btnExporterHorizon", "exporter (CSV) ...");
    // Nothing has been shown yet, so there is nothing to export.
    btnExporterHorizon->setEnabled(false);
    colonne->addWidget(btnExporterHorizon, 0, Qt::AlignRight);
    connecter(btnExporterHorizon, &QPushButton::clicked, this, [this] { btnExporterHorizonClick(); });
    resize(460, 340);
}

void TfmHorizon::montrer(const std::vector<erreur_horizon>& erreurs) {
    // The export can come long after this call, when the caller's vector may be gone, hence the
    // copy.
    erreurs_ = erreurs;
    graphique& g = *chHorizon;
    g.clearPlottables();
    courbe* c = g.ajouter_courbe("erreur", {genre_courbe::ligne, Qt::black, forme_point::cercle, 5, 5});
    c->ajouter_points(erreurs.size(), [&](auto& ajout) {
        for (const erreur_horizon& e : erreurs) ajout(e.h, e.erreur, QColor(Qt::black).rgba());
    });
    btnExporterHorizon->setEnabled(!erreurs.empty());
    if (erreurs.empty()) {
        lbHorizon->setText("Aucune prévision n'a de valeur connue à laquelle se comparer.");
    } else {
        // front() and back() need the non-empty test above. The sentence quotes the first and last
        // entries as they are stored, without sorting; a single entry is quoted twice.
        const erreur_horizon& premier = erreurs.front();
        const erreur_horizon& dernier = erreurs.back();
        lbHorizon->setText(QString::fromStdString(
            "Erreur moyenne des prévisions faites h pas en avant, là où la valeur vraie existe, divisée par "
            "l'amplitude : " + formater("0.####", premier.erreur) + " à h = " + entier_texte(premier.h) + ", " +
            formater("0.####", dernier.erreur) + " à h = " + entier_texte(dernier.h) + "."));
    }
    g.replot(QCustomPlot::rpQueuedReplot);
}

void TfmHorizon::montrer_texte(const std::string& texte) {
    // Dropping the errors keeps the export from writing values that are no longer on the chart.
    erreurs_.clear();
    chHorizon->clearPlottables();
    chHorizon->replot(QCustomPlot::rpQueuedReplot);
    btnExporterHorizon->setEnabled(false);
    lbHorizon->setText(QString::fromStdString(texte));
}

void TfmHorizon::btnExporterHorizonClick() {
    const auto nom = choisir_nom_enregistrement(filtre_csv, [](const std::string& n) { return avec_extension(n, ".csv"); });
    // No name means the choice was cancelled, and no file is touched.
    if (!nom) return;
    // Writes erreurs_ and not the chart's points, so zooming or moving the chart does not change
    // the file.
    ecrire_fichier(*nom, csv_horizon(erreurs_));
}
