#pragma once
// The colour of each subset of a division, the same in every window that
// shows one: the main chart's marking, the error history, the regression
// plot and the error histogram.
#include <QColor>

#include "core/division.h"

inline QColor couleur_sous_ensemble(sous_ensemble e) {
    switch (e) {
        case sous_ensemble::apprentissage: return QColor(200, 30, 30);
        case sous_ensemble::validation: return QColor(20, 100, 220);
        case sous_ensemble::test: return QColor(150, 40, 190);
        case sous_ensemble::aucun: break;
    }
    return QColor(Qt::gray);
}
inline QColor couleur_sous_ensemble(int i) { return couleur_sous_ensemble(static_cast<sous_ensemble>(i)); }
