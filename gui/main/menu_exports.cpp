// The exports of the main chart's context menu: the chart as a picture, its
// data as a CSV file, the samples as a values file. Each file is written
// whole or not at all; a failure is shown by the general error display,
// naming the file.
#include <QString>
#include <functional>
#include <memory>

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/qt/graphique.h"
#include "core/evaluation.h"
#include "core/export.h"
#include "core/suivi.h"
#include "gui/widgets/attente.h"
#include "gui/main/extras.h"
#include "gui/image.h"
#include "gui/main/main.h"

namespace {
std::vector<point_xy> points_de(const courbe& c) {
    std::vector<point_xy> p;
    p.reserve(static_cast<std::size_t>(c.nombre()));
    for (int i = 0; i < c.nombre(); ++i) p.push_back({c.x(i), c.y(i)});
    return p;
}

// The bytes made (which may stop: the file is not touched until they are
// whole), then written, which may not stop.
void ecrire_en_attente(TfmMain& f, const std::string& nom, double operations,
                       const std::function<octets(suivi_travail*)>& faire) {
    executer_long(attente_fenetre(texte_ecriture(nom), &f), operations, [&](suivi_travail* suivi) {
        const octets o = faire(suivi);
        if (suivi) suivi->commencer(0, false);
        ecrire_fichier(nom, o);
    });
}

void exporter_donnees(TfmMain& f) {
    const auto nom = choisir_nom_enregistrement(filtre_csv, [](const std::string& n) { return avec_extension(n, ".csv"); });
    if (!nom) return;
    const std::vector<point_xy> courbe = points_de(*f.Series2);
    const std::shared_ptr<const nuage_prevision> previsions = f.previsions_montrees;
    const double lignes = f.serie.nombre() + static_cast<double>(courbe.size()) +
                          (previsions ? static_cast<double>(previsions->nombre()) : 0);
    ecrire_en_attente(f, *nom, lignes * operations_ligne_csv,
                      [&](suivi_travail* suivi) { return csv_donnees(f.serie, courbe, previsions.get(), suivi); });
}

void exporter_valeurs(TfmMain& f) {
    const auto nom =
        choisir_nom_enregistrement(filtre_valeurs, [](const std::string& n) { return avec_extension(n, ".prv"); });
    if (!nom) return;
    ecrire_en_attente(f, *nom, f.serie.nombre() * operations_enregistrement_valeurs,
                      [&](suivi_travail* suivi) { return fichier_valeurs(f.serie, suivi); });
}
}  // namespace

void installer_exports(TfmMain& f) {
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_enregistrer_image), [&f] { enregistrer_image(*f.Chart1, &f); });
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_exporter_donnees), [&f] { exporter_donnees(f); });
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_exporter_valeurs), [&f] { exporter_valeurs(f); });
}
