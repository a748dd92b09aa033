#pragma once
// The start-up check of an installation, for the test suite: with the
// environment variable WORKBENCH_ESSAI_DEMARRAGE set (to anything), the
// program starts as always, and once its event loop has turned it closes its
// main window and ends with a status that tells what the start found. Without
// the variable nothing here runs and the program ends with 0, as always.
class TfmMain;

// Bits of the status; 0 when everything was found and nothing was reported.
namespace essai_demarrage {
constexpr int sans_aide = 1;          // no aide.html in the data folder
constexpr int catalogue_vide = 2;     // the catalogue loaded no entry
constexpr int serie_absente = 4;      // a values file of the catalogue is missing
constexpr int message_montre = 8;     // a message or an error was shown
constexpr int pas_demarre = 16;       // the event loop never turned
}  // namespace essai_demarrage

bool essai_demarrage_demande();
// Messages and errors go to the standard error instead of boxes that would
// wait for a user, and set message_montre. After installer_seams_qt().
void preparer_essai_demarrage();
// What the start found, as the status above.
int bilan_demarrage(const TfmMain& fenetre);
// Once the event loop turns: statut = bilan_demarrage, then the main window
// closes (writing the catalogue back) and the loop ends.
void programmer_essai_demarrage(TfmMain& fenetre, int& statut);
