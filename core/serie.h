#pragma once
// The current sample set: (x, y) pairs always read in ascending x, samples of
// equal x in the order they were added. Window-free; the main chart's sample
// series shows it.
#include <cstddef>
#include <vector>

struct echantillon {
    double x = 0;
    double y = 0;
};

class serie {
public:
    void vider();
    // Places the sample after every sample whose x is not greater than its x.
    // Adding in any order costs O(log n) per sample overall: samples that come
    // out of order are merged in, stably, at the next read.
    void ajouter(double x, double y);
    // Room for n samples in all, so that adding them allocates once.
    void reserver(std::size_t n) { echantillons_.reserve(n); }
    // The memory a sample reserved so may take (bytes): itself, and as much
    // again in the buffer of the merge that sorts samples added out of order.
    static constexpr std::size_t octets_par_echantillon = 2 * sizeof(echantillon);
    int nombre() const { return static_cast<int>(echantillons_.size()); }
    bool vide() const { return echantillons_.empty(); }
    // Sample k, 0 being the smallest x; outside 0 .. nombre() - 1 raises
    // erreur_indice.
    const echantillon& operator[](int k) const;
    double x(int k) const { return (*this)[k].x; }
    double y(int k) const { return (*this)[k].y; }
    // Every sample in ascending x.
    const std::vector<echantillon>& echantillons() const;

private:
    // Samples [0, tries_) are in order; later ones are merged in on reading.
    mutable std::vector<echantillon> echantillons_;
    mutable std::size_t tries_ = 0;
};

// Whether the samples' x follow one another by one step, as forecasting
// takes them to (its forecasts are placed on that step): every difference of
// neighbours within a tolerance of the mean step (x_last − x_0)/(n − 1). The
// tolerance is that of x held in single precision, as a values file holds
// them: 2^-20 of the largest |x|, some eight times what rounding both ends
// of a difference to single precision can cost it; never more than a
// quarter of the step, so that a missing sample always shows. Fewer than two
// samples are evenly spaced; two of the same x are not.
bool x_reguliers(const serie& s);
