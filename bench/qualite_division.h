#pragma once
// The quality of a fit judged as the workbench's division judges it: the
// series divided 70/15/15 in time order (core/division.h), scored by the
// one-step mean absolute error on the test block. Levenberg–Marquardt learns
// the training block with early stopping on the validation block (patience
// 6, the continuous window's default, core/arret_precoce.h); the regularized
// algorithm learns training and validation together, its own division
// 85/0/15, which holds the same test block out; FANN's RPROP learns that
// same 85 % for 500 epochs, as it has no early stopping. The same ten
// initial weights for every contender, each run at most 500 epochs.
#include <string>
#include <vector>

#include "bench/series.h"
#include "network/multilayer_network.h"

// Initial weights for a start, drawn for scaled values (bench_algorithmes).
using tirage_reseau = TANN (*)(const serie_bench& s, unsigned graine);

// The lines "quality <serie> lm-es ours/fann=… ours/persistence=…" and
// "quality <serie> br …", with the means they come from; each start's
// figures printed on the way.
std::vector<std::string> lignes_qualite_division(const serie_bench& s, tirage_reseau tirer,
                                                 const std::vector<unsigned>& graines);
