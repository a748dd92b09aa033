#pragma once
// The bytes of a text file as UTF-8 text: UTF-8 with or without its
// byte-order mark, UTF-16 little- or big-endian after its mark (what Windows
// Notepad writes as "Unicode"), otherwise Windows-1252, the code page of
// older Windows programs. And the text back in the encoding it was read in.
#include <cstddef>
#include <string>
#include <string_view>

enum class codage_texte { utf8, utf8_bom, utf16le, utf16be, windows_1252 };

struct texte_decode {
    std::string texte;  // UTF-8, without the mark
    codage_texte codage = codage_texte::utf8;
    // Strict decoding only: the offset of the first byte that does not follow
    // the encoding the mark announced; npos when the whole text follows it.
    std::size_t illisible = std::string::npos;

    bool decode() const { return illisible == std::string::npos; }
};

// Never fails: after a mark, a sequence its encoding does not allow becomes
// U+FFFD; without a mark, a text that is not valid UTF-8 is Windows-1252.
texte_decode decoder_texte(std::string_view octets);
// Whether the bytes are already the text decoder_texte gives (valid UTF-8
// without a mark), so that a large file can be read where it lies.
bool deja_utf8(std::string_view octets);
// The same as decoder_texte, except that a text which does not follow the encoding its mark
// announces cannot be decoded: then `texte` is empty and `illisible` tells
// where it stops following it. A text without a mark always decodes.
texte_decode decoder_texte_strict(std::string_view octets);

// The UTF-8 text in the encoding, with its mark. A text read as
// Windows-1252 is written in UTF-8 without a mark, which the readers above
// take first.
std::string encoder_texte(std::string_view utf8, codage_texte codage);

// "UTF-8" (with or without its mark), "UTF-16 LE" ..., for messages.
const char* nom_codage(codage_texte codage);

// Each byte as its Windows-1252 character; the five bytes that code page
// leaves unassigned keep the C1 control of the same value, as Windows
// converts them.
std::string depuis_windows_1252(std::string_view octets);
