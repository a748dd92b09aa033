// The labels that a training step rewrites paint the group beneath them
// themselves: they look exactly as plain labels over the same parents,
// through every change of text, size, palette or state, and a new text
// repaints them alone.
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QScreen>
#include <QLabel>
#include <functional>
#include <map>

#include "test_workbench_outils.h"
#include "gui/widgets/label_opaque.h"
#include "gui/main/main.h"

namespace {
void traiter() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Paint events received, widget by widget.
struct compteur_peintures : QObject {
    std::map<const QObject*, int> n;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n[o];
        return false;
    }
};

// A window holding a titled group box and, inside it, a label of the kind
// given, at fixed places.
struct maquette {
    QWidget fenetre;
    QGroupBox* groupe;
    QLabel* label;
    explicit maquette(bool opaque) : groupe(new QGroupBox(QStringLiteral("STATISTIQUES"), &fenetre)) {
        label = opaque ? new label_opaque(groupe) : new QLabel(groupe);
        label->setTextFormat(Qt::PlainText);
        fenetre.resize(220, 120);
        groupe->setGeometry(10, 10, 180, 90);
        label->setGeometry(20, 30, 110, 20);
        fenetre.show();
    }
    // What the window shows: its backing store, as painted by its updates.
    QImage image() {
        traiter();
        return fenetre.screen()->grabWindow(fenetre.winId()).toImage();
    }
};

TEST(LabelOpaque, ressembleAUnLabelOrdinaireAChaqueChangement) {
    application_de_test();
    maquette ordinaire(false), opaque(true);
    const std::vector<std::pair<const char*, std::function<void(maquette&)>>> changements = {
        {"texte", [](maquette& m) { m.label->setText(QStringLiteral("0.012345678")); }},
        {"autre texte", [](maquette& m) { m.label->setText(QStringLiteral("1234")); }},
        {"aligne a droite", [](maquette& m) { m.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"aligne en haut au centre", [](maquette& m) { m.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); }},
        {"police", [](maquette& m) {
             QFont f = m.label->font();
             f.setPointSize(f.pointSize() + 3);
             f.setBold(true);
             m.label->setFont(f);
         }},
        {"couleur du texte", [](maquette& m) {
             QPalette p = m.label->palette();
             p.setColor(QPalette::WindowText, QColor(160, 20, 20));
             m.label->setPalette(p);
         }},
        {"label inactif", [](maquette& m) { m.label->setEnabled(false); }},
        {"label actif", [](maquette& m) { m.label->setEnabled(true); }},
        {"texte de droite a gauche", [](maquette& m) { m.label->setText(QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 12")); }},
        {"texte selectionnable", [](maquette& m) {
             m.label->setText(QStringLiteral("0.5"));
             m.label->setTextInteractionFlags(Qt::TextSelectableByMouse);
         }},
        {"cadre", [](maquette& m) {
             m.label->setTextInteractionFlags(Qt::NoTextInteraction);
             m.label->setFrameStyle(QFrame::Box | QFrame::Plain);
             m.label->setText(QStringLiteral("42"));
         }},
        {"marge", [](maquette& m) {
             m.label->setFrameStyle(QFrame::NoFrame);
             m.label->setMargin(3);
         }},
        {"sans marge", [](maquette& m) { m.label->setMargin(0); }},
        {"label deplace", [](maquette& m) { m.label->move(30, 40); }},
        {"groupe agrandi", [](maquette& m) { m.groupe->resize(200, 100); }},
        {"groupe inactif", [](maquette& m) { m.groupe->setEnabled(false); }},
        {"groupe actif", [](maquette& m) { m.groupe->setEnabled(true); }},
        {"palette", [](maquette& m) {
             QPalette p = m.fenetre.palette();
             p.setColor(QPalette::Window, QColor(200, 220, 180));
             m.fenetre.setPalette(p);
         }},
        {"fenetre agrandie", [](maquette& m) { m.fenetre.resize(240, 130); }},
        {"texte vide", [](maquette& m) { m.label->clear(); }},
    };
    for (const auto& [nom, changer] : changements) {
        SCOPED_TRACE(nom);
        changer(ordinaire);
        changer(opaque);
        EXPECT_EQ(opaque.image(), ordinaire.image());
    }
    // The pictures compared do show the label: its text changes them.
    const QImage vide = opaque.image();
    opaque.label->setText(QStringLiteral("888"));
    EXPECT_NE(opaque.image(), vide);
}

TEST(LabelOpaque, unNouveauTexteNeRepeintQueLeLabel) {
    application_de_test();
    for (const bool opaque : {false, true}) {
        SCOPED_TRACE(opaque ? "opaque" : "ordinaire");
        maquette m(opaque);
        m.label->setText(QStringLiteral("1"));
        traiter();
        compteur_peintures c;
        qApp->installEventFilter(&c);
        m.label->setText(QStringLiteral("2"));
        traiter();
        qApp->removeEventFilter(&c);
        EXPECT_EQ(c.n[m.label], 1);
        // A plain label has the group and the window repaint beneath it.
        EXPECT_EQ(c.n[m.groupe], opaque ? 0 : 1);
    }
}

class LabelsDeStatistiques : public FenetresTest {};

// A training step rewrites the statistics: neither their group nor the
// window repaints for it.
TEST_F(LabelsDeStatistiques, unPasDApprentissageNeRepeintPasLeGroupe) {
    fenetre->show();
    fenetre->serie.vider();
    for (int i = 0; i < 30; ++i) fenetre->serie.ajouter(i / 29.0 - 0.5, (i % 7) * 0.1);
    fenetre->catalogue.nombre = std::max(fenetre->catalogue.nombre, 1);
    fenetre->catalogue.selection = 0;
    fenetre->catalogue.fonctions[0].amplitude = 1;
    cliquer("btnCreer");
    cliquer("btnApprendre");
    // Whatever showing the window and the first step left to paint is
    // painted before the count starts, however slowly the machine runs.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
    QTest::qWait(50);
    const QString avant = ctl<QLabel>("lbErreurMoy")->text();
    compteur_peintures c;
    qApp->installEventFilter(&c);
    cliquer("btnApprendre");
    traiter();
    qApp->removeEventFilter(&c);
    ASSERT_NE(ctl<QLabel>("lbErreurMoy")->text(), avant);
    EXPECT_EQ(c.n[ctl<QLabel>("lbErreurMoy")], 1);
    EXPECT_EQ(c.n[ctl<QLabel>("lbNApprent")], 1);
    EXPECT_EQ(c.n[ctl("gbStats")], 0);
    EXPECT_EQ(c.n[fenetre], 0);
}
}  // namespace
