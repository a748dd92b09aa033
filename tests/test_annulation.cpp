// The undo history on its own: steps given back last first and forward again,
// the copy it keeps of a network, the 50-step limit, the memory budget that
// forgets the oldest steps first, a state too large to keep, and a new change
// that forgets what could be redone; the error history cut and given back
// with the steps, the catalogue's steps among the network's, and the names
// the steps keep.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "core/annulation.h"
#include "core/historique.h"

namespace {
std::unique_ptr<TANN> petit_reseau() {
    auto r = std::make_unique<TANN>(2, std::vector<int>{1, 2, 1}, false);
    r->initialiser_couche(0, true, 1, 0.1);
    r->initialiser_couche(1, true, 1, 0.1);
    return r;
}

// A state without a network whose counter tells it apart.
instantane sans_reseau(const std::string& compteur) { return {nullptr, compteur, {}}; }

instantane avec_reseau(const std::string& compteur, const TANN& r) {
    return {std::make_unique<TANN>(r), compteur, {}};
}

double octets_sans_reseau(const std::string& compteur) { return octets_de(sans_reseau(compteur)); }

instantane avec_nom(instantane e, const std::string& nom) {
    e.nom = nom;
    return e;
}

// The counters of the steps that annuler gives back, most recent first,
// undoing everything (the current state given each time is "courant").
std::vector<std::string> tout_annuler(historique_annulation& h) {
    std::vector<std::string> v;
    while (h.peut_annuler()) v.push_back(h.annuler(sans_reseau("courant")).compteur);
    return v;
}

class Historique : public ::testing::Test {
protected:
    void SetUp() override { hasard_initialiser(77); }
};

TEST_F(Historique, annulerRendLesEtatsDuPlusRecentAuPlusAncienEtRetablirLesRendDansLAutreSens) {
    historique_annulation h(1e9);
    etat_structure panneau;
    panneau.couches = "3";
    panneau.lignes[1].eta = "0.7";
    EXPECT_EQ(h.enregistrer(nullptr, "0", panneau), historique_annulation::sort::garde);
    EXPECT_EQ(h.enregistrer(nullptr, "1", {}), historique_annulation::sort::garde);
    EXPECT_EQ(h.nb_annulations(), 2u);
    EXPECT_FALSE(h.peut_retablir());

    instantane un = h.annuler(sans_reseau("2"));
    EXPECT_EQ(un.compteur, "1");
    instantane zero = h.annuler(std::move(un));
    EXPECT_EQ(zero.compteur, "0");
    EXPECT_EQ(zero.structure, panneau);
    EXPECT_FALSE(h.peut_annuler());
    EXPECT_EQ(h.nb_retablissements(), 2u);

    instantane encore_un = h.retablir(std::move(zero));
    EXPECT_EQ(encore_un.compteur, "1");
    EXPECT_EQ(h.retablir(std::move(encore_un)).compteur, "2");
    EXPECT_FALSE(h.peut_retablir());
    // What was given back by retablir can be undone again, the panel with it.
    EXPECT_EQ(tout_annuler(h), (std::vector<std::string>{"1", "0"}));
}

TEST_F(Historique, leReseauGardeEstUneCopieQueLesChangementsSuivantsNeTouchentPas) {
    historique_annulation h(1e9);
    std::unique_ptr<TANN> r = petit_reseau();
    const double poids = r->poids(1, 0, 0), seuil = r->seuil(2, 0);
    h.enregistrer(r.get(), "0", {});
    r->poids(1, 0, 0) = poids + 1;
    r->seuil(2, 0) = seuil - 1;
    r->eta(1) = 0.9;
    const instantane avant = h.annuler(sans_reseau("1"));
    ASSERT_NE(avant.reseau, nullptr);
    EXPECT_NE(avant.reseau.get(), r.get());
    EXPECT_EQ(avant.reseau->poids(1, 0, 0), poids);
    EXPECT_EQ(avant.reseau->seuil(2, 0), seuil);
    EXPECT_EQ(avant.reseau->eta(1), 0.3);
}

TEST_F(Historique, cinquantePasAuPlusLesPlusAnciensOubliesDAbord) {
    historique_annulation h(1e12);
    for (int i = 0; i < 60; ++i) h.enregistrer(nullptr, std::to_string(i), {});
    EXPECT_EQ(h.nb_annulations(), 50u);
    std::vector<std::string> attendus;
    for (int i = 59; i >= 10; --i) attendus.push_back(std::to_string(i));
    EXPECT_EQ(tout_annuler(h), attendus);
}

// Past the limit of steps each new step takes the oldest one's place: the
// networks given back are still those of their steps, value for value,
// whatever their shapes, and the count of bytes follows.
TEST_F(Historique, auDelaDuPlafondChaquePasGardeSonReseau) {
    historique_annulation h(1e12, 3);
    std::vector<std::unique_ptr<TANN>> reseaux;
    for (int i = 0; i < 8; ++i) {
        auto r = i % 3 == 2 ? std::make_unique<TANN>(2, std::vector<int>{2, 3, 1}, false) : petit_reseau();
        r->initialiser_couche(0, true, 1, 0.1);
        r->eta(1) = 0.1 * i;
        h.enregistrer(r.get(), std::to_string(i), {});
        reseaux.push_back(std::move(r));
    }
    double attendu = 0;
    for (int i = 5; i < 8; ++i) attendu += octets_de(avec_reseau(std::to_string(i), *reseaux[static_cast<std::size_t>(i)]));
    EXPECT_DOUBLE_EQ(h.octets(), attendu);
    for (int i = 7; i >= 5; --i) {
        SCOPED_TRACE(i);
        const instantane e = h.annuler(sans_reseau("courant"));
        EXPECT_EQ(e.compteur, std::to_string(i));
        ASSERT_NE(e.reseau, nullptr);
        const TANN& r = *reseaux[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.reseau->nb_neurones(0), r.nb_neurones(0));
        EXPECT_EQ(e.reseau->eta(1), r.eta(1));
        for (int L = 1; L <= r.nb_couches; ++L)
            for (int n = 0; n < r.nb_neurones(L); ++n) {
                EXPECT_EQ(e.reseau->seuil(L, n), r.seuil(L, n));
                for (int k = 0; k < r.nb_neurones(L - 1); ++k) EXPECT_EQ(e.reseau->poids(L, n, k), r.poids(L, n, k));
            }
    }
    EXPECT_FALSE(h.peut_annuler());
}

TEST_F(Historique, unAutrePlafondDePasSeRespecteAussi) {
    historique_annulation h(1e12, 3);
    for (const char* c : {"a", "b", "c", "d", "e"}) h.enregistrer(nullptr, c, {});
    EXPECT_EQ(tout_annuler(h), (std::vector<std::string>{"e", "d", "c"}));
}

TEST_F(Historique, lOctetDUnEtatCompteLesTableauxDeSonReseau) {
    const std::unique_ptr<TANN> r = petit_reseau();
    const TANN avec_connexion(2, {3, 4, 2}, true);
    const double vide = octets_sans_reseau("0");
    EXPECT_GE(octets_de(avec_reseau("0", *r)) - vide, TANN::octets_pour({1, 2, 1}, false));
    EXPECT_GE(octets_de(avec_reseau("0", avec_connexion)) - vide, TANN::octets_pour({3, 4, 2}, true));
    EXPECT_GT(TANN::octets_pour({3, 4, 2}, true), TANN::octets_pour({3, 4, 2}, false));
    // A longer text holds more.
    EXPECT_GT(octets_sans_reseau("12345"), vide);
}

TEST_F(Historique, leBudgetOublieLesPasLesPlusAnciensJusquAÉtreRespecte) {
    const std::unique_ptr<TANN> r = petit_reseau();
    const double petit = octets_sans_reseau("a"), gros = octets_de(avec_reseau("g", *r));
    ASSERT_GT(gros, petit);
    // Room for the network and two small states, not three.
    historique_annulation h(gros + 2 * petit + petit / 2);
    for (const char* c : {"a", "b", "c"}) h.enregistrer(nullptr, c, {});
    EXPECT_EQ(h.nb_annulations(), 3u);
    EXPECT_EQ(h.enregistrer(r.get(), "g", {}), historique_annulation::sort::garde);
    EXPECT_EQ(h.nb_annulations(), 3u);
    EXPECT_LE(h.octets(), h.budget());
    EXPECT_EQ(h.octets(), gros + 2 * petit);
    EXPECT_EQ(tout_annuler(h), (std::vector<std::string>{"g", "c", "b"}));
}

TEST_F(Historique, unEtatPlusGrandQueToutLeBudgetNEstPasGardeNiCeuxDAvant) {
    const std::unique_ptr<TANN> r = petit_reseau();
    historique_annulation h(octets_de(avec_reseau("g", *r)) - 1);
    h.enregistrer(nullptr, "a", {});
    h.enregistrer(nullptr, "b", {});
    EXPECT_EQ(h.enregistrer(r.get(), "g", {}), historique_annulation::sort::trop_grand);
    // Going back to "b" would skip the change that was not kept.
    EXPECT_FALSE(h.peut_annuler());
    EXPECT_EQ(h.octets(), 0);
    // The next state that fits is kept again.
    EXPECT_EQ(h.enregistrer(nullptr, "c", {}), historique_annulation::sort::garde);
    EXPECT_EQ(tout_annuler(h), std::vector<std::string>{"c"});
}

TEST_F(Historique, annulerVersUnEtatQuiNeTientPasLaisseRienARetablir) {
    const std::unique_ptr<TANN> r = petit_reseau();
    historique_annulation h(octets_de(avec_reseau("g", *r)) - 1);
    h.enregistrer(nullptr, "avant la création", {});
    const instantane avant = h.annuler(avec_reseau("créé", *r));
    EXPECT_EQ(avant.compteur, "avant la création");
    EXPECT_FALSE(h.peut_retablir());
    EXPECT_EQ(h.octets(), 0);
}

// The steps ahead of an undo are dropped from the farthest one when the
// undo stack has nothing older left to forget.
TEST_F(Historique, auDelaDuBudgetLesPasARetablirLesPlusLointainsPartentDAbord) {
    // A network that outweighs one and a half steps without one (a step also
    // keeps the catalogue's room and the history's side).
    const auto r = std::make_unique<TANN>(2, std::vector<int>{1, 300, 1}, false);
    r->initialiser_couche(0, true, 1, 0.1);
    r->initialiser_couche(1, true, 1, 0.1);
    const double petit = octets_sans_reseau("a"), gros = octets_de(avec_reseau("X", *r));
    historique_annulation h(gros + petit + petit / 2);
    for (const char* c : {"a", "b", "c"}) h.enregistrer(nullptr, c, {});
    EXPECT_EQ(h.annuler(sans_reseau("d")).compteur, "c");
    EXPECT_EQ(h.annuler(sans_reseau("c")).compteur, "b");
    EXPECT_EQ(h.annuler(avec_reseau("X", *r)).compteur, "a");
    EXPECT_EQ(h.nb_retablissements(), 2u);
    EXPECT_LE(h.octets(), h.budget());
    instantane x = h.retablir(sans_reseau("a"));
    EXPECT_EQ(x.compteur, "X");
    EXPECT_NE(x.reseau, nullptr);
    EXPECT_EQ(h.retablir(std::move(x)).compteur, "c");
    EXPECT_FALSE(h.peut_retablir());
}

TEST_F(Historique, unNouveauChangementOublieCeQuiPouvaitEtreRetabli) {
    historique_annulation h(1e9);
    h.enregistrer(nullptr, "0", {});
    h.enregistrer(nullptr, "1", {});
    instantane un = h.annuler(sans_reseau("2"));
    h.annuler(std::move(un));
    EXPECT_EQ(h.nb_retablissements(), 2u);
    h.enregistrer(nullptr, "autre", {});
    EXPECT_FALSE(h.peut_retablir());
    EXPECT_EQ(tout_annuler(h), std::vector<std::string>{"autre"});
}

TEST_F(Historique, sansRienAAnnulerNiARetablirUneErreurEtRienNeChange) {
    historique_annulation h(1e9);
    EXPECT_THROW(h.annuler(sans_reseau("x")), erreur_indice);
    EXPECT_THROW(h.retablir(sans_reseau("x")), erreur_indice);
    h.enregistrer(nullptr, "0", {});
    EXPECT_THROW(h.retablir(sans_reseau("x")), erreur_indice);
    EXPECT_EQ(h.nb_annulations(), 1u);
    EXPECT_EQ(h.octets(), octets_sans_reseau("0"));
}

TEST_F(Historique, leBudgetDeLaFenetreGardeLesCinquantePasDUnPetitReseau) {
    historique_annulation h;
    const std::unique_ptr<TANN> r = petit_reseau();
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(h.enregistrer(r.get(), std::to_string(i), {}), historique_annulation::sort::garde);
    EXPECT_EQ(h.nb_annulations(), 50u);
}
}  // namespace

