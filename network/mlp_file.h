#pragma once
// The network file (*.mlp): packed little-endian fields, magic "%qelmMLP",
// the layer counts, one descriptor per computing layer, then neuron records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/multilayer_network.h"

class TANN;

// What the user is told about a file that is not a network file.
inline constexpr const char* message_mauvais_fichier = "Pas le bon type de fichier";
// What the user is told about a network file that ended inside its records.
inline constexpr const char* message_fichier_incomplet =
    "Le fichier était incomplet : les valeurs qui y manquaient ont été tirées au hasard.";

// The file's bytes for this network.
std::vector<std::uint8_t> encoder_reseau(const TANN& reseau);
// A network rebuilt from a file's bytes; null when the bytes are not a
// network file (wrong magic, bad header, header or descriptors cut short, a
// value that is not finite). A header describing a network beyond the memory
// budget raises erreur_indice naming both sizes, before anything is
// allocated (verifier_budget, which counts beside the network the bytes
// given and a_cote, what the caller holds meanwhile); bytes that hold less than half of the neuron
// records their header describes raise erreur_fichier naming the length they
// have and the length described, before anything is allocated too. Bytes
// after the last record are ignored. Records cut short (past half of them)
// leave the values drawn at construction; *incomplet (when given) tells
// whether that happened: true exactly when a network is returned from bytes
// that end inside its neuron records, false otherwise.
std::unique_ptr<TANN> decoder_reseau(const std::vector<std::uint8_t>& octets,
                                     bool* incomplet = nullptr, double a_cote = 0);

// Reads the file at chemin: its header first, then no more than the length
// that header describes, so that the file's size never matters. Null for a
// missing or unreadable file or one decoder_reseau refuses; the budget error
// (the bytes it will hold of the file counted beside the network),
// the error of a file too short (naming it, from its size before its records
// are read) and *incomplet as for decoder_reseau.
std::unique_ptr<TANN> lire_reseau(const std::string& chemin, bool* incomplet = nullptr, double a_cote = 0);
// Writes the network to chemin, replacing an existing file only once the new
// one is complete; raises erreur_fichier when it cannot be written.
void ecrire_reseau(const TANN& reseau, const std::string& chemin);
// The name saved under: nom, with ".mlp" appended unless it ends in ".mlp"
// in any case.
std::string nom_fichier_reseau(const std::string& nom);
