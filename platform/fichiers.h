#pragma once
// Raw files: a whole file read into bytes, bytes written whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using octets = std::vector<std::uint8_t>;

bool fichier_existe(const std::string& chemin);

// The whole content of a regular file, or nothing when it cannot be opened or
// read, or holds more than taille_max bytes.
std::optional<octets> lire_fichier(const std::string& chemin,
                                   std::size_t taille_max = std::size_t{1} << 28);

// Writes the bytes to a new file in chemin's folder and then puts it in
// chemin's place, so an existing file is either kept whole or replaced whole.
// Raises erreur_fichier, naming the file, when that cannot be done.
void ecrire_fichier(const std::string& chemin, const octets& donnees);
