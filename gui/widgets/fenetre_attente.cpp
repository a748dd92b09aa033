/*
 * Builds a modal progress dialog and turns each progress report into what it shows. commencer
 * resets the bar and the texts for a new action; montrer then sets the bar, the time and the
 * button's state on each call. The button, Escape and the close box meet in demander_arret, which
 * calls the arreter handler and leaves the window open.
 */
#include "gui/widgets/fenetre_attente.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/nombres.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"

namespace {
const char* const bulle_sans_arret =
    "Ce travail ne peut pas s'arrêter ici sans laisser quelque chose à moitié fait : il va jusqu'au bout.";
}

fenetre_attente::fenetre_attente(QWidget* parent) : QDialog(parent) {
    setObjectName("fmAttente");
    setWindowTitle(QString::fromUtf8("travail en cours"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* colonne = new QVBoxLayout(this);
    lbAttente = creer_label(this, "lbAttente", "");
    nommer_resultat(lbAttente, QString::fromUtf8("travail en cours"));
    colonne->addWidget(lbAttente);
    pbAttente = new QProgressBar(this);
    pbAttente->setObjectName("pbAttente");
    nommer_accessible(pbAttente, "progression");
    pbAttente->setMinimumWidth(320);
    pbAttente->setFormat(QString::fromUtf8("%p %"));
    colonne->addWidget(pbAttente);
    auto* bas = new QHBoxLayout;
    colonne->addLayout(bas);
    lbTemps = creer_label(this, "lbTemps", "");
    nommer_resultat(lbTemps, QString::fromUtf8("temps écoulé"));
    bas->addWidget(lbTemps, 1);
    btnArreter = creer_bouton(this, "btnArreter", QString::fromUtf8("arrêter"));
    // In a QDialog, Enter would otherwise press an auto-default button and so ask the stop by
    // accident.
    btnArreter->setAutoDefault(false);
    bas->addWidget(btnArreter);
    connect(btnArreter, &QPushButton::clicked, this, [this] { demander_arret(); });
}

void fenetre_attente::commencer(const QString& texte) {
    lbAttente->setText(texte);
    pbAttente->setRange(0, echelons);
    pbAttente->setValue(0);
    lbTemps->clear();
}

void fenetre_attente::montrer(long long faits, long long total, bool arretable, bool arret_demande,
                              double secondes) {
    if (total > 0) {
        // An unknown total left the maximum at 0, so the scale is put back before a value is set.
        if (pbAttente->maximum() != echelons) pbAttente->setRange(0, echelons);
        // Clamped, so a count past the total stays at the full bar; 1 of 3 gives 0.333, shown as
        // step 333 of 1000.
        const double part = std::clamp(static_cast<double>(faits) / static_cast<double>(total), 0.0, 1.0);
        pbAttente->setValue(static_cast<int>(part * echelons));
    } else if (pbAttente->maximum() != 0) {
        pbAttente->setRange(0, 0);  // moves to and fro
    }
    lbTemps->setText(QString::fromStdString(formater("0", std::max(0.0, secondes)) + " s"));
    btnArreter->setEnabled(arretable && !arret_demande);
    btnArreter->setText(QString::fromUtf8(arret_demande && arretable ? "arrêt…" : "arrêter"));
    btnArreter->setToolTip(arretable ? QString() : QString::fromUtf8(bulle_sans_arret));
}

void fenetre_attente::demander_arret() {
    // Escape and the close box get here even with the button greyed, so its state is tested: once
    // montrer has shown the stop as asked, arreter is not run again.
    if (btnArreter->isEnabled() && arreter) arreter();
}

void fenetre_attente::reject() { demander_arret(); }

void fenetre_attente::closeEvent(QCloseEvent* event) {
    event->ignore();
    demander_arret();
}
