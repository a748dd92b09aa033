#pragma once
// The progress of a training run on standard error: a bar redrawn in place
// when it is a terminal, then the run's last state and why it ended on a
// line of its own; nothing at all when the user asked for silence.
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

class course_continue;

class progression {
public:
    progression(std::ostream& flux, bool terminal, bool silencieux)
        : flux_(flux), terminal_(terminal), silencieux_(silencieux) {}

    // The bar for the run as it stands (a terminal only).
    void montrer(const course_continue& c);
    // The line that ends the run's report, with why it ended (texte_fin
    // unless told) and the "erreur moy" of the network it leaves (the last
    // pass's unless told).
    void finir(const course_continue& c);
    void finir(const course_continue& c, const std::string& fin, std::optional<double> erreur);

    // "[#####-----]  50 %" for done passes out of asked, `largeur` marks wide.
    static std::string barre(long long faites, long long demandees, int largeur = 30);

private:
    std::ostream& flux_;
    bool terminal_, silencieux_;
    std::size_t longueur_ = 0;  // of the bar's line last drawn, to wipe it
    long long montrees_ = -1;   // the passes it showed
};
