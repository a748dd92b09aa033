#include "network/mlp_file.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/fichiers.h"

namespace {
constexpr char magie[8] = {'%', 'q', 'e', 'l', 'm', 'M', 'L', 'P'};
constexpr std::size_t taille_entete = 33;      // magic, nb_couches, five counts, flag
constexpr std::size_t taille_descripteur = 13;  // kind, parameter, threshold flag

// Little-endian fields, written and read byte by byte.
struct ecrivain {
    std::vector<std::uint8_t> octets;
    void entier(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) octets.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void reel(double v) {
        const auto u = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) octets.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void drapeau(bool v) { octets.push_back(v ? 1 : 0); }
};

struct lecteur {
    const std::vector<std::uint8_t>& octets;
    std::size_t pos = 0;
    bool reste(std::size_t n) const { return octets.size() - pos >= n; }
    std::uint64_t brut(int n) {
        std::uint64_t u = 0;
        for (int i = 0; i < n; ++i) u |= std::uint64_t{octets[pos + i]} << (8 * i);
        pos += static_cast<std::size_t>(n);
        return u;
    }
    std::int32_t entier() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(brut(4))); }
    double reel() { return std::bit_cast<double>(brut(8)); }
    bool drapeau() { return brut(1) != 0; }
    // A real of the neuron records: stored only when all its bytes are there.
    // A non-finite value cannot come from the writer: the file is refused.
    enum class etat { lu, fin, mauvais };
    etat reel_dans(double& v) {
        if (!reste(8)) return etat::fin;
        const double x = reel();
        if (!std::isfinite(x)) return etat::mauvais;
        v = x;
        return etat::lu;
    }
};

struct entete {
    int nb_couches = 0;
    std::vector<int> tailles;  // layers 0 to nb_couches
    bool connection = false;
};

struct descripteur {
    int type;
    double param;
    bool seuil_actif;
};

// The header and the layer descriptors that open a network file.
struct debut_fichier {
    entete e;
    std::vector<descripteur> descripteurs;  // layers 1 to nb_couches
};

// Whether the header's counts describe a network: 1 to 4 layers above the
// input, each layer with at least one neuron.
bool entete_acceptable(const entete& e) {
    if (e.nb_couches < 1 || e.nb_couches > 4) return false;
    for (int L = 0; L <= e.nb_couches; ++L)
        if (e.tailles[static_cast<std::size_t>(L)] < 1) return false;
    return true;
}

// The header and descriptors at the start of the bytes, the reader left
// after them; empty when they are not a network file's (wrong magic, bad
// counts or parameter, cut short). Nothing is allocated for the network yet:
// verifier_debut decides whether it may be.
std::optional<debut_fichier> lire_debut(lecteur& in) {
    const std::vector<std::uint8_t>& b = in.octets;
    if (b.size() < sizeof magie || std::memcmp(b.data(), magie, sizeof magie) != 0) return std::nullopt;
    if (b.size() < taille_entete) return std::nullopt;
    in.pos = sizeof magie;
    debut_fichier d;
    d.e.nb_couches = in.entier();
    for (int L = 0; L < 5; ++L) d.e.tailles.push_back(in.entier());
    d.e.connection = in.drapeau();
    if (!entete_acceptable(d.e)) return std::nullopt;
    d.e.tailles.resize(static_cast<std::size_t>(d.e.nb_couches) + 1);
    if (!in.reste(taille_descripteur * static_cast<std::size_t>(d.e.nb_couches))) return std::nullopt;
    for (int L = 1; L <= d.e.nb_couches; ++L) {
        descripteur x{in.entier(), in.reel(), in.drapeau()};
        if (!std::isfinite(x.param)) return std::nullopt;
        d.descripteurs.push_back(x);
    }
    return d;
}

