#pragma once
// Shared by the picture drivers (capture_*): acting on the real windows as a
// user would, waiting for them to paint, and saving what they show. Messages
// and errors go to the standard error; the errors are counted.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/dialogues.h"
#include "platform/messages.h"
#include "gui/main/main.h"

namespace capture {
// Lets the event loop run for ms milliseconds (the windows paint meanwhile).
inline void attendre(int ms) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    while (t.isActive()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <class T = QWidget>
T* ctl(QWidget& w, const char* nom) {
    T* c = w.findChild<T*>(nom);
    if (!c) std::fprintf(stderr, "pas de contrôle %s\n", nom);
    return c;
}
inline void taper(QWidget& w, const char* nom, const std::string& texte) {
    ctl<QLineEdit>(w, nom)->setText(QString::fromStdString(texte));
}
inline void cliquer(QWidget& w, const char* nom) { ctl<QAbstractButton>(w, nom)->click(); }
inline void cocher(QWidget& w, const char* nom) {
    if (!ctl<QCheckBox>(w, nom)->isChecked()) cliquer(w, nom);
}

// The window as it is drawn, saved as a PNG once it has had time to paint.
inline bool enregistrer(QWidget& w, const std::string& chemin) {
    attendre(400);
    const bool ok = w.grab().save(QString::fromStdString(chemin));
    std::fprintf(stderr, "%s %s\n", ok ? "écrit" : "ÉCHEC", chemin.c_str());
    return ok;
}

// Selects the first catalogue entry whose expression or file holds `contient`.
inline void choisir_entree(TfmMain& m, const std::string& contient) {
    for (int i = 0; i < m.catalogue.nombre; ++i)
        if (m.catalogue.fonctions[static_cast<std::size_t>(i)].expr.find(contient) != std::string::npos) {
            ctl<QComboBox>(m, "cmbFonction")->setCurrentIndex(i);
            m.cmbFonctionChange();
            return;
        }
    std::fprintf(stderr, "pas d'entrée %s au catalogue\n", contient.c_str());
}

// Messages and errors on the standard error; returns the count of errors
// shown, which a driver checks at its end.
inline int& rediriger_messages() {
    static int erreurs = 0;
    definir_afficheur([](const std::string& t) { std::fprintf(stderr, "message : %s\n", t.c_str()); });
    definir_afficheur_erreur([](const std::string& t) {
        ++erreurs;
        std::fprintf(stderr, "erreur : %s\n", t.c_str());
    });
    return erreurs;
}
}  // namespace capture
