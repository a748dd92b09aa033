#include "platform/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/erreurs.h"

bool fichier_existe(const std::string& chemin) {
    struct stat s {};
    return ::stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

namespace {
// Closes the descriptor on every path.
struct descripteur {
    int fd;
    explicit descripteur(int f) : fd(f) {}
    descripteur(const descripteur&) = delete;
    descripteur& operator=(const descripteur&) = delete;
    ~descripteur() { fermer(); }
    int fermer() {
        const int r = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return r;
    }
};

// Reads onto the end of contenu until it holds taille bytes or the file ends.
bool lire_au_plus(int fd, octets& contenu, std::size_t taille) {
    std::uint8_t bloc[65536];
    while (contenu.size() < taille) {
        const std::size_t voulu = std::min(sizeof bloc, taille - contenu.size());
        const ssize_t n = ::read(fd, bloc, voulu);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        contenu.insert(contenu.end(), bloc, bloc + n);
    }
    return true;
}

bool tout_ecrire(int fd, const octets& donnees) {
    std::size_t fait = 0;
    while (fait < donnees.size()) {
        const ssize_t n = ::write(fd, donnees.data() + fait, donnees.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

std::string raison(int erreur) {
    switch (erreur) {
    case ENOENT: return "le dossier n'existe pas";
    case ENOTDIR: return "le chemin ne mène pas à un dossier";
    case EACCES:
    case EPERM: return "accès refusé";
    case EROFS: return "support en lecture seule";
    case ENOSPC:
    case EDQUOT: return "plus de place sur le disque";
    case EISDIR: return "un dossier porte ce nom";
    case ENAMETOOLONG: return "nom trop long";
    default: return std::strerror(erreur);
    }
}

[[noreturn]] void echec(const std::string& chemin, int erreur) {
    throw erreur_fichier("Impossible d'écrire le fichier « " + chemin + " » : " + raison(erreur) +
                         ".");
}

// A file created by the program gets the usual rights, not the private ones
// of a temporary file.
mode_t droits_ordinaires() {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}
}  // namespace

lecture_fichier::lecture_fichier(const std::string& chemin) {
    fd_ = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat s {};
    if (fd_ >= 0 && (::fstat(fd_, &s) != 0 || !S_ISREG(s.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0) taille_ = static_cast<std::uint64_t>(s.st_size);
}

lecture_fichier::~lecture_fichier() {
    if (fd_ >= 0) ::close(fd_);
}

bool lecture_fichier::lire_jusqua(octets& contenu, std::size_t taille) {
    if (fd_ < 0) return false;
    if (taille > contenu.size())
        contenu.reserve(contenu.size() + static_cast<std::size_t>(std::min<std::uint64_t>(
                                             taille - contenu.size(), taille_)));
    return lire_au_plus(fd_, contenu, taille);
}

std::optional<octets> lire_fichier(const std::string& chemin, std::size_t taille_max) {
    lecture_fichier f(chemin);
    if (!f.ouverte() || f.taille() > taille_max) return std::nullopt;
    // One byte more than allowed tells a file over the bound, even one that
    // grew since it was opened.
    const std::size_t voulu = taille_max == SIZE_MAX ? taille_max : taille_max + 1;
    octets contenu;
    if (!f.lire_jusqua(contenu, voulu) || contenu.size() > taille_max) return std::nullopt;
    return contenu;
}

void ecrire_fichier(const std::string& chemin, const octets& donnees) {
    std::string modele = chemin + ".XXXXXX";
    descripteur f(::mkostemp(modele.data(), O_CLOEXEC));
    if (f.fd < 0) echec(chemin, errno);
    const std::string& temporaire = modele;
    int erreur = 0;
    errno = 0;
    if (::fchmod(f.fd, droits_ordinaires()) != 0 || !tout_ecrire(f.fd, donnees) ||
        ::fsync(f.fd) != 0)
        erreur = errno != 0 ? errno : EIO;
    if (f.fermer() != 0 && erreur == 0) erreur = errno;
    if (erreur == 0 && ::rename(temporaire.c_str(), chemin.c_str()) != 0) erreur = errno;
    if (erreur != 0) {
        ::unlink(temporaire.c_str());
        echec(chemin, erreur);
    }
}
