#pragma once
// The data the main chart shows, as files other programs read: one CSV of
// the samples, the network's curve and the forecasts with their step, and
// the samples as a values file the program reads back. Window-free: the
// caller hands the points over and writes the bytes with ecrire_fichier.
#include <string>
#include <string_view>
#include <vector>

#include "platform/fichiers.h"
#include "core/serie.h"

class nuage_prevision;
class suivi_travail;

struct point_xy {
    double x = 0, y = 0;
};

// One field of a CSV line (RFC 4180): as it stands, or between double quotes
// with its quotes doubled when it holds a comma, a quote, a CR or a LF.
void ajouter_champ_csv(octets& csv, std::string_view champ);
// The fields as one line, comma-separated and ended by CR LF.
void ajouter_ligne_csv(octets& csv, const std::vector<std::string>& champs);

// The CSV of the data: the header "serie,x,y,h", then one line per point,
// each real as the shortest text that reads back as the same double, with
// '.' whatever the locale:
//   echantillon,x,y,   every sample, in ascending x; a value that single
//                      precision holds exactly (those of a values file) as
//                      the shortest text of that single-precision number
//   courbe,x,y,        every point of the network's curve, in ascending x
//   prevision,x,y,h    every forecast, in ascending x, h (1 … H) being the
//                      step ahead of its starting point it was made at
// `previsions` may be null (no forecast shown). With a suivi, a stage of one
// unit a line, which may stop between lines (travail_arrete): nothing is
// written anywhere before the bytes are whole.
octets csv_donnees(const serie& echantillons, const std::vector<point_xy>& courbe,
                   const nuage_prevision* previsions, suivi_travail* suivi = nullptr);

// The samples as a values file: for each, x then y as little-endian IEEE-754
// single-precision numbers, 8 bytes a sample, no header. A value beyond the
// single-precision range raises erreur_arithmetique naming the sample.
// With a suivi, a stage of one unit a sample, which may stop between them.
octets fichier_valeurs(const serie& echantillons, suivi_travail* suivi = nullptr);

// The name chosen with the extension added when it has none (".csv" for
// "donnees"; a dot in a folder's name does not count).
std::string avec_extension(const std::string& chemin, const std::string& extension);

// The filters of the save dialog.
inline constexpr const char* filtre_csv = "Données CSV (*.csv)|*.csv";
inline constexpr const char* filtre_valeurs = "Fichiers prévision (*.prv)|*.prv|Fichiers texte (*.txt)|*.txt";

class historique_erreurs;

// The error history as CSV, as csv_donnees writes its lines: the header
// "passe,erreur_moy,erreur_max", then one line per recorded pass. When some
// pass was made on a division, three more columns "apprentissage,validation,
// test" give its subsets' errors (empty for a pass without them, or a subset
// without an example).
octets csv_historique(const historique_erreurs& h);
