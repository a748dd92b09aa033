/*
 * Lays out three existing edits and their separator labels in one row, and returns the layout for
 * the caller to place.
 */
#include "gui/widgets/rangee_division.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/widgets/fabrique.h"

QHBoxLayout* rangee_division(QWidget* parent, QLineEdit* apprentissage, QLineEdit* validation, QLineEdit* test) {
    auto* parts = new QHBoxLayout;
    parts->setSpacing(3);
    parts->addWidget(apprentissage);
    parts->addWidget(creer_label(parent, "lbBarre1", "/"));
    parts->addWidget(validation);
    parts->addWidget(creer_label(parent, "lbBarre2", "/"));
    parts->addWidget(test);
    parts->addWidget(creer_label(parent, "lbPourcent", "%"));
    // The stretch takes the spare width, keeping the row packed together.
    parts->addStretch(1);
    return parts;
}
