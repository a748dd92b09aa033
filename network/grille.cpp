/*
 * Keeps a table of texts in one row-by-row vector, beside a width per column and a height per row.
 * Cell reads and writes go through position, which turns a checked column and row into an index.
 * That index depends on the column count, so resizing rebuilds the vector.
 */
#include "network/grille.h"

#include <stdexcept>

grille::grille() { redimensionner(5, 5); }

void grille::redimensionner(int nb_colonnes, int nb_lignes) {
    if (nb_colonnes < 0 || nb_lignes < 0) throw std::out_of_range("grille : taille négative");
    if (nb_colonnes == colonnes_ && nb_lignes == lignes_) return;  // a refill of the same shape keeps its cells
    std::vector<std::string> nouvelles(static_cast<std::size_t>(nb_colonnes) * nb_lignes);
    // position still counts with the old width here, so colonnes_ and lignes_ change only after
    // this loop. Going from 5 columns to 3, cell (1, 2) moves from index 11 to 7.
    for (int l = 0; l < std::min(lignes_, nb_lignes); ++l)
        for (int c = 0; c < std::min(colonnes_, nb_colonnes); ++c)
            nouvelles[static_cast<std::size_t>(l) * nb_colonnes + c] = std::move(cellules_[position(c, l)]);
    cellules_ = std::move(nouvelles);
    colonnes_ = nb_colonnes;
    lignes_ = nb_lignes;
    largeurs_.resize(static_cast<std::size_t>(nb_colonnes), largeur_defaut_);
    hauteurs_.resize(static_cast<std::size_t>(nb_lignes), hauteur_defaut_);
}

void grille::definir_largeur_defaut(int largeur) {
    largeur_defaut_ = largeur;
    largeurs_.assign(largeurs_.size(), largeur);
}

void grille::definir_hauteur_defaut(int hauteur) {
    hauteur_defaut_ = hauteur;
    hauteurs_.assign(hauteurs_.size(), hauteur);
}

std::size_t grille::position(int colonne, int ligne) const {
    // Checking the final index alone would not do: with 5 columns, (5, 0) gives 5, which is cell
    // (0, 1).
    if (colonne < 0 || colonne >= colonnes_ || ligne < 0 || ligne >= lignes_)
        throw std::out_of_range("grille : cellule hors de la grille");
    return static_cast<std::size_t>(ligne) * colonnes_ + colonne;
}

const std::string& grille::cellule(int colonne, int ligne) const {
    return cellules_[position(colonne, ligne)];
}

void grille::ecrire(int colonne, int ligne, std::string texte) {
    cellules_[position(colonne, ligne)] = std::move(texte);
}

void grille::vider() {
    for (std::string& t : cellules_) t.clear();
}
