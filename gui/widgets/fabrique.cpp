#include "gui/widgets/fabrique.h"

#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"
#include "gui/widgets/accessibilite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {
// The width at which an edit draws `gabarit` unscrolled: the text with the
// overhang of its end glyphs and the one-pixel cursor, the margins the edit
// keeps on each side of its text, and the frame the style puts around them.
int largeur_pour(const QLineEdit* e, const QString& gabarit) {
    const QFontMetrics fm(e->font());
    int texte = fm.horizontalAdvance(gabarit) + 1;
    if (!gabarit.isEmpty())
        texte += std::max(0, -fm.leftBearing(gabarit.front())) + std::max(0, -fm.rightBearing(gabarit.back()));
    const QMargins marges = e->textMargins();
    const int marge_edit = 2;  // QLineEdit's own space on each side of the text
    const QSize contenu(texte + 2 * marge_edit + marges.left() + marges.right(),
                        fm.height() + marges.top() + marges.bottom());
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contenu, e).width();
}

// A hint, which clients read as the control's description.
void decrire(QWidget* controle, const QString& bulle) {
    controle->setToolTip(bulle);
    controle->setAccessibleDescription(bulle);
}
}  // namespace

QLineEdit* creer_edit(QWidget* parent, const char* nom, const QString& texte, int tag,
                      int chiffres) {
    auto* e = new QLineEdit(texte, parent);
    e->setObjectName(nom);
    e->setProperty("Tag", tag);
    e->setFixedWidth(largeur_pour(e, QString(chiffres, QChar('0'))));
    return e;
}

QString texte_reel(double valeur) { return QString::fromStdString(reel_general(valeur)); }

QLabel* creer_label(QWidget* parent, const char* nom, const QString& texte, const QString& bulle) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setTextFormat(Qt::PlainText);
    if (!bulle.isEmpty()) decrire(l, bulle);
    return l;
}

QPushButton* creer_bouton(QWidget* parent, const char* nom, const QString& texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    // The style asks for at least 80 pixels; a tight window may give less, as
    // long as the caption still shows whole.
    b->setMinimumWidth(QFontMetrics(b->font()).horizontalAdvance(texte) + 14);
    return b;
}

QCheckBox* creer_case(QWidget* parent, const char* nom, const QString& texte, bool cochee,
                      const QString& bulle) {
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    c->setChecked(cochee);
    if (!bulle.isEmpty()) decrire(c, bulle);
    return c;
}

QGroupBox* creer_groupe(QWidget* parent, const char* nom, const QString& titre) {
    auto* g = new QGroupBox(titre, parent);
    g->setObjectName(nom);
    return g;
}

QComboBox* creer_liste(QWidget* parent, const char* nom) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nom);
    c->setEditable(false);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

int tag_de(const QWidget* controle) { return controle->property("Tag").toInt(); }

namespace {
// The text in UTF-8, as toStdString gives it; the usual ASCII text is copied
// unit by unit, without the intermediate byte array.
std::string en_utf8(const QString& t) {
    const std::size_t n = static_cast<std::size_t>(t.size());
    std::string r(n, '\0');
    const QChar* u = t.constData();
    for (std::size_t i = 0; i < n; ++i) {
        if (u[i].unicode() >= 0x80) return t.toStdString();
        r[i] = static_cast<char>(u[i].unicode());
    }
    return r;
}
}  // namespace

std::string texte_de(const QLineEdit* edit) { return en_utf8(edit->text()); }
std::string texte_de(const QLabel* label) { return en_utf8(label->text()); }
void ecrire(QLineEdit* edit, const std::string& texte) { ecrire(edit, QString::fromStdString(texte)); }
void ecrire(QLineEdit* edit, const QString& texte) {
    // The same text would change nothing but move the cursor of an edit the
    // user may be typing in.
    if (edit->text() == texte) return;
    changer([&] { edit->setText(texte); });
    if (!edit->hasFocus()) edit->setCursorPosition(0);
}
void ecrire(QLabel* label, const std::string& texte) { label->setText(QString::fromStdString(texte)); }

QGridLayout* creer_grille(QWidget* hote, int marge_bas) {
    auto* g = new QGridLayout(hote);
    g->setContentsMargins(4, 2, 4, marge_bas);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    return g;
}

void nommer_champ(QLineEdit* edit, const QString& champ, const QString& nom_accessible) {
    edit->setProperty("champ", champ);
    QString nom = nom_accessible;
    if (nom.isEmpty()) {
        nom = champ;
        for (const QString& ponctuation : {QString::fromUtf8("« "), QString::fromUtf8(" »"), QString(",")})
            nom.remove(ponctuation);
    }
    nommer_accessible(edit, nom);
}

QString champ_de(const QLineEdit* edit) { return edit->property("champ").toString(); }
std::string champ_texte(const QLineEdit* edit) { return champ_de(edit).toStdString(); }

namespace {
template <class Conversion>
auto convertir(const std::string& texte, const std::string& champ, Conversion conversion) {
    try {
        return conversion(texte);
    } catch (const erreur_conversion& e) {
        if (champ.empty()) throw;
        throw erreur_conversion(avec_champ(e.what(), champ));
    }
}

template <class Conversion>
auto convertir(const QLineEdit* edit, Conversion conversion) {
    try {
        return conversion(texte_de(edit));
    } catch (const erreur_conversion& e) {
        const std::string champ = champ_texte(edit);
        if (champ.empty()) throw;
        throw erreur_conversion(avec_champ(e.what(), champ));
    }
}
}  // namespace

int entier_de(const QLineEdit* edit) { return convertir(edit, lire_entier); }
std::function<int()> entier_differe_de(const QLineEdit* edit) {
    return [texte = texte_de(edit), champ = champ_texte(edit)] { return convertir(texte, champ, lire_entier); };
}
std::optional<int> entier_si_lisible(const QLineEdit* edit) {
    try {
        return lire_entier(texte_de(edit));
    } catch (const erreur_conversion&) {
        return std::nullopt;
    }
}
double reel_strict_de(const QLineEdit* edit) { return convertir(edit, lire_reel_strict); }
double reel_de(const QLineEdit* edit) { return lire_reel(texte_de(edit)); }
