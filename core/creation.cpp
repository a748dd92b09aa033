/*
 * Turns the panel's sizes and layer settings into an initialised network. lire_tailles and
 * plan_du_tableau gather the input into a plan; construire_reseau checks it, compares its memory
 * with the budget, and only then allocates and initialises layer by layer. The two a_cote
 * functions supply the other side of that budget, the memory already held while the new network is
 * made. The order of the layers is part of the result, because it decides which random draws each
 * one receives.
 */
#include "core/creation.h"

#include "core/demarrage.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"

std::vector<int> lire_tailles(int c, const lecteurs_tailles& lire) {
    // A count the panel does not allow keeps just the input and output rows, so
    // that refus_structure can name the fault.
    std::vector<int> tailles(c >= 1 && c <= 4 ? c + 1 : 2, 0);
    // The output row goes to the last index whatever the count: c = 2 gives three sizes, with
    // input in 0, cachée1 in 1 and output in 2.
    const int sortie = static_cast<int>(tailles.size()) - 1;
    // The order of these reads decides which field is named when several hold bad text, since the
    // first conversion error leaves the function.
    if (c == 4) tailles[3] = lire.cachee3();
    if (c == 3 || c == 4) tailles[2] = lire.cachee2();
    if (c >= 2 && c <= 4) tailles[1] = lire.cachee1();
    tailles[0] = lire.entree();
    tailles[sortie] = lire.sortie();
    return tailles;
}

namespace {
std::string nom_de_ligne(std::size_t couche, std::size_t sortie) {
    if (couche == 0) return "entrée";
    if (couche == sortie) return "sortie";
    return "cachée" + std::to_string(couche);
}
}  // namespace

std::optional<std::string> refus_structure(int c, const std::vector<int>& tailles) {
    // The size test also protects the loop and the caller: the sizes must be exactly c + 1, input
    // layer included.
    if (c < 1 || c > 4 || tailles.size() != static_cast<std::size_t>(c) + 1)
        return "Le nombre de couches doit être compris entre 1 et 4.";
    for (std::size_t l = 0; l < tailles.size(); ++l)
        if (tailles[l] < 1)
            return "La couche « " + nom_de_ligne(l, tailles.size() - 1) +
                   " » doit avoir au moins un neurone (" + entier_texte(tailles[l]) +
                   " demandé). Le réseau n'a pas été créé.";
    return std::nullopt;
}

const std::string& champ_des_bornes(const plan_reseau& plan) {
    return plan.borne_max == 0 ? plan.champ_borne_max : plan.champ_borne_min;
}

namespace {
// k counts computing layers from 0, so it indexes plan.reglages directly. initialiser_couche takes
// the upper bound before the lower one, the reverse of plan_reseau; both are doubles, so a swap
// would compile unnoticed.
void regler_couche(TANN& reseau, int k, const plan_reseau& plan) {
    const reglage_couche& r = plan.reglages[static_cast<std::size_t>(k)];
    reseau.definir_transfert(k, r.type_transfert, r.param_transfert);
    en_nommant(champ_des_bornes(plan),
               [&] { reseau.initialiser_couche(k, r.seuil_actif, plan.borne_max, plan.borne_min); });
}
}  // namespace

namespace {
// The bytes of an array of n reals, with the allocator's bookkeeping as
// TANN::octets_pour counts it; none for an empty one.
double octets_de_reels(double n) { return n > 0 ? n * sizeof(double) + 16 : 0; }

// Uses capacity() and not size(), because the whole allocated block occupies memory even where it
// is not filled.
double octets_de_l_actuel(const TANN* actuel, const std::vector<double>& tirees) {
    return (actuel ? octets_du_reseau(*actuel) : 0) + octets_de_reels(static_cast<double>(tirees.capacity()));
}
}  // namespace

tenu_a_cote a_cote_de_creation(const TANN* actuel, const std::vector<double>& tirees, const plan_reseau& plan) {
    const double actuels = octets_de_l_actuel(actuel, tirees);
    const double nouvelles = octets_de_reels(nombre_de_valeurs(plan.tailles, plan.connection));
    // The two amounts are not added, as they are not held at the same time; the label follows
    // whichever is larger, so that a refusal can name it.
    if (nouvelles > actuels) return {nouvelles, "la copie des valeurs tirées"};
    return {actuels, actuel ? "le réseau actuel et ses valeurs tirées" : "les valeurs tirées"};
}

tenu_a_cote a_cote_de_chargement(const TANN* actuel, const std::vector<double>& tirees) {
    return {octets_de_l_actuel(actuel, tirees), "le réseau actuel et ses valeurs tirées"};
}

std::unique_ptr<TANN> construire_reseau(const plan_reseau& plan, const tenu_a_cote& a_cote) {
    const int c = static_cast<int>(plan.tailles.size()) - 1;
    // Must come first: empty sizes give c = -1, which is refused here before c or the sizes are
    // used any further.
    if (auto refus = refus_structure(c, plan.tailles)) throw erreur_indice(*refus);
    if (plan.reglages.size() != plan.tailles.size() - 1)
        throw erreur_indice("Réglages de couches incomplets.");
    verifier_budget(plan.tailles, plan.connection, a_cote.octets, a_cote.quoi);
    auto reseau = std::make_unique<TANN>(c, plan.tailles, plan.connection);
    // Layer k + 1 is set by index k: hidden layers from the highest down, then the output.
    for (int k = c - 2; k >= 0; --k) regler_couche(*reseau, k, plan);
    // With c = 3 the calls run k = 1, 0, 2. Another order would hand the same random sequence to
    // different layers and change the initial weights.
    regler_couche(*reseau, c - 1, plan);
    return reseau;
}

reglages_lignes lignes_de_demarrage() {
    reglages_lignes lignes;
    for (std::size_t ligne = 0; ligne < lignes.size(); ++ligne)
        lignes[ligne] = {demarrage::transferts[ligne], demarrage::param_transfert, demarrage::seuils};
    return lignes;
}

plan_reseau plan_du_tableau(std::vector<int> tailles, const reglages_lignes& lignes, bool connection,
                            double borne_min, double borne_max) {
    plan_reseau plan;
    // Read before tailles is moved into the plan; empty sizes give c = 0 and no layer settings.
    const std::size_t c = tailles.empty() ? 0 : tailles.size() - 1;
    plan.tailles = std::move(tailles);
    plan.connection = connection;
    // With c = 3 this takes rows 0 and 1, then row 3 is added as the output; row 2, "cachée3", is
    // skipped.
    for (std::size_t ligne = 1; ligne < c && ligne < lignes.size(); ++ligne) plan.reglages.push_back(lignes[ligne - 1]);
    if (c >= 1) plan.reglages.push_back(lignes[3]);
    plan.borne_min = borne_min;
    plan.borne_max = borne_max;
    return plan;
}
