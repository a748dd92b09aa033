#include "platform/fichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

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
    case ELOOP: return "les liens symboliques forment une boucle";
    case EIO: return "erreur d'entrée-sortie du support";
    case EFBIG: return "fichier trop grand pour le support";
    default: return std::strerror(erreur);
    }
}

[[noreturn]] void echec(const std::string& chemin, int erreur) { throw erreur_ecriture(chemin, raison(erreur)); }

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

// A file there that its user may not write is refused as creating it would
// be, although the temporary file renamed over it would replace it all the
// same. The superuser, whom the system lets write anything, is still held to
// a file marked read-only for everyone. The errno of the refusal, or 0.
int ecriture_refusee(const std::string& cible) {
    struct stat s {};
    if (::stat(cible.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return 0;
    if (::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : 0;
}

// The temporary file of a save is "<name>.enregistrement-XXXXXX" beside the
// file it replaces, X being the letters and digits mkostemp draws; the save
// holds a lock on it until it has taken the file's place.
constexpr std::string_view marque_temporaire = ".enregistrement-";
constexpr std::size_t tirage_temporaire = 6;

std::string dossier_de(const std::string& fichier) {
    const std::size_t barre = fichier.rfind('/');
    return barre == std::string::npos ? "." : barre == 0 ? "/" : fichier.substr(0, barre);
}

std::string nom_de(const std::string& fichier) {
    const std::size_t barre = fichier.rfind('/');
    return barre == std::string::npos ? fichier : fichier.substr(barre + 1);
}

bool est_temporaire_de(std::string_view nom, const std::string& prefixe) {
    if (nom.size() != prefixe.size() + tirage_temporaire || !nom.starts_with(prefixe)) return false;
    for (const char c : nom.substr(prefixe.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The temporary files of cible left by saves that never ended (the program
// was killed or the machine stopped half-way): named as a save names its
// own, regular files of this user, locked by no save under way. Nothing else
// in the folder is touched; what cannot be checked stays.
void retirer_temporaires_abandonnes(const std::string& cible) {
    DIR* dossier = ::opendir(dossier_de(cible).c_str());
    if (!dossier) return;
    const int d = ::dirfd(dossier);
    const std::string prefixe = nom_de(cible) + std::string(marque_temporaire);
    while (const dirent* entree = ::readdir(dossier)) {
        if (!est_temporaire_de(entree->d_name, prefixe)) continue;
        descripteur f(::openat(d, entree->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat ouvert {}, nomme {};
        if (f.fd < 0 || ::fstat(f.fd, &ouvert) != 0 || !S_ISREG(ouvert.st_mode) || ouvert.st_uid != ::geteuid())
            continue;
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue;  // a save under way, or no locks here
        // Still the file opened under that name.
        if (::fstatat(d, entree->d_name, &nomme, AT_SYMLINK_NOFOLLOW) == 0 && nomme.st_dev == ouvert.st_dev &&
            nomme.st_ino == ouvert.st_ino)
            ::unlinkat(d, entree->d_name, 0);
    }
    ::closedir(dossier);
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
    const int fd = ::open(dossier_de(fichier).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}
}  // namespace

bool nomme_un_fichier(const std::string& chemin) {
    const std::string nom = nom_de(chemin);
    return !nom.empty() && nom != "." && nom != "..";
}

void ecrire_fichier(const std::string& chemin, const octets& donnees) {
    if (!nomme_un_fichier(chemin)) throw erreur_ecriture(chemin, raison_sans_nom);
    int erreur = 0;
    const std::string cible = fichier_designe(chemin, erreur);
    if (erreur == 0) erreur = ecriture_refusee(cible);
    if (erreur != 0) echec(chemin, erreur);
    retirer_temporaires_abandonnes(cible);
    std::string modele = cible + std::string(marque_temporaire) + std::string(tirage_temporaire, 'X');
    descripteur f(::mkostemp(modele.data(), O_CLOEXEC));
    if (f.fd < 0) echec(chemin, errno);
    // Locked until the file is in place, through a second descriptor that
    // outlives the first one's close, so that another save of the same name
    // leaves it alone; where the system has no locks the save goes on.
    const descripteur verrou(::dup(f.fd));
    if (verrou.fd >= 0) static_cast<void>(::flock(verrou.fd, LOCK_EX));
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
