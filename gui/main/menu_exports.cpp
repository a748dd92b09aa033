// The exports of the main chart's context menu: the chart as a picture, its
// data as a CSV file, the samples as a values file. Each file is written
// whole or not at all; a failure is shown by the general error display,
// naming the file.
#include <QString>

#include "platform/dialogues.h"
#include "platform/fichiers.h"
#include "platform/qt/graphique.h"
#include "core/export.h"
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

void exporter_donnees(TfmMain& f) {
    const auto nom = choisir_nom_enregistrement(filtre_csv, [](const std::string& n) { return avec_extension(n, ".csv"); });
    if (!nom) return;
    ecrire_fichier(*nom, csv_donnees(f.serie, points_de(*f.Series2), f.previsions_montrees.get()));
}

void exporter_valeurs(TfmMain& f) {
    const auto nom =
        choisir_nom_enregistrement(filtre_valeurs, [](const std::string& n) { return avec_extension(n, ".prv"); });
    if (!nom) return;
    ecrire_fichier(*nom, fichier_valeurs(f.serie));
}
}  // namespace

void installer_exports(TfmMain& f) {
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_enregistrer_image), [&f] { enregistrer_image(*f.Chart1, &f); });
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_exporter_donnees), [&f] { exporter_donnees(f); });
    f.ajouter_au_menu_graphique(QString::fromUtf8(texte_exporter_valeurs), [&f] { exporter_valeurs(f); });
}