// The file's whole length as its start describes it, as a real so that no
// product wraps; longueur_decrite once the budget has been checked: within
// it the network takes more bytes than its file, so the length fits.
double longueur_decrite_reelle(const debut_fichier& d) {
    double n = taille_entete + taille_descripteur * static_cast<double>(d.e.nb_couches);
    for (int L = 1; L <= d.e.nb_couches; ++L) {
        const double precedents = d.e.tailles[static_cast<std::size_t>(L - 1)];
        double record = 8 * precedents + 16;
        if (d.descripteurs[static_cast<std::size_t>(L - 1)].seuil_actif) record += 8;
        if (d.e.connection && L == d.e.nb_couches) record += 8 * precedents;
        n += d.e.tailles[static_cast<std::size_t>(L)] * record;
    }
    return n;
}
std::size_t longueur_decrite(const debut_fichier& d) { return static_cast<std::size_t>(longueur_decrite_reelle(d)); }

// The bytes of the header and descriptors that open a file of these layers.
std::size_t longueur_debut(const debut_fichier& d) {
    return taille_entete + taille_descripteur * static_cast<std::size_t>(d.e.nb_couches);
}

// A file that holds less than half of the records its header describes is
// no network to complete with drawn values: it is refused, naming both sizes,
// before anything is allocated for the network. Closer to its end, the
// records it lacks are drawn as the reader always has.
void verifier_longueur(const debut_fichier& d, std::uint64_t longueur, const std::string& nom) {
    const std::uint64_t debut = longueur_debut(d), decrite = longueur_decrite(d);
    const std::uint64_t presents = std::min(longueur, decrite) - std::min<std::uint64_t>(debut, longueur);
    if (2 * presents >= decrite - debut) return;
    throw erreur_fichier("Le fichier " + (nom.empty() ? std::string() : "« " + nom + " » ") +
                         "est trop incomplet pour être chargé : il contient " +
                         texte_octets(static_cast<double>(longueur)) + ", son en-tête en décrit " +
                         texte_octets(static_cast<double>(decrite)) + ".");
}

// Before anything is allocated for the network of a file of `longueur`
// bytes: the memory budget, counting beside the network what the caller
// holds (a_cote, the network to be replaced ...) and the file's bytes in
// memory (as many as it has, at most the length described); then the
// length itself.
void verifier_debut(const debut_fichier& d, std::uint64_t longueur, double a_cote, const std::string& nom) {
    const double lus = std::min(static_cast<double>(longueur), longueur_decrite_reelle(d));
    verifier_budget(d.e.tailles, d.e.connection, a_cote + lus,
                    a_cote > 0 ? "le réseau actuel, ses valeurs tirées et le fichier lu" : "le fichier lu");
    verifier_longueur(d, longueur, nom);
}

void ecrire_neurone(ecrivain& out, const couche& c, const neurone& z, std::size_t precedents) {
    for (double w : z.poids) out.reel(w);
    if (c.seuil_actif) out.reel(z.seuil);
    // The connection block is as long as the weights block: the first
    // connection weights, then 0 where the neuron has no more of them.
    if (c.connection)
        for (std::size_t k = 0; k < precedents; ++k)
            out.reel(k < z.poids_connection.size() ? z.poids_connection[k] : 0.0);
    out.reel(c.eta);
    out.reel(c.alpha);
}

// Reads one neuron record into z and the layer's coefficients; false once
// the file ends. A refused value throws nothing but marks the file bad.
bool lire_neurone(lecteur& in, couche& c, neurone& z, std::size_t precedents, bool& mauvais) {
    auto lire = [&](double& v) {
        const auto e = in.reel_dans(v);
        if (e == lecteur::etat::mauvais) mauvais = true;
        return e == lecteur::etat::lu;
    };
    for (double& w : z.poids)
        if (!lire(w)) return false;
    if (c.seuil_actif && !lire(z.seuil)) return false;
    if (c.connection)
        for (std::size_t k = 0; k < precedents; ++k) {
            double v = 0;
            if (!lire(v)) return false;
            if (k < z.poids_connection.size()) z.poids_connection[k] = v;  // the rest is skipped
        }
    return lire(c.eta) && lire(c.alpha);
}
}  // namespace

