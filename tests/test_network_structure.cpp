#include <gtest/gtest.h>
#include "network/multilayer_network.h"
TEST(Structure, Construit) { TANN r(2, {1, 2, 1}, false); EXPECT_EQ(r.nb_couches, 2); }
