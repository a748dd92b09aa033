/*
 * Builds a small dialog of fixed size that holds a few texts and two links. The constructor sets
 * the font, creates the controls, connects them and only then fixes the size, because each step
 * uses what the earlier ones made. The mail link opens a mailto address made from adresse_ and the
 * other link opens the help page in the data folder, both through ouvrir_shell_ou_signaler. The
 * button and the closing keys all end in accept().
 */
#include "gui/apropos.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogues.h"
#include "platform/qt/garde.h"
#include "gui/widgets/accessibilite.h"
#include "gui/widgets/fabrique.h"
#include "gui/widgets/lien.h"

#ifndef WORKBENCH_CONTACT_MAIL
#define WORKBENCH_CONTACT_MAIL ""
#endif

namespace {
// Works on a copy of the base font, so attributes not set here, such as italic, carry over. The
// size is in pixels and does not follow the screen's point scaling.
QFont police(const QFont& base, const char* famille, int pixels, bool gras) {
    QFont f = base;
    f.setFamily(famille);
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

QFrame* trait(QWidget* parent, const char* nom) {
    auto* b = new QFrame(parent);
    b->setObjectName(nom);
    b->setFrameShape(QFrame::HLine);
    b->setFrameShadow(QFrame::Sunken);
    return b;
}
}  // namespace

QString TForm2::adresse_contact() { return QString::fromUtf8(WORKBENCH_CONTACT_MAIL).trimmed(); }

// The address is trimmed here too, since a caller may pass its own; one made only of spaces then
// counts as empty.
TForm2::TForm2(QWidget* parent, const QString& adresse) : QDialog(parent), adresse_(adresse.trimmed()) {
    setObjectName("Form2");
    setWindowTitle(QString::fromUtf8("A propos"));
    // A fixed frame with the system menu only: no resizing, no minimise or
    // maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Must precede creer_controles(): police() starts from font(), and sizeHint() further down
    // measures the texts in this size.
    QFont petite = font();
    petite.setPixelSize(11);
    setFont(petite);
    creer_controles();
    connecter_gestionnaires();
    // Takes the larger value in each direction: a hint of 260 x 190 gives 260 x 214. The window
    // cannot be resized, so wider fonts must be allowed for here.
    setFixedSize(QSize(238, 214).expandedTo(sizeHint()));
    // Tab goes down the links, then to OK, which has the focus first.
    ordonner_tabulation({lbMail, lbURL, sbOK});
    sbOK->setFocus();
}

void TForm2::creer_controles() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    Label2 = creer_label(this, "Label2", "QELM 2003-2004");
    Label2->setFont(police(font(), "Courier New", 16, true));
    v->addWidget(Label2);
    Label3 = creer_label(this, "Label3", QString::fromUtf8("Régression et prévision\npar réseau de neurones"));
    Label3->setFont(police(font(), "Courier New", 13, true));
    Label3->setWordWrap(true);
    v->addWidget(Label3);
    v->addWidget(Bevel2 = trait(this, "Bevel2"));
    Label1 = creer_label(this, "Label1",
                         QString::fromUtf8("Programme de régression et de prévision utilisant un réseau de "
                                           "neurones artificiels."));
    Label1->setWordWrap(true);
    v->addWidget(Label1);
    // The stretch takes the spare height, which keeps the lower line and the band at the bottom
    // edge.
    v->addStretch(1);
    v->addWidget(Bevel1 = trait(this, "Bevel1"));
    v->addWidget(bande_du_bas());
}

// The author's name and the links on the left, OK at the bottom right.
QWidget* TForm2::bande_du_bas() {
    auto* bande = new QWidget(this);
    auto* g = new QGridLayout(bande);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    g->addWidget(Label8 = creer_label(bande, "Label8", "Morvande"), 0, 0);
    // The label is created even without an address, because the tab order and the connections use
    // the pointer; it is only hidden.
    g->addWidget(lbMail = new label_lien(bande, "lbMail", adresse_), 1, 0);
    lbMail->setVisible(!adresse_.isEmpty());
    lbMail->setAccessibleDescription(QString::fromUtf8("écrire à l'auteur"));
    g->addWidget(lbURL = new label_lien(bande, "lbURL", "aide.html"), 2, 0);
    lbURL->setToolTip(QString::fromUtf8("la page d'aide du programme"));
    sbOK = new QToolButton(bande);
    sbOK->setObjectName("sbOK");
    sbOK->setText("&OK");
    sbOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    sbOK->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sbOK->setAutoRaise(true);  // flat until the pointer is over it
    // Spans the three rows of the left column, so the bottom alignment puts it level with the last
    // link.
    g->addWidget(sbOK, 0, 1, 3, 1, Qt::AlignRight | Qt::AlignBottom);
    g->setColumnStretch(0, 1);
    return bande;
}

void TForm2::connecter_gestionnaires() {
    connecter(sbOK, &QToolButton::clicked, this, [this] { sbOKClick(); });
    connecter(lbMail, &label_lien::clique, this, [this] { lbMailClick(); });
    connecter(lbURL, &label_lien::clique, this, [this] { lbURLClick(); });
}

void TForm2::sbOKClick() { accept(); }

// Return is the main key and Enter the one on the keypad. Escape also ends in accept(), so the
// dialog's result is Accepted for it, not Rejected as QDialog would give.
bool TForm2::FormKeyDown(int touche) {
    if (touche != Qt::Key_Escape && touche != Qt::Key_Return && touche != Qt::Key_Enter) return false;
    accept();
    return true;
}

// Does not call QDialog's version, so its own handling of Escape and Enter never runs. traitee
// becomes true only once FormKeyDown has returned true; otherwise the event is marked as not
// handled.
void TForm2::keyPressEvent(QKeyEvent* evenement) {
    bool traitee = false;
    garder([&] { traitee = FormKeyDown(evenement->key()); });
    if (traitee) evenement->accept();
    else evenement->ignore();
}

void TForm2::lbMailClick() {
    if (!adresse_.isEmpty()) ouvrir_shell_ou_signaler("mailto:" + adresse_.toStdString());
}

void TForm2::lbURLClick() { ouvrir_shell_ou_signaler(dossier_donnees() + "/aide.html"); }
