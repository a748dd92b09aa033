/*
 * Shows how the hidden neurons add up to the network's output, as one curve per term over a common
 * x axis, with an explanation below. The constructor builds the chart and the label once. After
 * that montrer() and montrer_texte() each replace the whole content, clearing the old curves
 * before anything new is drawn. Neither makes the window visible.
 */
#include "gui/contributions.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/clavier.h"
#include "core/diagnostics.h"
#include "gui/widgets/fabrique.h"

namespace {
// Hues spread around the circle, dark enough to read on the window colour.
QColor couleur_terme(int i, int n) { return QColor::fromHsv(360 * i / std::max(n, 1), 220, 200); }

// Reads y at every index of x, so y must be at least as long as x. Each point carries the curve's
// own colour.
void tracer(graphique& g, const QString& titre, const aspect_courbe& aspect, const std::vector<double>& x,
            const std::vector<double>& y) {
    courbe* c = g.ajouter_courbe(titre, aspect);
    c->definir_titre(titre);
    const QRgb rgb = aspect.couleur.rgba();
    c->ajouter_points(x.size(), [&](auto& ajout) {
        for (std::size_t i = 0; i < x.size(); ++i) ajout(x[i], y[i], rgb);
    });
}

// A negative index marks a term that groups several neurons. Others count from 0 and are shown
// from 1: index 0 reads "neurone 1".
QString titre_terme(const terme_cache& t) {
    if (t.neurone < 0) return QString("autres (%1 neurones)").arg(t.nb_neurones);
    return QString("neurone %1").arg(t.neurone + 1);
}
}  // namespace

// Qt::Window keeps it a separate window even when it has a parent.
TfmContributions::TfmContributions(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("fmContributions");
    setWindowTitle("Contributions des neurones cachés");
    setAccessibleName("Contributions des neurones cachés");
    fermer_par_echap(this);
    auto* colonne = new QVBoxLayout(this);
    chContributions = new graphique(this);
    chContributions->setObjectName("chContributions");
    nommer_graphique(chContributions, "graphique des contributions des neurones cachés",
                     "une courbe par neurone caché : son terme w·f(potentiel) dans la sortie ; "
                     "le seuil de sortie ; la courbe du réseau");
    chContributions->setMinimumSize(320, 220);
    chContributions->xAxis->setLabel("x");
    chContributions->yAxis->setLabel("contribution à la sortie");
    chContributions->montrer_legende(true);
    chContributions->permettre_navigation(true);
    // The legend beside the plot, where it hides no curve.
    auto* cote = new QCPLayoutGrid;
    // A layout element sits in one layout at a time, so adding the legend to this side grid takes
    // it out of its default place inside the plot.
    chContributions->plotLayout()->addElement(0, 1, cote);
    cote->addElement(0, 0, chContributions->legend);
    // An empty element below the legend absorbs the spare height through its large stretch factor,
    // which holds the legend at the top.
    cote->addElement(1, 0, new QCPLayoutElement(chContributions));
    cote->setRowStretchFactor(1, 100);
    cote->setMargins(QMargins(0, 10, 8, 0));
    // The factor must be positive; one this small leaves nearly all the width to the plot, and the
    // side column keeps about what the legend needs.
    chContributions->plotLayout()->setColumnStretchFactor(1, 0.001);
    colonne->addWidget(chContributions, 1);
    lbExplication = creer_label(this, "lbExplication", "");
    lbExplication->setWordWrap(true);
    nommer_resultat(lbExplication, "explication des courbes");
    colonne->addWidget(lbExplication);
    resize(620, 440);
}

void TfmContributions::montrer(const contributions_cachees& c) {
    graphique& g = *chContributions;
    g.clearPlottables();
    lbExplication->setText(QString::fromStdString(explication(c)));
    // With a reason given there is nothing to plot. The replot is still needed, as clearing the
    // curves does not repaint the chart.
    if (!c.raison.empty()) {
        g.replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    const int n = static_cast<int>(c.termes.size());
    for (int i = 0; i < n; ++i) {
        const terme_cache& t = c.termes[static_cast<std::size_t>(i)];
        // The hue follows the position in termes: with four terms, positions 0 to 3 get 0, 90, 180
        // and 270 degrees. A grouped term uses up its position but is drawn grey.
        const QColor couleur = t.neurone < 0 ? QColor(Qt::gray) : couleur_terme(i, n);
        tracer(g, titre_terme(t), {genre_courbe::ligne_rapide, couleur, forme_point::aucune, 0, 0}, c.x, t.y);
    }
    // The threshold is one number, repeated for each x to give a horizontal line.
    const std::vector<double> seuil(c.x.size(), c.seuil);
    tracer(g, "seuil de sortie", {genre_courbe::ligne_rapide, Qt::darkGray, forme_point::aucune, 0, 0}, c.x, seuil);
    if (c.lien == lien_sortie::potentiel)
        tracer(g, "potentiel de sortie", {genre_courbe::ligne, Qt::darkRed, forme_point::aucune, 0, 0}, c.x, c.potentiel);
    if (!c.sortie.empty())
        tracer(g, "sortie du réseau", {genre_courbe::ligne, Qt::black, forme_point::aucune, 0, 0}, c.x, c.sortie);
    // Queued: the drawing waits for the event loop, so several requests in a row cost one repaint.
    g.replot(QCustomPlot::rpQueuedReplot);
}

void TfmContributions::montrer_texte(const std::string& texte) {
    chContributions->clearPlottables();
    chContributions->replot(QCustomPlot::rpQueuedReplot);
    lbExplication->setText(QString::fromStdString(texte));
}
