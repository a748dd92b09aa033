// Text files' bytes as UTF-8: the four marks, Windows-1252 without one, the
// lenient and the strict reading of what does not follow a mark, and the
// text written back in the encoding it was read in.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/decodage.h"
#include "platform/utf8.h"

namespace {
using namespace std::string_literals;

// The code points as UTF-16 units, each unit as two bytes in the order asked.
std::string utf16(const std::u16string& unites, bool gros_boutiste) {
    std::string s;
    for (const char16_t u : unites) {
        // The two halves come from shifts and masks, so the bytes don't depend on the machine's
        // own order: é (0x00E9) gives 00 E9 big-endian, E9 00 little-endian.
        const char haut = static_cast<char>(u >> 8), bas = static_cast<char>(u & 0xFF);
        s += gros_boutiste ? haut : bas;
        s += gros_boutiste ? bas : haut;
    }
    return s;
}
// Kept as separate strings because a hex escape takes every hex digit after it: "\xBF" followed by
// "ab" in one literal would be read as a single escape.
const std::string le = "\xFF\xFE", be = "\xFE\xFF", bom8 = "\xEF\xBB\xBF";
}  // namespace

TEST(Decodage, chaqueMarqueDonneSonCodageEtSansMarqueUtf8OuWindows1252) {
    const struct {
        const char* nom;
        std::string octets, texte;
        // An empty file counts as plain UTF-8, a mark alone as marked UTF-8 with empty text. The
        // unassigned byte 0x81 becomes U+0081, hence the bytes C2 81.
        codage_texte codage;
    } cas[] = {
        {"utf-8", "k=été\n", "k=été\n", codage_texte::utf8},
        {"vide", "", "", codage_texte::utf8},
        {"utf-8 marqué", bom8 + "k=été", "k=été", codage_texte::utf8_bom},
        {"marque seule", bom8, "", codage_texte::utf8_bom},
        {"utf-16 le", le + utf16(u"k=été\r\n", false), "k=été\r\n", codage_texte::utf16le},
        {"utf-16 be", be + utf16(u"k=été", true), "k=été", codage_texte::utf16be},
        {"paire de substitution", le + utf16(u"a\U0001F600b", false), "a\U0001F600b"s, codage_texte::utf16le},
        {"windows-1252", "caf\xe9 \x80\x92", "café €’", codage_texte::windows_1252},
        {"windows-1252 non assigné", "\x81", "\xC2\x81", codage_texte::windows_1252},
        // Two bytes of a mark split: no mark, and not UTF-8 either.
        {"demi-marque", "\xEF\xBB", "ï»", codage_texte::windows_1252},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both readings must agree here; they part only on bytes that break the encoding announced
        // by a mark.
        for (const texte_decode& d : {decoder_texte(c.octets), decoder_texte_strict(c.octets)}) {
            EXPECT_TRUE(d.decode());
            EXPECT_EQ(d.texte, c.texte);
            EXPECT_EQ(d.codage, c.codage);
        }
    }
}

TEST(Decodage, seulUnTexteUtf8SansMarqueSeLitOuIlEst) {
    const struct {
        std::string octets;
        bool deja;
    } cas[] = {{"a,b\n1,2\n", true}, {"", true}, {"été", true}, {bom8 + "a", false}, {"caf\xe9", false},
               {le + utf16(u"a", false), false}, {be + utf16(u"a", true), false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.octets);
        EXPECT_EQ(deja_utf8(c.octets), c.deja);
        // Only bytes that are already UTF-8 must come through unchanged; in the other cases a mark
        // is dropped or the bytes are converted.
        if (c.deja) {
            EXPECT_EQ(decoder_texte(c.octets).texte, c.octets);
        }
    }
}

TEST(Decodage, ceQuiNeSuitPasLeCodageDeSaMarqueEstRemplaceOuRefuse) {
    const struct {
        const char* nom;
        std::string octets;
        // An overlong C0 AF gives one U+FFFD per byte, while a lone surrogate gives one for its
        // whole unit and the z after it is kept.
        std::string clement;   // what the lenient reading gives
        // The mark's bytes count: 3 for the mark plus 9 for "[General]" gives 12. A cut sequence
        // or lone surrogate is placed at its first byte, so "ab" in UTF-16 and a stray byte give 2
        // + 4 = 6.
        std::size_t position;  // where the strict one stops, from the file's start
    } cas[] = {
        {"utf-8: octet invalide", bom8 + "[General]\xFF", "[General]\uFFFD", 12},
        {"utf-8: suite coupée", bom8 + "ab\xC3", "ab\uFFFD", 5},
        {"utf-8: forme trop longue", bom8 + "\xC0\xAF", "\uFFFD\uFFFD", 3},
        {"utf-16 le: octet final seul", le + utf16(u"ab", false) + "c", "ab\uFFFD", 6},
        {"utf-16 le: substitution haute seule", le + utf16(u"a\xD83Dz", false), "a\uFFFDz", 4},
        {"utf-16 be: substitution basse seule", be + utf16(u"\xDE00z", true), "\uFFFDz", 2},
        {"utf-16 be: haute en fin", be + utf16(u"a\xD83D", true), "a\uFFFD", 4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const texte_decode d = decoder_texte(c.octets);
        EXPECT_TRUE(d.decode());
        EXPECT_EQ(d.texte, c.clement);
        const texte_decode s = decoder_texte_strict(c.octets);
        EXPECT_FALSE(s.decode());
        EXPECT_EQ(s.illisible, c.position);
        // A refusal hands back no partial text, yet still names the encoding the mark announced.
        EXPECT_EQ(s.texte, "");
        EXPECT_EQ(s.codage, d.codage);
    }
}

TEST(Decodage, leTexteEcritDansSonCodageSeRelitLeMeme) {
    std::mt19937 g(7);
    std::uniform_int_distribution<int> plan(0, 3);
    for (int essai = 0; essai < 200; ++essai) {
        // Code points of every length, surrogates left out.
        std::string t;
        for (int k = 0; k < 20; ++k) {
            const char32_t bornes[4][2] = {{0x01, 0x7F}, {0x80, 0x7FF}, {0xE000, 0xFFFD}, {0x10000, 0x10FFFF}};
            // The row is drawn first so that each UTF-8 length, 1 to 4 bytes, is equally likely;
            // one draw over the whole range would give nearly all 4-byte characters.
            const auto& b = bornes[plan(g)];
            ajouter_utf8(t, std::uniform_int_distribution<char32_t>(b[0], b[1])(g));
        }
        // Windows-1252 is left out because its text is written back as UTF-8, so the encoding read
        // again would differ.
        for (const codage_texte c : {codage_texte::utf8, codage_texte::utf8_bom, codage_texte::utf16le,
                                     codage_texte::utf16be}) {
            const texte_decode d = decoder_texte_strict(encoder_texte(t, c));
            ASSERT_TRUE(d.decode());
            EXPECT_EQ(d.texte, t);
            EXPECT_EQ(d.codage, c);
        }
    }
    // A round trip can't show a mistake made alike in writing and reading, so the exact bytes are
    // compared too, mark and surrogate pair included.
    EXPECT_EQ(encoder_texte("aé\U0001F600", codage_texte::utf16be), be + utf16(u"aé\U0001F600", true));
    EXPECT_EQ(encoder_texte("café", codage_texte::windows_1252), "café");  // written back in UTF-8
}
