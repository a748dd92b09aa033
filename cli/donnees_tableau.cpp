/*
 * Turns the column options of the command line and the first rows of a text table into the
 * settings its full reading uses, and words the notes and errors about that reading. Detection
 * runs first with the separators and header choice the user gave. A preview read with those
 * settings then yields the list of columns, in which the requested x and y are looked up. Settings
 * the options leave open keep their detected values.
 */
#include "cli/donnees_tableau.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cli/donnees.h"
#include "core/generation.h"
#include "core/tableau_detection.h"
#include "core/tableau_resume.h"
#include "platform/erreurs.h"

bool extension_de_tableau(const std::string& chemin) {
    std::string e = std::filesystem::path(chemin).extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which the bytes of accented letters can be where char is signed.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ".csv" || e == ".tsv" || e == ".txt" || e == ".dat";
}

bool lu_comme_tableau(const std::string& chemin, const options_tableau& o) {
    // An explicit --tableau or --valeurs wins over the extension.
    return o.tableau.value_or(extension_de_tableau(chemin));
}

namespace {
// The column the messages name before the columns are found: y as asked, or
// as detection proposes it.
colonne_tableau y_voulue(const options_tableau& o, const reglages_tableau& r) {
    if (!o.y) return r.y;
    // Numbers count from 1 and indices from 0, so column 3 becomes index 2. A named column has no
    // known position yet: its index 0 is a placeholder and the name identifies it.
    return o.y->nom.empty() ? colonne_tableau{o.y->numero - 1, ""} : colonne_tableau{0, o.y->nom};
}

std::string liste_colonnes(const std::vector<colonne_tableau>& colonnes) {
    std::string t;
    for (const colonne_tableau& c : colonnes) t += (t.empty() ? "« " : ", « ") + texte_colonne(c) + " »";
    return t;
}

// A column asked, among those of the rows shown.
colonne_tableau trouver(const colonne_demandee& c, const std::vector<colonne_tableau>& colonnes,
                        const reglages_tableau& r) {
    // A number is only shifted here, not compared with the columns found.
    if (c.nom.empty()) return {c.numero - 1, ""};
    const std::string fichier = "Le fichier « " + r.chemin + " »";
    if (!r.entete)
        throw erreur_donnees(fichier + " n'a pas de ligne d'en-tête : sa colonne « " + c.nom +
                             " » ne peut être trouvée par son nom. Donnez son numéro (à partir de 1), ou --entete "
                             "pour lire sa première ligne comme les noms des colonnes.");
    // The header text must match exactly, case included; if two columns share a name, the first is
    // taken.
    const auto meme = std::find_if(colonnes.begin(), colonnes.end(),
                                   [&c](const colonne_tableau& k) { return k.nom == c.nom; });
    if (meme == colonnes.end())
        throw erreur_donnees(fichier + " n'a pas de colonne « " + c.nom + " »" +
                             (colonnes.empty() ? "." : " : ses colonnes sont " + liste_colonnes(colonnes) + "."));
    return *meme;
}
}  // namespace

reglages_tableau reglages_demandes(std::span<const std::uint8_t> octets, const std::string& chemin,
                                   const options_tableau& o) {
    reglages_tableau r = detecter_tableau(octets, chemin, {o.separateur, o.decimale, o.entete});
    apercu_tableau a;
    try {
        a = lire_apercu(octets, r);
    } catch (const erreur_fichier& e) {
        // The preview failed, so there is no column list to search, and y_voulue supplies the
        // column to name from the option or from detection alone.
        throw erreur_fichier(message_sans_colonne(e.what(), y_voulue(o, r)));
    }
    const std::vector<colonne_tableau> colonnes = colonnes_apercu(a, r.entete);
    if (o.x && o.x->ligne) {
        r.x_ligne = true;
        // Clears what detection may have set: a row number is not a date.
        r.x_date = false;
    } else if (o.x) {
        r.x_ligne = false;
        r.x = trouver(*o.x, colonnes, r);
        // Detection judged dates for its own choice of x, so the test is done again on the
        // requested column. It needs the index that trouver has just set.
        r.x_date = colonne_de_dates(a, r.entete, static_cast<std::size_t>(r.x.indice), r.decimale);
    }
    if (o.y) r.y = trouver(*o.y, colonnes, r);
    // With x as the row number, r.x plays no part and is left alone.
    if (!r.x_ligne) caler_colonne(r.x, colonnes, r.entete);
    caler_colonne(r.y, colonnes, r.entete);
    if (r.filtre) caler_colonne(r.colonne_filtre, colonnes, r.entete);
    return r;
}

std::vector<std::string> notes_de_lecture(const reglages_tableau& r, const lecture_tableau& l) {
    std::string reglages = "tableau « " + r.chemin + " » : séparateur " + nom_separateur(r.separateur) +
                           ", décimale " + nom_decimale(r.decimale) + ", " +
                           (r.entete ? "ligne d'en-tête" : "sans ligne d'en-tête") + " ; y : « " + texte_colonne(r.y) +
                           " »";
    if (r.filtre) reglages += " ; seulement les lignes « " + r.valeur_filtre + " »";
    return {reglages, texte_unite(r, l), resume_lecture(l)};
}

std::string message_sans_echantillon(const std::string& nom, const reglages_tableau& r, const lecture_tableau& l) {
    return nom + " ne donne aucun échantillon par sa " + nom_de_colonne(r.y) + " : " + resume_lecture(l);
}
