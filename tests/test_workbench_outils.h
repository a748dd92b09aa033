#pragma once
// Shared by the window tests: the application, the five real windows built as
// the program builds them, recorders in place of every dialog, and lookup of
// controls by their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "application_de_test.h"
#include "network/multilayer_network.h"
#include "platform/dialogues.h"
#include "platform/hasard.h"
#include "platform/messages.h"
#include "platform/nombres.h"
#include "platform/qt/graphique.h"
#include "gui/application.h"


// n samples of f on a regular grid over [a, b].
template <class F>
std::vector<echantillon> grille_de(int n, double a, double b, F f) {
    std::vector<echantillon> e;
    for (int i = 0; i < n; ++i) {
        const double x = n > 1 ? i * ((b - a) / (n - 1)) + a : a;
        e.push_back({x, f(x)});
    }
    return e;
}

// n samples of the first catalogue entry, 16.72·x² − 0.075, over −0.75 … 0.75.
inline std::vector<echantillon> parabole(int n) {
    return grille_de(n, -0.75, 0.75, [](double x) { return 16.72 * x * x - 0.075; });
}

// Every weight and threshold.
inline std::vector<double> poids_et_seuils(const TANN& r) {
    std::vector<double> v;
    for (int L = 1; L <= r.nb_couches; ++L)
        for (const neurone& z : r.couches[L].neurones) {
            v.insert(v.end(), z.poids.begin(), z.poids.end());
            v.push_back(z.seuil);
        }
    return v;
}

class FenetresTest : public ::testing::Test {
protected:
    void SetUp() override {
        application_de_test();
        definir_separateur('.');
        precedents_.message = definir_afficheur([this](const std::string& t) { messages.push_back(t); });
        precedents_.erreur = definir_afficheur_erreur([this](const std::string& t) { erreurs.push_back(t); });
        precedents_.shell = definir_ouvreur([this](const std::string& t) {
            ouvertures.push_back(t);
            return shell_ouvre;
        });
        precedents_.question = definir_questionneur([this](const std::string& t) {
            questions.push_back(t);
            if (reponses_aux_questions.empty()) return false;
            const bool oui = reponses_aux_questions.front();
            reponses_aux_questions.pop_front();
            return oui;
        });
        precedents_.choix = definir_questionneur_choix(
            [this](const std::string& t, const std::vector<std::string>& boutons) -> std::size_t {
                choix_poses.push_back({t, boutons});
                if (reponses_aux_choix.empty()) return boutons.size() - 1;
                const std::size_t r = reponses_aux_choix.front();
                reponses_aux_choix.pop_front();
                return r;
            });
        // The program's folder is an empty one of the test's own: no
        // catalogue at start-up, and closing writes nowhere else.
        precedents_.dossier = dossier_programme();
        definir_dossier_programme(dossier_du_programme.path().toStdString());
        f = creer_fenetres();
        fenetre = f.fmMain.get();
        hasard_initialiser(1234);
    }
    void TearDown() override {
        { const fenetres fermees = std::move(f); }  // destroyed in reverse creation order
        definir_afficheur(precedents_.message);
        definir_afficheur_erreur(precedents_.erreur);
        definir_ouvreur(precedents_.shell);
        definir_questionneur(precedents_.question);
        definir_questionneur_choix(precedents_.choix);
        definir_dossier_programme(precedents_.dossier);
        definir_separateur('.');
    }

    // The control of the main window with that object name; a missing one
    // fails the test.
    template <class T = QWidget>
    T* ctl(const char* nom) const {
        T* w = fenetre->findChild<T*>(nom);
        if (!w) throw std::runtime_error(std::string("pas de contrôle ") + nom);
        return w;
    }
    QLineEdit* ed(const char* nom) const { return ctl<QLineEdit>(nom); }
    std::string texte(const char* nom) const { return ed(nom)->text().toStdString(); }

    // Replaces the edit's whole text by typing it, as the user does.
    void taper(const char* nom, const QString& t) const {
        QLineEdit* e = ed(nom);
        e->selectAll();
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, t);
    }
    void touche(const char* nom, Qt::Key k) const { QTest::keyClick(ed(nom), k); }
    void cliquer(const char* nom) const { ctl<QAbstractButton>(nom)->click(); }
    std::string label(const char* nom) const { return ctl<QLabel>(nom)->text().toStdString(); }

    // "créer et initialiser", which must leave a network.
    void creer() {
        cliquer("btnCreer");
        ASSERT_NE(fenetre->reseau, nullptr);
    }
    TANN& reseau() const { return *fenetre->reseau; }

    // The samples and the chart's sample series, and a selected catalogue
    // entry with their amplitude, as generation leaves them.
    void charger(const std::vector<echantillon>& e, float amplitude = -1) {
        fenetre->serie.vider();
        fenetre->Series1->vider();
        double bas = 1e7, haut = -1e7;
        for (const echantillon& s : e) {
            fenetre->serie.ajouter(s.x, s.y);
            fenetre->Series1->ajouter(s.x, s.y);
            bas = std::min(bas, s.y);
            haut = std::max(haut, s.y);
        }
        fenetre->catalogue.nombre = 1;
        fenetre->catalogue.selection = 0;
        fenetre->catalogue.fonctions[0].amplitude = amplitude >= 0 ? amplitude : static_cast<float>(haut - bas);
    }

    QTemporaryDir dossier_du_programme;
    fenetres f;
    TfmMain* fenetre = nullptr;
    std::vector<std::string> messages, erreurs, ouvertures;
    bool shell_ouvre = true;  // what the recorded shell answers
    // The questions asked, and the answers queued for them ("Oui" true);
    // once the queue is empty every question is answered "Non".
    std::vector<std::string> questions;
    std::deque<bool> reponses_aux_questions;
    // The questions of several buttons asked, with their buttons, and the
    // answers queued for them (the index of a button); once the queue is
    // empty every one is answered with its last button, "Annuler".
    struct choix_pose {
        std::string texte;
        std::vector<std::string> boutons;
    };
    std::vector<choix_pose> choix_poses;
    std::deque<std::size_t> reponses_aux_choix;

private:
    struct {
        afficheur message;
        afficheur_erreur erreur;
        ouvreur shell;
        questionneur question;
        questionneur_choix choix;
        std::string dossier;
    } precedents_;
};
