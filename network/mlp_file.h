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

// A file may describe no network beyond the engine's limits (a short file
// with a huge header is refused before anything is allocated), and no
// network within them has a file longer than this.
inline constexpr std::size_t taille_max_fichier =
    33 + 13 * 4 + static_cast<std::size_t>(24 * neurones_max_reseau + 16 * poids_max_reseau);

// The file's bytes for this network.
std::vector<std::uint8_t> encoder_reseau(const TANN& reseau);
// A network rebuilt from a file's bytes; null when the bytes are not a
// network file (wrong magic, bad header, header or descriptors cut short,
// a network too large for the file to describe). Records cut short leave
// the values drawn at construction; *incomplet (when given) tells whether
// that happened: true exactly when a network is returned from bytes that
// end inside its neuron records, false otherwise.
std::unique_ptr<TANN> decoder_reseau(const std::vector<std::uint8_t>& octets,
                                     bool* incomplet = nullptr);

// Reads the file at chemin; null for a missing, unreadable or refused file.
// *incomplet as for decoder_reseau.
std::unique_ptr<TANN> lire_reseau(const std::string& chemin, bool* incomplet = nullptr);
// Writes the network to chemin, replacing an existing file only once the new
// one is complete; raises erreur_fichier when it cannot be written.
void ecrire_reseau(const TANN& reseau, const std::string& chemin);
// The name saved under: nom, with ".mlp" appended unless it ends in ".mlp"
// in any case.
std::string nom_fichier_reseau(const std::string& nom);
