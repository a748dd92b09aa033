#include "gui/widgets/accessibilite.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>

#include "gui/widgets/lien.h"

namespace {
// The dynamic property that marks a label showing a result.
const char* const marque_resultat = "resultat";

// What tells the program's interfaces from Qt's.
class interface_du_programme {
public:
    virtual ~interface_du_programme() = default;
};

// A drop-down list is read by its name and gives its current item as its
// value. (Qt's own interface on X11 gives the current item as the name as
// well, and leaves the name set on the list unread.) Otherwise it is Qt's
// list: the popup as its child, opening and closing the popup as its action.
class acces_liste : public QAccessibleWidget, public interface_du_programme {
public:
    explicit acces_liste(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const QString nom = widget()->accessibleName();
            return nom.isEmpty() ? valeur() : nom;
        }
        case QAccessible::Value:
            return valeur();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return liste()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int i) const override {
        if (i == 0) return QAccessible::queryAccessibleInterface(liste()->view());
        if (i == 1 && liste()->isEditable()) return QAccessible::queryAccessibleInterface(liste()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (!enfant) return -1;
        if (enfant->object() == liste()->view()) return 0;
        if (liste()->isEditable() && enfant->object() == liste()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* e = liste()->isEditable() ? liste()->lineEdit() : nullptr;
        if (e && QRect(e->mapToGlobal(QPoint(0, 0)), e->size()).contains(x, y)) return child(1);
        return nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (liste()->view()->isVisible())
            liste()->hidePopup();
        else
            liste()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* liste() const { return static_cast<QComboBox*>(widget()); }
    QString valeur() const { return liste()->isEditable() ? liste()->lineEdit()->text() : liste()->currentText(); }
};

// A label that shows a result: read by its meaning, its text as its value.
class acces_resultat : public QAccessibleWidget, public interface_du_programme {
public:
    explicit acces_resultat(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const QString montre = static_cast<QLabel*>(widget())->text();
        if (t == QAccessible::Name) {
            const QString nom = widget()->accessibleName();
            return nom.isEmpty() ? montre : nom;
        }
        if (t == QAccessible::Value) return montre;
        return QAccessibleWidget::text(t);
    }
};

// A label that reads as a link is a link, which a client can follow.
class acces_lien : public QAccessibleWidget, public interface_du_programme {
public:
    explicit acces_lien(label_lien* lien) : QAccessibleWidget(lien, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<label_lien*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& action) override {
        if (action == pressAction())
            static_cast<label_lien*>(widget())->activer();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A chart is announced as one.
class acces_graphique : public QAccessibleWidget, public interface_du_programme {
public:
    explicit acces_graphique(QWidget* graphique) : QAccessibleWidget(graphique, QAccessible::Chart) {}
};

enum class genre { aucun, liste, lien, resultat, graphique };

// The program's interface for the class `classe` of `w`, if it has one.
genre genre_de(const char* classe, const QWidget* w) {
    const QLatin1String c(classe);
    if (c == QLatin1String("QComboBox")) return genre::liste;
    if (c == QLatin1String("label_lien")) return genre::lien;
    if (c == QLatin1String("QLabel") && w->property(marque_resultat).toBool()) return genre::resultat;
    if (c == QLatin1String("graphique")) return genre::graphique;
    return genre::aucun;
}

// The program's interface for `w` by its classes, from its own up.
genre genre_du_controle(const QWidget* w) {
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        if (const genre g = genre_de(m->className(), w); g != genre::aucun) return g;
    return genre::aucun;
}

// Asked for each class of a control, from its own up to QObject, before
// Qt's own interfaces.
QAccessibleInterface* interface_accessible(const QString& classe, QObject* objet) {
    if (!objet || !objet->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(objet);
    switch (genre_de(classe.toLatin1().constData(), w)) {
    case genre::liste: return new acces_liste(static_cast<QComboBox*>(w));
    case genre::lien: return new acces_lien(static_cast<label_lien*>(w));
    case genre::resultat: return new acces_resultat(static_cast<QLabel*>(w));
    case genre::graphique: return new acces_graphique(w);
    case genre::aucun: break;
    }
    return nullptr;
}

// Qt makes a control's interface as soon as the control signals a change,
// even while it is being built: before the program's interfaces were
// installed, or before a label was marked as a result. Such an interface is
// dropped, and the next client to ask gets the program's.
void renouveler(QWidget* w) {
    if (genre_du_controle(w) == genre::aucun) return;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (i && !dynamic_cast<interface_du_programme*>(i))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}
}  // namespace

void preparer_accessibilite() {
    static const bool installe = (QAccessible::installFactory(&interface_accessible), true);
    (void)installe;
}

void nommer_accessible(QWidget* controle, const QString& nom, const QString& description) {
    preparer_accessibilite();
    controle->setAccessibleName(nom);
    if (!description.isEmpty()) controle->setAccessibleDescription(description);
    renouveler(controle);
}

void nommer_resultat(QLabel* label, const QString& nom, const QString& description) {
    label->setProperty(marque_resultat, true);
    nommer_accessible(label, nom, description);
}

void nommer_graphique(QWidget* graphique, const QString& nom, const QString& description) {
    nommer_accessible(graphique, nom, description);
    // Tab reaches it, and a click gives it the focus: the window's shortcuts
    // (Ctrl+Z) then act on the window rather than on the edit last typed in.
    graphique->setFocusPolicy(Qt::StrongFocus);
}

void arreter_tab_au_choix(QButtonGroup* groupe) {
    auto ajuster = [groupe] {
        const QAbstractButton* choisi = groupe->checkedButton();
        for (QAbstractButton* b : groupe->buttons()) {
            const Qt::FocusPolicy p = b->focusPolicy();
            const bool arret = !choisi || b == choisi;
            b->setFocusPolicy(arret ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
        }
    };
    ajuster();
    // Not a handler: it only moves the Tab stop and cannot fail.
    QObject::connect(groupe, &QButtonGroup::idToggled, groupe, [ajuster](int, bool coche) {
        if (coche) ajuster();
    });
}

void ordonner_tabulation(const std::vector<QWidget*>& controles) {
    QWidget* precedent = nullptr;
    for (QWidget* w : controles) {
        if (!w) continue;
        if (precedent) QWidget::setTabOrder(precedent, w);
        precedent = w;
    }
}

void ordonner_tabulation(std::initializer_list<QWidget*> controles) {
    ordonner_tabulation(std::vector<QWidget*>(controles));
}
