#pragma once
// A neuron's array (its weights, their changes ...): a fixed-length view onto
// the contiguous storage of its layer, read and written like a vector.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/erreurs.h"

struct couche;

template <class T>
class tranche {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    tranche() = default;
    tranche(T* debut, std::size_t taille) : debut_(debut), taille_(taille) {}
    // The values belong to the layer: a copy of the view would still show
    // them, so there is none (copy the values into a vector instead). A
    // view moves with its neuron; its values stay where they are.
    tranche(const tranche&) = delete;
    tranche(tranche&& autre) noexcept : debut_(autre.debut_), taille_(autre.taille_) {}

    // Assignment copies values, as many as the view holds; a list of
    // another length raises erreur_indice and changes nothing.
    tranche& operator=(const tranche& autre) { return copier(autre.begin(), autre.size()); }
    tranche& operator=(std::initializer_list<T> valeurs) { return copier(valeurs.begin(), valeurs.size()); }
    tranche& operator=(const std::vector<T>& valeurs) { return copier(valeurs.data(), valeurs.size()); }

    // A copy of the values.
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    std::size_t size() const { return taille_; }
    bool empty() const { return taille_ == 0; }
    T* data() { return debut_; }
    const T* data() const { return debut_; }
    T& operator[](std::size_t i) { return debut_[i]; }
    const T& operator[](std::size_t i) const { return debut_[i]; }
    T& front() { return debut_[0]; }
    const T& front() const { return debut_[0]; }
    T& back() { return debut_[taille_ - 1]; }
    const T& back() const { return debut_[taille_ - 1]; }
    T* begin() { return debut_; }
    T* end() { return debut_ + taille_; }
    const T* begin() const { return debut_; }
    const T* end() const { return debut_ + taille_; }
    const T* cbegin() const { return debut_; }
    const T* cend() const { return debut_ + taille_; }

    friend bool operator==(const tranche& a, const tranche& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const tranche& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Only the layer that holds the values points its neurons' views at them.
    friend struct couche;
    void montrer(T* debut, std::size_t taille) {
        debut_ = debut;
        taille_ = taille;
    }

    tranche& copier(const T* source, std::size_t n) {
        if (n != taille_)
            throw erreur_indice("Ce tableau d'un neurone a " + std::to_string(taille_) + " valeurs, " +
                                std::to_string(n) + " données.");
        if (source != debut_) std::copy(source, source + n, debut_);
        return *this;
    }

    T* debut_ = nullptr;
    std::size_t taille_ = 0;
};
