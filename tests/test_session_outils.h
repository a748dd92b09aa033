#pragma once
// Shared by the window tests of sessions, of leaving the program and of undo
// in the catalogue: the program's folder with a catalogue and a series,
// queued answers for the open and save dialogs and the add-function dialog,
// a start made again, and the state of every control as data.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <bit>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "network/mlp_file.h"
#include "platform/fichiers.h"
#include "platform/qt/graphique.h"
#include "platform/qt/modal.h"
#include "test_workbench_outils.h"
#include "gui/addf.h"
#include "gui/fenetre_continu.h"

namespace fs = std::filesystem;

// A values file: the records (x, y) in single precision.
inline void poser_valeurs(const std::string& chemin, const std::vector<std::pair<float, float>>& r) {
    octets o;
    for (auto [x, y] : r)
        for (float v : {x, y}) {
            const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
            for (int k = 0; k < 4; ++k) o.push_back(static_cast<std::uint8_t>(b >> (8 * k)));
        }
    ecrire_fichier(chemin, o);
}

// A series with a period of 12 and a slow rise: what a forecast with the
// clock learns.
inline std::vector<std::pair<float, float>> serie_saisonniere(int n) {
    std::vector<std::pair<float, float>> r;
    for (int i = 0; i < n; ++i)
        r.push_back({static_cast<float>(i), static_cast<float>(std::sin(i * 3.14159265 / 6) + 0.01 * i)});
    return r;
}

inline std::string contenu_de(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Poste : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        modal_ = definir_executeur_modal([this](QDialog& d) {
            return repondre_ajout ? repondre_ajout(dynamic_cast<TfmAjouterF&>(d)) : int(QDialog::Rejected);
        });
        ouvrir_ = definir_choix_ouvrir([this](const std::string& filtre) {
            filtres_ouverture.push_back(filtre);
            return suivant(a_ouvrir);
        });
        enregistrer_ = definir_choix_enregistrer([this](const std::string& filtre) {
            filtres_enregistrement.push_back(filtre);
            return suivant(a_enregistrer);
        });
    }
    void TearDown() override {
        definir_executeur_modal(modal_);
        definir_choix_ouvrir(ouvrir_);
        definir_choix_enregistrer(enregistrer_);
        FenetresTest::TearDown();
    }

    std::string dossier() const { return dossier_du_programme.path().toStdString(); }
    std::string chemin(const std::string& nom) const { return dossier() + "/" + nom; }
    std::string ini() const { return chemin("fonctions.ini"); }
    void poser_ini(const std::string& t) const { std::ofstream(ini(), std::ios::binary) << t; }

    // The program started again on the folder as it is now, its generator
    // seeded otherwise than the first start's.
    void redemarrer(unsigned graine = 99) {
        { const fenetres fermees = std::move(f); }
        messages.clear();
        erreurs.clear();
        f = creer_fenetres();
        fenetre = f.fmMain.get();
        hasard_initialiser(graine);
    }
    // Shown and active, so that the window's shortcuts reach it.
    void montrer() {
        fenetre->show();
        fenetre->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    }

    QComboBox* selecteur() const { return ctl<QComboBox>("cmbFonction"); }
    // The user picks entry i in the selector.
    void choisir(int i) const {
        selecteur()->setCurrentIndex(i);
        emit selecteur()->activated(i);
    }
    void cocher(const char* nom, bool oui) const { ctl<QCheckBox>(nom)->setChecked(oui); }
    TfmContinu* continu() const { return f.fmContinu.get(); }
    std::vector<std::uint8_t> octets_du_reseau() const {
        return fenetre->reseau ? encoder_reseau(*fenetre->reseau) : std::vector<std::uint8_t>{};
    }

    // Every control of the main window and of the continuous window: an
    // edit's text, a box's state, a list's item, a label's caption, each
    // with whether it is enabled.
    std::map<std::string, std::string> etat_des_controles() const {
        std::map<std::string, std::string> e;
        for (QWidget* racine : {static_cast<QWidget*>(fenetre), static_cast<QWidget*>(continu())}) {
            auto actif = [](const QWidget* w) { return std::string(w->isEnabled() ? "" : " (grisé)"); };
            for (QLineEdit* w : racine->findChildren<QLineEdit*>())
                e[w->objectName().toStdString()] = w->text().toStdString() + actif(w);
            for (QAbstractButton* w : racine->findChildren<QAbstractButton*>())
                if (w->isCheckable()) e[w->objectName().toStdString()] = (w->isChecked() ? "x" : "-") + actif(w);
            for (QComboBox* w : racine->findChildren<QComboBox*>())
                e[w->objectName().toStdString()] = w->currentText().toStdString() + actif(w);
            for (QLabel* w : racine->findChildren<QLabel*>())
                if (w->objectName().startsWith("lb")) e[w->objectName().toStdString()] = w->text().toStdString();
        }
        return e;
    }
    // The points of a series of the main chart.
    static std::vector<std::pair<double, double>> points(const courbe* c) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < c->nombre(); ++i) p.emplace_back(c->x(i), c->y(i));
        return p;
    }
    std::vector<std::string> etiquettes() const {
        std::vector<std::string> l;
        for (int i = 0; i < selecteur()->count(); ++i) l.push_back(selecteur()->itemText(i).toStdString());
        return l;
    }

    // What the dialogs answer, in turn; an empty queue cancels.
    std::deque<std::string> a_ouvrir, a_enregistrer;
    std::vector<std::string> filtres_ouverture, filtres_enregistrement;
    std::function<int(TfmAjouterF&)> repondre_ajout;

private:
    static std::optional<std::string> suivant(std::deque<std::string>& file) {
        if (file.empty()) return std::nullopt;
        std::string r = file.front();
        file.pop_front();
        return r;
    }
    executeur_modal modal_;
    choix_fichier ouvrir_, enregistrer_;
};
