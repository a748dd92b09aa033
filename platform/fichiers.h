#pragma once
// Raw files: a file read into bytes, whole or as far as asked; bytes
// written whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using octets = std::vector<std::uint8_t>;

bool fichier_existe(const std::string& chemin);

// The largest data file read whole (values files, tables): 256 Mio.
inline constexpr std::size_t taille_lecture_max = std::size_t{1} << 28;

// The whole content of a regular file, or nothing when it cannot be opened or
// read, or holds more than taille_max bytes.
std::optional<octets> lire_fichier(const std::string& chemin, std::size_t taille_max = taille_lecture_max);

// A regular file read from its start, as far as its reader asks: what lies
// beyond is never read. Closed when it goes.
class lecture_fichier {
public:
    explicit lecture_fichier(const std::string& chemin);
    ~lecture_fichier();
    lecture_fichier(const lecture_fichier&) = delete;
    lecture_fichier& operator=(const lecture_fichier&) = delete;

    // Whether the file is open: it exists, can be read and is a regular file.
    bool ouverte() const { return fd_ >= 0; }
    // Its size when it was opened.
    std::uint64_t taille() const { return taille_; }
    // Reads the next bytes onto the end of contenu until it holds taille
    // bytes or the file ends; false when the file cannot be read.
    bool lire_jusqua(octets& contenu, std::size_t taille);

private:
    int fd_ = -1;
    std::uint64_t taille_ = 0;  // the file's size when opened, to reserve no more
};

// Whether the name ends in a file's name: not "", nor a folder's ("dossier/",
// "/", ".", "..").
bool nomme_un_fichier(const std::string& chemin);
// The reason given for a name that names no file.
inline constexpr const char* raison_sans_nom = "aucun nom de fichier n'est donné";

// Writes the bytes to a new file in chemin's folder and then puts it in
// chemin's place, so an existing file is either kept whole or replaced whole.
// A symbolic link is followed: the file it leads to is replaced and the link
// stays (a dangling link's target is created). The new file keeps the
// permission bits of the file it replaces; a new one gets 0666 less the
// umask. A file there that may not be written is refused as a file that
// cannot be created is ("accès refusé"), and one marked read-only for
// everyone is refused to the superuser too. The temporary file is
// "<name>.enregistrement-XXXXXX"; those a save killed half-way left beside
// the file are removed by its next save. Raises erreur_ecriture, naming
// chemin, when the file cannot be written.
void ecrire_fichier(const std::string& chemin, const octets& donnees);
