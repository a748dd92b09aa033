// The window-free side of network creation: the sizes a layer count reads,
// the structures refused, and the size limits.
#include <gtest/gtest.h>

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

TEST(CreationLogique, unPlanAuDelaDesLimitesEstRefuseAvantLaConstruction) {
    plan_reseau plan;
    plan.tailles = {1, static_cast<int>(neurones_max_reseau), 1};
    plan.reglages = {{}, {}};
    EXPECT_THROW(construire_reseau(plan), erreur_indice);
    plan.tailles = {3200, 3200, 1};  // 10 243 200 weights, 6 401 neurons
    EXPECT_THROW(construire_reseau(plan), erreur_indice);
}