// ---- the error history with the steps ------------------------------------------------

namespace {
// A history of n passes, each with a point (mean = the pass's number).
historique_erreurs passes(long long n) {
    historique_erreurs h;
    for (long long i = 1; i <= n; ++i) h.noter(erreurs_passe{static_cast<double>(i), 2.0 * i});
    return h;
}

std::vector<long long> numeros(const historique_erreurs& h) {
    std::vector<long long> v;
    for (const point_historique& p : h.points()) v.push_back(p.passe);
    return v;
}

std::vector<long long> de_un_a(long long n) {
    std::vector<long long> v;
    for (long long i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// A change of the network that goes on from the history as it stands.
instantane avant_suite(const historique_erreurs& h, const std::string& compteur) {
    instantane e;
    e.compteur = compteur;
    e.erreurs = trace_erreurs::avant_suite(h);
    return e;
}
}  // namespace

// Cut at every mark and put back: what remains and what comes back are the
// passes on each side, the count the mark, the version new at each cut.
TEST(TraceErreurs, couperEtRecollerRendentLesPassesDeChaqueCote) {
    for (const long long marque : {0LL, 1LL, 4LL, 9LL}) {
        SCOPED_TRACE(marque);
        historique_erreurs h = passes(10);
        const long long v = h.version();
        const std::vector<point_historique> retires = h.couper(marque);
        EXPECT_EQ(h.passes(), marque);
        EXPECT_EQ(numeros(h), de_un_a(marque));
        EXPECT_EQ(retires.size(), static_cast<std::size_t>(10 - marque));
        EXPECT_NE(h.version(), v);
        h.recoller(10, retires);
        EXPECT_EQ(h.passes(), 10);
        EXPECT_EQ(numeros(h), de_un_a(10));
        EXPECT_EQ(h.points().back().maximum, 20.0);
    }
    // A mark at or past the count cuts nothing.
    historique_erreurs h = passes(3);
    const long long v = h.version();
    EXPECT_TRUE(h.couper(3).empty());
    EXPECT_EQ(h.version(), v);
    // Passes without a point come back counted.
    h.couper(1);
    h.recoller(5, {});
    EXPECT_EQ(h.passes(), 5);
    EXPECT_EQ(numeros(h), (std::vector<long long>{1}));
}

// Three changes of the network, each of two passes, undone one by one and
// redone: the history follows, and a pass made after an undo replaces the
// passes undone.
TEST(TraceErreurs, annulerEtRetablirDansLHistoriqueSuiventLesPasses) {
    historique_annulation u(1e9);
    historique_erreurs h;
    for (int changement = 0; changement < 3; ++changement) {
        u.enregistrer(avant_suite(h, std::to_string(2 * changement)), nullptr);
        h.noter(erreurs_passe{1, 1});
        h.noter(erreurs_passe{1, 1});
    }
    ASSERT_EQ(h.passes(), 6);
    instantane e = u.annuler(sans_reseau("6"), &h);
    EXPECT_EQ(e.compteur, "4");
    EXPECT_EQ(h.passes(), 4);
    EXPECT_EQ(numeros(h), de_un_a(4));
    e = u.annuler(std::move(e), &h);
    EXPECT_EQ(h.passes(), 2);
    e = u.retablir(std::move(e), &h);
    EXPECT_EQ(h.passes(), 4);
    e = u.retablir(std::move(e), &h);
    EXPECT_EQ(h.passes(), 6);
    EXPECT_EQ(numeros(h), de_un_a(6));
    // Undone again, then a new pass: its point takes the place of the 5th.
    u.annuler(std::move(e), &h);
    u.enregistrer(avant_suite(h, "4"), nullptr);
    h.noter(erreurs_passe{7, 7});
    EXPECT_EQ(numeros(h), de_un_a(5));
    EXPECT_EQ(h.points().back().moyenne, 7);
    EXPECT_FALSE(u.peut_retablir());
}

// A creation takes the history along: undone, the former history comes back
// whole; redone, the new network's history.
TEST(TraceErreurs, uneCreationAnnuleeRendLHistoriqueDAvantEntier) {
    historique_annulation u(1e9);
    historique_erreurs h = passes(5);
    instantane creation;
    creation.erreurs = trace_erreurs::avant_nouveau(h);
    EXPECT_EQ(h.passes(), 0);
    u.enregistrer(std::move(creation), nullptr);
    h.noter(erreurs_passe{9, 9});
    const long long v = h.version();
    instantane apres = u.annuler(sans_reseau("1"), &h);
    EXPECT_EQ(numeros(h), de_un_a(5));
    EXPECT_NE(h.version(), v);
    u.retablir(std::move(apres), &h);
    EXPECT_EQ(numeros(h), de_un_a(1));
    EXPECT_EQ(h.points()[0].moyenne, 9);
}

// A history too large for the budget is left out of a creation's step,
// which is still kept: undone, it gives an empty history.
TEST(TraceErreurs, unHistoriqueTropGrandPourLeBudgetNEstPasGardeMaisLePasLEst) {
    historique_erreurs h = passes(1000);
    historique_annulation u(octets_sans_reseau("0") + 100);
    instantane creation;
    creation.compteur = "0";
    creation.erreurs = trace_erreurs::avant_nouveau(h);
    EXPECT_EQ(u.enregistrer(std::move(creation), nullptr), historique_annulation::sort::garde);
    h.noter(erreurs_passe{1, 1});
    u.annuler(sans_reseau("1"), &h);
    EXPECT_EQ(h.passes(), 0);
    EXPECT_TRUE(h.points().empty());
}

// ---- the catalogue's steps ----------------------------------------------------------

TEST_F(Historique, lesPasDuCatalogueEtDuReseauAlternentEtGardentLeurNom) {
    historique_annulation h(1e9);
    h.enregistrer(avec_nom(sans_reseau("0"), "apprendre série"), nullptr);
    catalogue c;
    c.nombre = 2;
    c.selection = 1;
    c.fonctions[1].expr = "sin(x)";
    instantane du_catalogue = avec_nom({}, "supprimer une fonction");
    du_catalogue.reseau_touche = false;
    du_catalogue.catalogue_garde = c;
    du_catalogue.reselectionner = true;
    h.enregistrer(std::move(du_catalogue), nullptr);
    ASSERT_NE(h.prochaine_annulation(), nullptr);
    EXPECT_EQ(h.prochaine_annulation()->nom, "supprimer une fonction");
    EXPECT_FALSE(h.prochaine_annulation()->reseau_touche);
    EXPECT_EQ(h.prochain_retablissement(), nullptr);

    instantane actuel;
    actuel.catalogue_garde = catalogue{};
    const instantane avant = h.annuler(std::move(actuel));
    ASSERT_TRUE(avant.catalogue_garde);
    EXPECT_EQ(avant.catalogue_garde->fonctions[1].expr, "sin(x)");
    // The state handed in keeps the name of the change and what it touched.
    const instantane* a_retablir = h.prochain_retablissement();
    ASSERT_NE(a_retablir, nullptr);
    EXPECT_EQ(a_retablir->nom, "supprimer une fonction");
    EXPECT_FALSE(a_retablir->reseau_touche);
    EXPECT_TRUE(a_retablir->reselectionner);
    EXPECT_EQ(h.prochaine_annulation()->nom, "apprendre série");
    EXPECT_TRUE(h.prochaine_annulation()->reseau_touche);
}

TEST_F(Historique, unPasDuCatalogueNeGardeAucunReseauEtCompteSesEntrees) {
    const std::unique_ptr<TANN> r = petit_reseau();
    historique_annulation h(1e9);
    instantane e;
    e.reseau_touche = false;
    e.catalogue_garde = catalogue{};
    const double vide = octets_de(e);
    e.catalogue_garde->fonctions[0].expr = std::string(1000, 'x');
    EXPECT_GE(octets_de(e) - vide, 999);  // 1000 characters where "x" was
    h.enregistrer(std::move(e), r.get());
    EXPECT_EQ(h.annuler({}).reseau, nullptr);
}
