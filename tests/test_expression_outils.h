#pragma once
// Shared by the expression tests.
#include "expression/exp_arith.h"
#include "platform/nombres.h"

// Under a decimal separator with the tables rebuilt; the point comes back after.
struct sous_separateur {
    explicit sous_separateur(char s) {
        definir_separateur(s);
        construire_tables();
    }
    ~sous_separateur() {
        definir_separateur('.');
        construire_tables();
    }
};
