#pragma once
// What the tests of workbench-cli share: a folder of their own for the
// program, its data and the user's, the tool run through its entry function,
// and the lines and fields of what it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ligne_de_commande.h"

namespace cli_test {
namespace fs = std::filesystem;

inline std::string contenu(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct execution {
    int statut = -1;
    std::string sortie, erreurs;
};

// The lines of a text, without their CR LF or LF ends.
inline std::vector<std::string> lignes(const std::string& t) {
    std::vector<std::string> l;
    std::istringstream in(t);
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        l.push_back(s);
    }
    return l;
}

inline std::vector<std::string> champs(const std::string& ligne) {
    std::vector<std::string> c(1);
    for (char k : ligne) {
        if (k == ',')
            c.emplace_back();
        else
            c.back().push_back(k);
    }
    return c;
}

// A folder of the test's own, emptied before and removed after: the
// program's and its data's, the user's own in config/.
class DossierCli : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fs::temp_directory_path() / ("cli_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }

    std::string chemin(const std::string& nom) const { return (dossier / nom).string(); }
    emplacements ici() const { return {dossier.string(), dossier.string(), chemin("config")}; }

    execution lancer(const std::vector<std::string>& arguments, bool terminal = false) const {
        std::ostringstream sortie, erreurs;
        console c{sortie, erreurs, terminal};
        const int statut = executer(arguments, ici(), c);
        return {statut, sortie.str(), erreurs.str()};
    }

    fs::path dossier;
};
}  // namespace cli_test
