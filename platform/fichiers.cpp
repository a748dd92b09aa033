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
    // Without O_NONBLOCK, opening a named pipe would wait for a writer; a
    // regular file reads the same either way.
    fd_ = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

namespace {
// The file a name designates, its symbolic links followed (a link's relative
// target is read from the link's folder): the file a save must replace, so
// that the links stay links. A name that is no link, or a dangling link's
// last target, is returned as it stands. A loop of links gives ELOOP.
std::string fichier_designe(const std::string& chemin, int& erreur) {
    std::string p = chemin;
    for (int sauts = 0; sauts < 40; ++sauts) {
        struct stat s {};
        if (::lstat(p.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return p;
        std::string cible(static_cast<std::size_t>(s.st_size > 0 ? s.st_size : 255) + 1, '\0');
        ssize_t n;
        while ((n = ::readlink(p.c_str(), cible.data(), cible.size())) >= 0 &&
               static_cast<std::size_t>(n) == cible.size())
            cible.resize(cible.size() * 2);
        if (n < 0) return p;
        cible.resize(static_cast<std::size_t>(n));
        const std::size_t barre = p.rfind('/');
        p = cible.front() == '/' || barre == std::string::npos ? cible : p.substr(0, barre + 1) + cible;
    }
    erreur = ELOOP;
    return p;
}

// Makes the new file take the place of the one it replaces as that one
// stood: its permission bits and, where the system allows, its owner and
// group. A new file gets the usual rights, as any file the program creates.
int donner_droits(int fd, const std::string& remplace) {
    struct stat ancien {};
    if (::stat(remplace.c_str(), &ancien) != 0 || !S_ISREG(ancien.st_mode))
        return ::fchmod(fd, droits_ordinaires());
    struct stat nouveau {};
    if (::fstat(fd, &nouveau) == 0 &&
        (nouveau.st_uid != ancien.st_uid || nouveau.st_gid != ancien.st_gid))
        static_cast<void>(::fchown(fd, ancien.st_uid, ancien.st_gid));  // allowed or not, the bits stay
    return ::fchmod(fd, ancien.st_mode & 07777);
}

// Once renamed, the new name is made durable with its folder.
void synchroniser_dossier(const std::string& fichier) {
    const std::size_t barre = fichier.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : fichier.substr(0, barre);
    const int fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}
}  // namespace

void ecrire_fichier(const std::string& chemin, const octets& donnees) {
    int erreur = 0;
    const std::string cible = fichier_designe(chemin, erreur);
    if (erreur != 0) echec(chemin, erreur);
    std::string modele = cible + ".XXXXXX";
    descripteur f(::mkostemp(modele.data(), O_CLOEXEC));
    if (f.fd < 0) echec(chemin, errno);
    const std::string& temporaire = modele;
    errno = 0;
    if (donner_droits(f.fd, cible) != 0 || !tout_ecrire(f.fd, donnees) || ::fsync(f.fd) != 0)
        erreur = errno != 0 ? errno : EIO;
    if (f.fermer() != 0 && erreur == 0) erreur = errno;
    if (erreur == 0 && ::rename(temporaire.c_str(), cible.c_str()) != 0) erreur = errno;
    if (erreur != 0) {
        ::unlink(temporaire.c_str());
        echec(chemin, erreur);
    }
    synchroniser_dossier(cible);
}
