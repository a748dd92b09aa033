#include "gui/main/lecture_memorisee.h"

#include <QHash>
#include <QLineEdit>
#include <array>

#include "platform/nombres.h"
#include "gui/widgets/fabrique.h"

namespace {
struct lecture {
    QString texte;
    char separateur = 0;
    double valeur = 0;
};
// A few texts by their hash; a text that takes the place of another is read
// anew. The program has one thread.
std::array<lecture, 32>& lectures() {
    static std::array<lecture, 32> l;
    return l;
}
}  // namespace

double reel_de_memorise(const QLineEdit* edit) {
    const QString texte = edit->text();
    const char separateur = separateur_utilisateur();
    lecture& l = lectures()[qHash(texte) % lectures().size()];
    if (l.separateur != separateur || l.texte != texte) l = {texte, separateur, reel_de(edit)};
    return l.valeur;
}
