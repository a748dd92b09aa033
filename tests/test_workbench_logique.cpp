// The window-free side of network creation: the sizes a layer count reads,
// the structures refused, and the size limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "workbench/creation.h"

TEST(CreationLogique, unNombreDeCouchesHorsDeUnAQuatreEstRefuseSansLireDeTailleEnTrop) {
    const textes_tailles textes{"1", "x", "x", "x", "1"};
    for (int c : {0, -1, 5, 2000000000}) {
        SCOPED_TRACE(c);
        const std::vector<int> tailles = lire_tailles(c, textes);
        EXPECT_EQ(tailles.size(), 2u);
        EXPECT_TRUE(refus_structure(c, tailles).has_value());
    }
    EXPECT_FALSE(refus_structure(1, lire_tailles(1, textes)).has_value());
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
