#pragma once
// The two series of the algorithms' benchmark, read from the values files
// shipped in resources/ (records of two little-endian float32, x then y),
// or, while a file is missing, a synthetic series of the same shape.
#include <string>
#include <vector>

struct serie_bench {
    std::string nom;        // "seattle", "co2"
    std::vector<double> y;  // in ascending x, as the sample set holds them
    int nb_entrees = 0;     // the clock and the window
    int periode = 0;        // of the clock and of the seasonal baseline
    bool synthetique = false;
};

serie_bench serie_seattle();  // hourly temperatures, 10 inputs, P = 24
serie_bench serie_co2();      // monthly CO2 in ppm, 12 inputs, P = 12
