/*
 * Creates the controls with their object names and shared settings, and carries text and numbers
 * between them and the program. Each control belongs to the parent it is given, so callers keep
 * plain pointers and do not delete them. The Tag and the field name travel with an edit as dynamic
 * properties, and the strict number readers use the field name to complete a conversion error.
 */
#include "workbench/fabrique.h"

#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "platform/qt/garde.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLineEdit* creer_edit(QWidget* parent, const char* nom, const QString& texte, int tag,
                      int chiffres) {
    auto* e = new QLineEdit(texte, parent);
    e->setObjectName(nom);
    e->setProperty("Tag", tag);
    // Room for the digits plus the frame and text margins of the style.
    const QFontMetrics fm(e->font());
    // The width is measured on a row of zeros: 5 for chiffres measures "00000", then adds 12
    // pixels.
    e->setFixedWidth(fm.horizontalAdvance(QString(chiffres, QChar('0'))) + 12);
    return e;
}

QLabel* creer_label(QWidget* parent, const char* nom, const QString& texte, const QString& bulle) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    // Plain text keeps Qt from guessing rich text, so a caption holding "<" or "&lt;" shows as
    // written.
    l->setTextFormat(Qt::PlainText);
    if (!bulle.isEmpty()) l->setToolTip(bulle);
    return l;
}

QPushButton* creer_bouton(QWidget* parent, const char* nom, const QString& texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then press one; a caller
    // that wants a default button sets it itself.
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
    if (!bulle.isEmpty()) c->setToolTip(bulle);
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

// An edit without the property yields 0, because an invalid QVariant converts to 0.
int tag_de(const QWidget* controle) { return controle->property("Tag").toInt(); }

std::string texte_de(const QLineEdit* edit) { return edit->text().toStdString(); }
std::string texte_de(const QLabel* label) { return label->text().toStdString(); }
void ecrire(QLineEdit* edit, const std::string& texte) { ecrire(edit, QString::fromStdString(texte)); }
// setText on an edit emits textChanged when the text differs, so this write goes through changer;
// the label version needs no such wrapping.
void ecrire(QLineEdit* edit, const QString& texte) {
    changer([&] { edit->setText(texte); });
}
void ecrire(QLabel* label, const std::string& texte) { label->setText(QString::fromStdString(texte)); }

// Giving hote to the constructor installs the grid as its layout, so hote must not have one
// already.
QGridLayout* creer_grille(QWidget* hote, int marge_bas) {
    auto* g = new QGridLayout(hote);
    g->setContentsMargins(4, 2, 4, marge_bas);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    return g;
}

void nommer_champ(QLineEdit* edit, const QString& champ) { edit->setProperty("champ", champ); }

QString champ_de(const QLineEdit* edit) { return edit->property("champ").toString(); }

namespace {
// Runs the conversion on the edit's text and, if it fails, rethrows with the field name added:
// message "m" for field "entrée" becomes "m (entrée)". Without a field name the original exception
// goes on unchanged.
template <class Conversion>
auto convertir(const QLineEdit* edit, Conversion conversion) {
    try {
        return conversion(texte_de(edit));
    } catch (const erreur_conversion& e) {
        const QString champ = champ_de(edit);
        if (champ.isEmpty()) throw;
        throw erreur_conversion(std::string(e.what()) + " (" + champ.toStdString() + ")");
    }
}
}  // namespace

int entier_de(const QLineEdit* edit) { return convertir(edit, lire_entier); }
double reel_strict_de(const QLineEdit* edit) { return convertir(edit, lire_reel_strict); }
// Does not pass through convertir, so an error raised here would carry no field name.
double reel_de(const QLineEdit* edit) { return lire_reel(texte_de(edit)); }
