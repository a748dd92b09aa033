#pragma once
// The speed of Levenberg–Marquardt's epoch: the engine's (normal equations
// through Eigen) beside the hand-written peer of bench/levenberg_manuel.h,
// and the regularized epoch beside the plain one. Every case times one
// epoch from the same state, reached by ten epochs from the start (so that
// the regularized one has its α > 0 and takes its trace), each run on the
// examples scaled as the workbench scales them.
#include <memory>
#include <string>
#include <vector>

#include "bench/releve.h"
#include "network/exemples.h"
#include "network/multilayer_network.h"

struct banc_levenberg;

class bancs_levenberg {
public:
    bancs_levenberg();
    ~bancs_levenberg();
    // Registers "lm/<nom>/eigen" and "lm/<nom>/manuel", and with regularise
    // "br/<nom>/ours" and "br/<nom>/lm", for r (weights drawn for scaled
    // values) learning ex.
    void enregistrer(const std::string& nom, const TANN& r, const exemples& ex, bool regularise);
    // The lines "ratio lm-<nom> eigen/manual=" and "ratio br-<nom> ours/lm=".
    void imprimer(const releve& rel) const;

private:
    std::vector<std::unique_ptr<banc_levenberg>> bancs_;
};
