// The window-free side of network creation: the sizes a layer count reads,
// the structures refused, and the size limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/nombres.h"
#include "core/creation.h"

namespace {
// Readers of the five rows that record the order in which they are read; a
// row holding "x" fails as a text that is not a whole number does.
struct lectures {
    std::vector<std::string> lues;
    lecteur_entier ligne(const std::string& nom, const std::string& texte) {
        return [this, nom, texte] {
            lues.push_back(nom);
            return lire_entier(texte);
        };
    }
    lecteurs_tailles lecteurs(const std::string (&textes)[5]) {
        return {ligne("entrée", textes[0]), ligne("cachée1", textes[1]), ligne("cachée2", textes[2]),
                ligne("cachée3", textes[3]), ligne("sortie", textes[4])};
    }
};
}  // namespace

TEST(CreationLogique, unNombreDeCouchesHorsDeUnAQuatreEstRefuseSansLireDeTailleEnTrop) {
    const std::string textes[5] = {"1", "x", "x", "x", "1"};
    for (int c : {0, -1, 5, 2000000000}) {
        SCOPED_TRACE(c);
        lectures l;
        const std::vector<int> tailles = lire_tailles(c, l.lecteurs(textes));
        EXPECT_EQ(tailles.size(), 2u);
        EXPECT_EQ(l.lues, (std::vector<std::string>{"entrée", "sortie"}));
        EXPECT_TRUE(refus_structure(c, tailles).has_value());
    }
    lectures l;
    EXPECT_FALSE(refus_structure(1, lire_tailles(1, l.lecteurs(textes))).has_value());
}

TEST(CreationLogique, seulesLesLignesUtiliseesSontLuesDeLaPlusHauteALaSortie) {
    const std::string textes[5] = {"1", "3", "4", "5", "2"};
    const std::vector<std::vector<std::string>> ordres = {
        {"entrée", "sortie"},
        {"cachée1", "entrée", "sortie"},
        {"cachée2", "cachée1", "entrée", "sortie"},
        {"cachée3", "cachée2", "cachée1", "entrée", "sortie"}};
    const std::vector<std::vector<int>> tailles = {{1, 2}, {1, 3, 2}, {1, 3, 4, 2}, {1, 3, 4, 5, 2}};
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        lectures l;
        EXPECT_EQ(lire_tailles(c, l.lecteurs(textes)), tailles[c - 1]);
        EXPECT_EQ(l.lues, ordres[c - 1]);
    }
}

TEST(CreationLogique, laPremiereErreurDeLectureArreteLaLectureEtPasseTelleQuelle) {
    const std::string textes[5] = {"1", "3", "x", "5", "x"};
    lectures l;
    try {
        lire_tailles(4, l.lecteurs(textes));
        ADD_FAILURE() << "pas d'erreur";
    } catch (const erreur_conversion& e) {
        EXPECT_STREQ(e.what(), "« x » n'est pas un nombre entier valide");
    }
    EXPECT_EQ(l.lues, (std::vector<std::string>{"cachée3", "cachée2"}));
}

// The panel keeps the file reader's rule: one memory budget. A plan asking
// for terabytes is refused before anything is built, with the message that
// names the size asked and the budget; a large plan that fits is built.
TEST(CreationLogique, unPlanAuDelaDuBudgetEstRefuseAvantLaConstruction) {
    plan_reseau plan;
    plan.reglages = {{}, {}};
    for (const std::vector<int>& tailles : {std::vector<int>{1000000, 1000000, 1},
                                            std::vector<int>{1, 2000000000, 1000000}}) {
        SCOPED_TRACE(tailles[1]);
        plan.tailles = tailles;
        std::string regle;
        try {
            verifier_budget(tailles, false);
        } catch (const erreur_indice& e) {
            regle = e.what();
        }
        ASSERT_NE(regle.find("Réseau trop grand : "), std::string::npos) << regle;
        EXPECT_NE(regle.find(texte_octets(budget_reseau()) + " au plus."), std::string::npos) << regle;
        try {
            construire_reseau(plan);
            ADD_FAILURE() << "construit";
        } catch (const erreur_indice& e) {
            EXPECT_EQ(std::string(e.what()), regle);
        }
    }
    plan.tailles = {1, 100000, 1};
    const auto r = construire_reseau(plan);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nb_neurones(1), 100000);
}
