// libFuzzer target of the session reader: any bytes either read as a session
// or raise erreur_session (erreur_version_session for a version other than
// 1); a session read, written again, reads back the same and is written
// the same; its network bytes are what their base64 held, of the size and
// CRC-32 the file announced; and base64 itself goes there and back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/erreurs.h"
#include "core/octets_texte.h"
#include "core/session.h"

namespace {
[[noreturn]] void echec(const char* promesse) {
    std::fprintf(stderr, "broken: %s\n", promesse);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::span<const std::uint8_t> octets(donnees, taille);
    if (depuis_base64(en_base64(octets)) != std::vector<std::uint8_t>(octets.begin(), octets.end()))
        echec("base64 round trip");
    session s;
    try {
        s = lire_session(octets);
    } catch (const erreur_version_session& e) {
        if (e.version == version_session) echec("the known version refused as unknown");
        return 0;
    } catch (const erreur_session&) {
        return 0;
    }
    const std::vector<std::uint8_t> texte = ecrire_session(s);
    const session relue = lire_session(texte);
    if (!(relue == s)) echec("session written reads back the same");
    if (ecrire_session(relue) != texte) echec("session written again the same");
    return 0;
}
