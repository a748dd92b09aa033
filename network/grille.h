#pragma once
// A plain grid of text cells with per-column widths and per-row heights: what
// the network writes for the weight inspector, free of any window toolkit.
#include <string>
#include <vector>

struct grille {
    grille();  // five columns of width 64, five rows of height 24, every cell empty

    int nb_colonnes() const { return colonnes_; }
    int nb_lignes() const { return lignes_; }
    // New size; texts and sizes inside both old and new bounds stay, new
    // columns and rows take the default width and height, new cells are empty.
    void redimensionner(int nb_colonnes, int nb_lignes);

    int largeur_defaut() const { return largeur_defaut_; }
    int hauteur_defaut() const { return hauteur_defaut_; }
    // Setting a default resizes every column (row) to it.
    void definir_largeur_defaut(int largeur);
    void definir_hauteur_defaut(int hauteur);

    int largeur(int colonne) const { return largeurs_.at(colonne); }
    int hauteur(int ligne) const { return hauteurs_.at(ligne); }
    void definir_largeur(int colonne, int largeur) { largeurs_.at(colonne) = largeur; }
    void definir_hauteur(int ligne, int hauteur) { hauteurs_.at(ligne) = hauteur; }
    const std::vector<int>& largeurs() const { return largeurs_; }  // every column's, in order
    const std::vector<int>& hauteurs() const { return hauteurs_; }  // every row's, in order

    // The cell of a column and a row (column first); out of range raises std::out_of_range.
    const std::string& cellule(int colonne, int ligne) const;
    void ecrire(int colonne, int ligne, std::string texte);
    void vider();  // every cell empty, sizes kept

private:
    std::size_t position(int colonne, int ligne) const;
    int colonnes_ = 0, lignes_ = 0;
    int largeur_defaut_ = 64, hauteur_defaut_ = 24;
    std::vector<int> largeurs_, hauteurs_;
    std::vector<std::string> cellules_;  // row by row
};