std::vector<std::uint8_t> encoder_reseau(const TANN& r) {
    ecrivain out;
    debut_fichier debut{{r.nb_couches, {}, r.couches[r.nb_couches].connection}, {}};
    for (int L = 0; L <= r.nb_couches; ++L) debut.e.tailles.push_back(r.couches[L].nb_neurones);
    for (int L = 1; L <= r.nb_couches; ++L)
        debut.descripteurs.push_back({r.couches[L].type_transfert, r.couches[L].param_transfert,
                                      r.couches[L].seuil_actif});
    out.octets.reserve(longueur_decrite(debut));
    out.octets.insert(out.octets.end(), std::begin(magie), std::end(magie));
    out.entier(r.nb_couches);
    for (int L = 0; L < 5; ++L) out.entier(L <= r.nb_couches ? r.couches[L].nb_neurones : 0);
    out.drapeau(r.couches[r.nb_couches].connection);
    for (int L = 1; L <= r.nb_couches; ++L) {
        const couche& c = r.couches[L];
        out.entier(c.type_transfert);
        out.reel(c.param_transfert);
        out.drapeau(c.seuil_actif);
    }
    for (int L = 1; L <= r.nb_couches; ++L) {
        const auto precedents = static_cast<std::size_t>(r.couches[L - 1].nb_neurones);
        for (const neurone& z : r.couches[L].neurones) ecrire_neurone(out, r.couches[L], z, precedents);
    }
    return std::move(out.octets);
}

std::unique_ptr<TANN> decoder_reseau(const std::vector<std::uint8_t>& octets, bool* incomplet, double a_cote) {
    if (incomplet) *incomplet = false;
    lecteur in{octets};
    const auto debut = lire_debut(in);
    if (!debut) return nullptr;
    verifier_debut(*debut, octets.size(), a_cote, "");
    const entete& e = debut->e;
    auto r = std::make_unique<TANN>(e.nb_couches, e.tailles, e.connection);
    // Weights drawn small here stay wherever the file ends early.
    for (int L = 1; L <= e.nb_couches; ++L) {
        const descripteur& d = debut->descripteurs[static_cast<std::size_t>(L - 1)];
        r->definir_transfert(L - 1, d.type, d.param);
        r->initialiser_couche(L - 1, d.seuil_actif, 0.1, 0);
    }
    bool mauvais = false;
    for (int L = 1; L <= e.nb_couches; ++L) {
        couche& c = r->couches[L];
        const auto precedents = static_cast<std::size_t>(r->couches[L - 1].nb_neurones);
        for (neurone& z : c.neurones)
            if (!lire_neurone(in, c, z, precedents, mauvais)) {
                if (mauvais) return nullptr;
                if (incomplet) *incomplet = true;
                return r;
            }
    }
    return r;
}

// The header and descriptors first, then exactly the length they describe:
// whatever follows is never read, however long the file.
std::unique_ptr<TANN> lire_reseau(const std::string& chemin, bool* incomplet, double a_cote) {
    if (incomplet) *incomplet = false;
    lecture_fichier f(chemin);
    octets contenu;
    if (!f.lire_jusqua(contenu, taille_entete + taille_descripteur * 4)) return nullptr;
    lecteur in{contenu};
    const auto debut = lire_debut(in);
    if (!debut) return nullptr;
    verifier_debut(*debut, f.taille(), a_cote, chemin);
    if (!f.lire_jusqua(contenu, longueur_decrite(*debut))) return nullptr;
    return decoder_reseau(contenu, incomplet, a_cote);
}

void ecrire_reseau(const TANN& reseau, const std::string& chemin) {
    ecrire_fichier(chemin, encoder_reseau(reseau));
}

std::string nom_fichier_reseau(const std::string& nom) {
    std::string fin = nom.substr(nom.size() < 4 ? 0 : nom.size() - 4);
    std::transform(fin.begin(), fin.end(), fin.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return fin == ".mlp" ? nom : nom + ".mlp";
}
