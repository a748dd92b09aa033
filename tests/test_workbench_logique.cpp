// The window-free side of network creation: the sizes a layer count reads,
// the structures refused, and the size limits.
#include <gtest/gtest.h>

#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "workbench/creation.h"

TEST(CreationLogique, nombreDePoidsEtDeNeurones) {
    struct cas {
        std::vector<int> tailles;
        bool connection;
        double poids, neurones;
    };
    const cas table[] = {
        {{1, 2, 1}, false, 1 * 2 + 2 * 1, 4},
        {{2, 3, 1}, true, 2 * 3 + 3 * 1 + 2 * 1, 6},
        {{1, 3, 4, 5, 1}, false, 3 + 12 + 20 + 5, 14},
        // Products beyond 32 bits are counted, not wrapped.
        {{1, 2000000000, 2000000000, 1}, false, 2e9 + 4e18 + 2e9, 4e9 + 2},
    };
    for (const cas& c : table) {
        EXPECT_DOUBLE_EQ(nombre_de_poids(c.tailles, c.connection), c.poids);
        EXPECT_DOUBLE_EQ(nombre_de_neurones(c.tailles), c.neurones);
    }
}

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
    plan.tailles = {1, static_cast<int>(neurones_max), 1};
    plan.reglages = {{}, {}};
    EXPECT_THROW(construire_reseau(plan), erreur_indice);
    plan.tailles = {3200, 3200, 1};  // 10 243 200 weights, 6 401 neurons
    EXPECT_THROW(construire_reseau(plan), erreur_indice);
}
