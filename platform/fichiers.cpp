#include "platform/fichiers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool tout_lire(int fd, octets& contenu, std::size_t taille_max) {
    std::uint8_t bloc[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (contenu.size() + static_cast<std::size_t>(n) > taille_max) return false;
        contenu.insert(contenu.end(), bloc, bloc + n);
    }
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

std::optional<octets> lire_fichier(const std::string& chemin, std::size_t taille_max) {
    descripteur f(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    struct stat s {};
    if (::fstat(f.fd, &s) != 0 || !S_ISREG(s.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(s.st_size) > taille_max) return std::nullopt;
    octets contenu;
    contenu.reserve(static_cast<std::size_t>(s.st_size));
    if (!tout_lire(f.fd, contenu, taille_max)) return std::nullopt;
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
