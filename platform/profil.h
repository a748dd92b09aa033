#pragma once
// Profile files in the Windows INI format: "[section]" lines, each followed
// by its "key=value" lines. Sections and keys are found whatever the case of
// their letters; values are read with a default. Writing a value changes
// only its own line: every other section, key, comment and blank line stays
// where it was. The text is UTF-8, with or without its byte-order mark, or
// UTF-16 after its mark, and is written back so; a file without a mark that
// is not valid UTF-8 was written by an older program and is read as
// Windows-1252 (and written back in UTF-8).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"

// A file whose mark announces an encoding its bytes do not follow.
struct erreur_decodage : erreur_fichier {
    using erreur_fichier::erreur_fichier;
};

class fichier_profil {
public:
    // The longest value read, in characters; a longer one is cut there.
    static constexpr std::size_t longueur_max = 2047;
    // The characters a value takes once written (its line breaks become
    // spaces, bytes that are not UTF-8 are taken as Windows-1252): it reads
    // back whole when that is at most longueur_max.
    static std::size_t longueur_ecrite(std::string_view valeur);
    // The largest profile file read, in bytes.
    static constexpr std::size_t taille_max = std::size_t{1} << 24;

    fichier_profil() = default;  // an empty file: every key reads as its default

    // The file at chemin; a missing file is an empty one. A file that exists
    // but cannot be read (or is larger than taille_max) raises erreur_fichier
    // naming it; one that cannot be decoded, erreur_decodage naming it.
    static fichier_profil lire(const std::string& chemin);
    // The content of a file, as its bytes; raises erreur_decodage when they
    // do not follow the encoding their mark announces.
    static fichier_profil depuis_octets(const octets& contenu);

    // The value of the key in the section (spaces around it dropped), or
    // defaut when either is absent. The first section and the first key of
    // that name count.
    std::string lire_texte(std::string_view section, std::string_view cle,
                           const std::string& defaut) const;
    // Sets the key's value: its line is rewritten in place; a new key goes
    // after the last key of its section, a new section at the end. Line
    // breaks in the value become spaces, which keeps the file's lines whole.
    void ecrire_texte(std::string_view section, std::string_view cle, std::string_view valeur);

    // The names of the sections, in the file's order.
    std::vector<std::string> sections() const;
    // The keys of the section (the first of that name) with their values,
    // in the file's order, each value whole (not cut at longueur_max).
    std::vector<std::pair<std::string, std::string>> cles(std::string_view section) const;

    // The text of the file in the encoding and with the line ending it was
    // read with.
    octets en_octets() const;
    // Writes the whole file at once through ecrire_fichier (a temporary file
    // renamed over the old one); a failure raises erreur_fichier naming it.
    void enregistrer(const std::string& chemin) const;

private:
    // Index of the section's header line, or npos.
    std::size_t section(std::string_view nom) const;
    // Index of the key's line within the section whose header is at `entete`, or npos.
    std::size_t cle(std::size_t entete, std::string_view nom) const;

    std::vector<std::string> lignes_;  // without their line endings
    std::string fin_ligne_ = "\n";
    codage_texte codage_ = codage_texte::utf8;  // as read, mark included
};
