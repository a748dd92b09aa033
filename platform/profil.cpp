#include "platform/profil.h"

#include <algorithm>

#include "platform/decodage.h"
#include "platform/erreurs.h"
#include "platform/utf8.h"

namespace {

constexpr std::size_t absent = std::string::npos;

// ------------------------------------------------------------ text encoding

// The first `n` characters of a valid UTF-8 text.
std::string_view tronquer(std::string_view t, std::size_t n) {
    std::size_t i = 0;
    char32_t cp;
    for (std::size_t compte = 0; i < t.size() && compte < n; ++compte)
        i += std::max<std::size_t>(1, decoder_utf8(t, i, cp));
    return t.substr(0, i);
}

// ------------------------------------------------------------ lines

// Spaces around names and values; a carriage return there too, so that a
// value never ends with one whatever line ending it was read or written with.
bool blanc(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view rogner(std::string_view t) {
    while (!t.empty() && blanc(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanc(t.back())) t.remove_suffix(1);
    return t;
}

char minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool meme_nom(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (minuscule(a[i]) != minuscule(b[i])) return false;
    return true;
}

// "[nom]": the name between the brackets (up to the end of the line when the
// closing one is missing).
bool entete(std::string_view ligne, std::string_view& nom) {
    ligne = rogner(ligne);
    if (ligne.empty() || ligne.front() != '[') return false;
    ligne.remove_prefix(1);
    nom = rogner(ligne.substr(0, ligne.find(']')));
    return true;
}

// "cle=valeur" outside a comment line (";").
bool paire(std::string_view ligne, std::string_view& cle, std::string_view& valeur) {
    ligne = rogner(ligne);
    if (ligne.empty() || ligne.front() == ';' || ligne.front() == '[') return false;
    const std::size_t egal = ligne.find('=');
    if (egal == absent) return false;
    cle = rogner(ligne.substr(0, egal));
    valeur = rogner(ligne.substr(egal + 1));
    return true;
}

// A value as one line of valid UTF-8 (bytes that are not are taken as
// Windows-1252), so that the file reads back as UTF-8: each line break, CR LF
// or LF, becomes a space.
std::string sur_une_ligne(std::string_view t) {
    const std::string u = utf8_valide(t) ? std::string(t) : depuis_windows_1252(t);
    std::string s;
    s.reserve(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (u[i] == '\r' && i + 1 < u.size() && u[i + 1] == '\n') continue;
        s += u[i] == '\n' ? ' ' : u[i];
    }
    return s;
}

}  // namespace

fichier_profil fichier_profil::lire(const std::string& chemin) {
    if (!fichier_existe(chemin)) return fichier_profil{};
    const std::optional<octets> contenu = lire_fichier(chemin, taille_max);
    if (!contenu) throw erreur_fichier("Impossible de lire le fichier « " + chemin + " ».");
    try {
        return depuis_octets(*contenu);
    } catch (const erreur_decodage& e) {
        throw erreur_decodage("Le fichier « " + chemin + " » ne peut pas être décodé : " + e.what());
    }
}

fichier_profil fichier_profil::depuis_octets(const octets& contenu) {
    fichier_profil p;
    const texte_decode d =
        decoder_texte_strict(std::string_view(reinterpret_cast<const char*>(contenu.data()), contenu.size()));
    if (!d.decode())
        throw erreur_decodage(std::string("il commence par la marque du codage ") + nom_codage(d.codage) +
                              " mais ne suit pas ce codage à partir de l'octet n° " +
                              std::to_string(d.illisible + 1) + ".");
    p.codage_ = d.codage;
    const std::string& texte = d.texte;
    const std::size_t premiere = texte.find('\n');
    if (premiere != absent && premiere > 0 && texte[premiere - 1] == '\r') p.fin_ligne_ = "\r\n";
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == absent) fin = texte.size();
        std::string_view ligne(texte.data() + debut, fin - debut);
        // Every carriage return that ends the line goes with its end: a line
        // kept never ends with one, so it reads back the same in either ending.
        while (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        p.lignes_.emplace_back(ligne);
        debut = fin + 1;
    }
    return p;
}

std::size_t fichier_profil::section(std::string_view nom) const {
    std::string_view n;
    for (std::size_t i = 0; i < lignes_.size(); ++i)
        if (entete(lignes_[i], n) && meme_nom(n, nom)) return i;
    return absent;
}

std::size_t fichier_profil::cle(std::size_t debut, std::string_view nom) const {
    std::string_view n, c, v;
    for (std::size_t i = debut + 1; i < lignes_.size() && !entete(lignes_[i], n); ++i)
        if (paire(lignes_[i], c, v) && meme_nom(c, nom)) return i;
    return absent;
}

std::string fichier_profil::lire_texte(std::string_view section_, std::string_view cle_,
                               const std::string& defaut) const {
    const std::size_t s = section(section_);
    if (s == absent) return defaut;
    const std::size_t k = cle(s, cle_);
    if (k == absent) return defaut;
    std::string_view c, v;
    paire(lignes_[k], c, v);
    return std::string(tronquer(v, longueur_max));
}

void fichier_profil::ecrire_texte(std::string_view section_, std::string_view cle_, std::string_view valeur) {
    const std::string nouvelle = sur_une_ligne(cle_) + "=" + sur_une_ligne(valeur);
    const std::size_t s = section(section_);
    if (s == absent) {
        std::string titre = sur_une_ligne(section_);
        titre.insert(titre.begin(), '[');
        titre.push_back(']');
        lignes_.push_back(std::move(titre));
        lignes_.push_back(nouvelle);
        return;
    }
    if (const std::size_t k = cle(s, cle_); k != absent) {
        std::string_view c, v;
        paire(lignes_[k], c, v);
        lignes_[k] = std::string(c) + "=" + sur_une_ligne(valeur);
        return;
    }
    // After the section's last key, so that blank lines and comments that
    // close it stay below.
    std::size_t apres = s + 1;
    std::string_view n, c, v;
    for (std::size_t i = s + 1; i < lignes_.size() && !entete(lignes_[i], n); ++i)
        if (paire(lignes_[i], c, v)) apres = i + 1;
    lignes_.insert(lignes_.begin() + static_cast<std::ptrdiff_t>(apres), nouvelle);
}

std::size_t fichier_profil::longueur_ecrite(std::string_view valeur) {
    const std::string ligne = sur_une_ligne(valeur);
    std::size_t compte = 0;
    char32_t cp;
    for (std::size_t i = 0; i < ligne.size(); ++compte) i += std::max<std::size_t>(1, decoder_utf8(ligne, i, cp));
    return compte;
}

std::vector<std::string> fichier_profil::sections() const {
    std::vector<std::string> noms;
    std::string_view n;
    for (const std::string& l : lignes_)
        if (entete(l, n)) noms.emplace_back(n);
    return noms;
}

std::vector<std::pair<std::string, std::string>> fichier_profil::cles(std::string_view section_) const {
    std::vector<std::pair<std::string, std::string>> paires;
    const std::size_t s = section(section_);
    if (s == absent) return paires;
    std::string_view n, c, v;
    for (std::size_t i = s + 1; i < lignes_.size() && !entete(lignes_[i], n); ++i)
        if (paire(lignes_[i], c, v)) paires.emplace_back(c, v);
    return paires;
}

octets fichier_profil::en_octets() const {
    std::string texte;
    for (const std::string& l : lignes_) texte += l + fin_ligne_;
    const std::string code = encoder_texte(texte, codage_);
    return octets(code.begin(), code.end());
}

void fichier_profil::enregistrer(const std::string& chemin) const { ecrire_fichier(chemin, en_octets()); }
