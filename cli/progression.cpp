/*
 * Draws a run's progress on one line, overwritten in place with '\r', then closes it with a final
 * report. montrer records the length and pass count it last drew, which its next call and finir
 * rely on.
 */
#include "cli/progression.h"

#include <algorithm>

#include "core/continu.h"
#include "platform/nombres.h"

std::string progression::barre(long long faites, long long demandees, int largeur) {
    const double part = demandees > 0 ? std::clamp(static_cast<double>(faites) / static_cast<double>(demandees), 0.0, 1.0) : 1.0;
    // Truncated, not rounded, so the bar is full only at the end: 299 passes of 300 give 29 marks
    // of 30 and 99 %.
    const int pleins = static_cast<int>(part * largeur);
    std::string b = "[" + std::string(static_cast<std::size_t>(pleins), '#') +
                    std::string(static_cast<std::size_t>(largeur - pleins), '-') + "] ";
    const std::string pourcent = entier_texte(static_cast<long long>(part * 100));
    return b + std::string(3 - std::min<std::size_t>(3, pourcent.size()), ' ') + pourcent + " %";
}

void progression::montrer(const course_continue& c) {
    if (silencieux_ || !terminal_) return;
    const std::string ligne = barre(c.faites(), c.demandees()) + "  " + texte_progression(c);
    flux_ << '\r' << ligne;
    if (ligne.size() < longueur_) flux_ << std::string(longueur_ - ligne.size(), ' ');
    flux_.flush();
    longueur_ = ligne.size();
    montrees_ = c.faites();
}

void progression::finir(const course_continue& c) { finir(c, texte_fin(c.fin()), c.derniere_erreur()); }

void progression::finir(const course_continue& c, const std::string& fin, std::optional<double> erreur) {
    if (silencieux_) return;
    if (terminal_) {
        // Redraws only if the run has moved since the last drawing, so the bar left on screen
        // matches the report.
        if (montrees_ != c.faites()) montrer(c);
        flux_ << '\n';
    }
    std::string ligne = texte_progression(c) + " : " + fin;
    if (erreur) ligne += ", erreur moy " + formater("0.000000000", *erreur);
    flux_ << ligne << '\n';
    flux_.flush();
}
