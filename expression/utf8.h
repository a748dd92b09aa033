#pragma once
// The little UTF-8 handling the engine needs: lower-casing a text before it
// is checked, and showing an offending character in a message.
#include <cstddef>
#include <string>

// The text with ASCII letters and the upper-case letters of Latin-1, Latin
// Extended-A (so every letter of Windows-1252), basic Greek and Cyrillic
// lower-cased. Nothing outside ASCII becomes ASCII; bytes that are not valid
// UTF-8 are kept as they are.
std::string minuscules(const std::string& texte);

// The character that starts at byte `position`, as a message shows it: the
// whole UTF-8 character; "U+XXXX" for a control or an invisible formatting
// character; "\xNN" for a byte that does not begin valid UTF-8.
std::string caractere_pour_message(const std::string& texte, std::size_t position);
