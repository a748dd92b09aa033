// One run of the program for the seed test: the real windows offscreen, the
// catalogue of the folder given, and then, as a user would, the seed typed in
// the continuous training window (when one is given), the samples generated
// again, a network created and 40 shuffled passes of a continuous run. Prints
// the seed shown and every weight and threshold, exactly, one per line:
//   essai_graine DOSSIER [GRAINE]
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <cstdio>
#include <string>

#include "expression/exp_arith.h"
#include "network/multilayer_network.h"
#include "platform/dialogues.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "gui/application.h"

namespace {
void cliquer(QWidget* fenetre, const char* nom) { fenetre->findChild<QAbstractButton*>(nom)->click(); }
void cocher(QWidget* fenetre, const char* nom) {
    auto* c = fenetre->findChild<QCheckBox*>(nom);
    if (!c->isChecked()) c->click();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: essai_graine DOSSIER [GRAINE]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    definir_separateur('.');
    construire_tables();
    definir_dossier_programme(argv[1]);
    int fautes = 0;
    auto faute = [&fautes](const std::string& t) {
        ++fautes;
        std::fprintf(stderr, "%s\n", t.c_str());
    };
    definir_afficheur(faute);
    definir_afficheur_erreur(faute);
    fenetres f = creer_fenetres();
    TfmMain* m = f.fmMain.get();
    TfmContinu* c = f.fmContinu.get();
    c->montrer();
    if (argc == 3) {
        c->edGraine->setText(argv[2]);
        cliquer(c, "btnSemer");
    }
    std::printf("graine %s\n", c->edGraine->text().toUtf8().constData());
    cliquer(m, "btnGenererF");
    cliquer(m, "btnCreer");
    cocher(m, "cbStochastic");
    cocher(m, "cbAleatoire");
    c->edPasses->setText("40");
    cliquer(c, "btnDemarrer");
    while (c->en_cours()) QCoreApplication::processEvents();
    if (!m->reseau) return 1;
    for (int L = 1; L <= m->reseau->nb_couches; ++L)
        for (const neurone& z : m->reseau->couches[L].neurones) {
            for (double p : z.poids) std::printf("%a\n", p);
            std::printf("%a\n", z.seuil);
        }
    return fautes == 0 ? 0 : 1;
}
