#pragma once
// UTF-8 sequences, decoded and encoded: the one implementation the
// expression engine and the profile files share.
#include <cstddef>
#include <string>
#include <string_view>

// The length of the valid UTF-8 sequence at `position` and its code point in
// `point`; 0 for a byte that does not begin one (overlong forms, surrogates
// and code points beyond U+10FFFF are not valid).
std::size_t decoder_utf8(std::string_view texte, std::size_t position, char32_t& point);
// Whether the whole text is valid UTF-8.
bool utf8_valide(std::string_view texte);
// Appends the code point's UTF-8 sequence.
void ajouter_utf8(std::string& texte, char32_t point);
