/*
 * Turns the arguments of workbench-cli into a filled demande, or throws erreur_usage with a
 * message for the user. A table of descriptors drives the work: lire_demande finds each argument's
 * row by name, checks that the option serves the command, and calls the row's lire, which parses
 * the value with one of the small readers and stores it in the demande. Those readers judge one
 * value by itself. Rules that tie options together wait for verifier, which runs after the last
 * argument, so it does not depend on the order they were typed in. Asking for help or the version
 * returns before that check.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "core/catalogue.h"
#include "core/tableau_cellules.h"
#include "core/tableau_csv.h"
#include "network/multilayer_network.h"
#include "platform/erreurs.h"
#include "platform/hasard.h"
#include "platform/nombres.h"

#ifndef WORKBENCH_VERSION
// Used when the build defines no version, so that texte_version still compiles; it then prints
// "workbench-cli 0".
#define WORKBENCH_VERSION "0"
#endif

namespace {
// The commands an option serves.
enum : unsigned { pour_entrainer = 1, pour_prevoir = 2, pour_evaluer = 4, pour_tous = 7 };

// One row of the options table. commandes is a mask of the pour_ bits, and lire_demande refuses
// the option when the mask shares no bit with the command's own.
struct option {
    const char* nom;  // without its leading "--"
    bool avec_valeur;
    unsigned commandes;
    // A plain function pointer, so the lambdas in the table must capture nothing. option arrives
    // with its leading "--", ready for messages, and valeur is empty when avec_valeur is false.
    void (*lire)(demande& d, const std::string& option, const std::string& valeur);
};

// Must stay noreturn: reel and algorithme_de end on a call to it with no return statement after.
[[noreturn]] void refuser(const std::string& option, const std::string& valeur, const std::string& attendu) {
    throw erreur_usage(option + " « " + valeur + " » : " + attendu + ".");
}

// A whole number from bas to haut; the message says what is expected.
int entier(const std::string& option, const std::string& valeur, long long bas, long long haut,
           const std::string& attendu) {
    int n = 0;
    try {
        n = lire_entier(valeur);
    } catch (const erreur_conversion&) {
        // The conversion error becomes a usage error that names the option. As refuser does not
        // return, n is set whenever the range test below is reached.
        refuser(option, valeur, attendu);
    }
    // n is widened to long long for the comparison, so a bound beyond the range of int is
    // harmless: it just refuses nothing.
    if (n < bas || n > haut) refuser(option, valeur, attendu);
    return n;
}

// A real, with '.' or the user's decimal separator.
double reel(const std::string& option, const std::string& valeur) {
    // The point is tried first, so a text that both readings accept is taken with '.', whatever
    // the user's separator is.
    if (auto v = texte_vers_reel(valeur, '.')) return *v;
    if (auto v = texte_vers_reel(valeur)) return *v;
    refuser(option, valeur, "un nombre réel est attendu");
}

std::string chemin(const std::string& option, const std::string& valeur) {
    // An empty value can get this far when it is written "--sortie=". Whether the file exists or
    // can be opened is not looked at here.
    if (valeur.empty()) throw erreur_usage(option + " : un nom de fichier est attendu.");
    return valeur;
}

// The result starts with one empty piece, so it is never empty and has one element more than there
// are separators: "70//15" gives "70", "" and "15". Callers thus see a missing number as an empty
// piece instead of losing it and shifting those that follow.
std::vector<std::string> morceaux(const std::string& texte, char separateur) {
    std::vector<std::string> m(1);
    for (char c : texte) {
        if (c == separateur)
            m.emplace_back();
        else
            m.back() += c;
    }
    return m;
}

// "10-5-1": the sizes of layers 0 to c, which a network can have.
std::vector<int> tailles(const std::string& option, const std::string& valeur) {
    const char* const attendu = "les tailles des couches, de l'entrée à la sortie, séparées par des tirets (10-5-1)";
    std::vector<int> t;
    // The dash separates, so no piece can carry a minus sign: "10--5" gives "10", "" and "5", not
    // a negative size.
    for (const std::string& m : morceaux(valeur, '-')) {
        int n = 0;
        try {
            n = lire_entier(m);
        } catch (const erreur_conversion&) {
            refuser(option, valeur, attendu);
        }
        t.push_back(n);
    }
    // c is the index of the last layer, not the number of layers: "10-5-1" gives three sizes and c
    // = 2. A single size gives c = 0, which is left to refus_structure to judge.
    const int c = static_cast<int>(t.size()) - 1;
    if (auto refus = refus_structure(c, t)) refuser(option, valeur, *refus);
    try {
        // The budget is checked with the start-up connection, as no option here sets another. This
        // check reports by exception where refus_structure returns its reason; both end as a usage
        // error that quotes the value.
        verifier_budget(t, demarrage::connection);
    } catch (const erreur_indice& e) {
        refuser(option, valeur, e.what());
    }
    return t;
}

std::string liste_des_transferts() {
    std::string l;
    // Built from the same array that transferts searches, so the names offered in a refusal are
    // those it accepts.
    for (const char* nom : noms_transfert) l += (l.empty() ? "" : ", ") + std::string(nom);
    return l;
}

// "sym_sigmoid,lineaire:2": one kind per computing layer, each with an
// optional parameter.
std::vector<transfert_demande> transferts(const std::string& option, const std::string& valeur) {
    std::vector<transfert_demande> t;
    for (const std::string& m : morceaux(valeur, ',')) {
        // Without a colon find returns npos and substr(0, npos) takes the whole piece, so
        // "lineaire" and "lineaire:2" both give the name "lineaire".
        const std::size_t deux_points = m.find(':');
        const std::string nom = m.substr(0, deux_points);
        transfert_demande d;
        // The default type, 0, is itself an index into noms_transfert; -1 tells a name that was
        // not found from the first one in the array. The index is what gets stored, so the order
        // of noms_transfert matters.
        d.type = -1;
        for (int i = 0; i < static_cast<int>(std::size(noms_transfert)); ++i)
            if (nom == noms_transfert[i]) d.type = i;
        if (d.type < 0) refuser(option, valeur, "« " + nom + " » n'est pas une fonction de transfert (" +
                                                    liste_des_transferts() + ")");
        // The comma has already split the functions, so it cannot mark decimals here:
        // "lineaire:0,5" arrives as "lineaire:0" and "5", and the second is refused as an unknown
        // function. "lineaire:0.5" is the form to use.
        if (deux_points != std::string::npos) d.parametre = reel(option, m.substr(deux_points + 1));
        t.push_back(d);
    }
    return t;
}

// "--colonne-y temp_max", "--colonne-y 3", "--colonne-x ligne": a name, a
// number from 1 (digits only), or for x the row's number.
colonne_demandee colonne_de(const std::string& option, const std::string& valeur, bool pour_x) {
    const std::string attendu = pour_x ? "le nom d'une colonne, son numéro (à partir de 1) ou « ligne » est attendu"
                                       : "le nom d'une colonne ou son numéro (à partir de 1) est attendu";
    const std::string v(rogner_cellule(valeur));
    colonne_demandee c;
    if (v.empty()) refuser(option, valeur, attendu);
    // The word "ligne" is taken before any column name is considered, so a column with that very
    // heading can only be given by its number.
    if (v == "ligne") {
        if (!pour_x) refuser(option, valeur, "y est une colonne, par son nom ou son numéro (à partir de 1)");
        c.ligne = true;
    } else if (std::all_of(v.begin(), v.end(), [](char k) { return k >= '0' && k <= '9'; })) {
        // Digits alone are a number, even where a heading looks the same: "2024" asks for column
        // 2024, not for a column of that name. "0" is refused by the range, while "-1" or "3a"
        // holds another character and falls through to the names.
        c.numero = entier(option, v, 1, static_cast<long long>(colonnes_max),
                          "les colonnes se comptent de 1 à " + entier_texte(static_cast<long long>(colonnes_max)));
    } else {
        c.nom = v;
    }
    return c;
}

// --tableau and --valeurs, --entete and --sans-entete: one of each pair.
void une_des_deux(std::optional<bool>& choix, bool valeur, const std::string& option, const char* autre) {
    // choix is empty until one of the pair is given, which keeps "not given" apart from false.
    // Only the opposite choice is refused here, whichever came first; the same option typed twice
    // is caught by lire_demande.
    if (choix && *choix != valeur) throw erreur_usage(option + " et " + autre + " s'excluent.");
    choix = valeur;
}

algorithme algorithme_de(const std::string& option, const std::string& valeur) {
    // The match is exact and case-sensitive: "LM" is refused.
    if (valeur == "passe") return algorithme::passe_decrite;
    if (valeur == "rprop") return algorithme::rprop;
    if (valeur == "lm") return algorithme::levenberg_marquardt;
    if (valeur == "br") return algorithme::bayesien;
    refuser(option, valeur, "passe, rprop, lm ou br est attendu");
}

// "70/15/15": the shares of training, validation and test, in per cent.
parts_division parts_de(const std::string& option, const std::string& valeur) {
    const char* const attendu =
        "trois pourcentages entiers apprentissage/validation/test de 0 à 100, de somme 100, sont attendus (70/15/15)";
    const std::vector<std::string> m = morceaux(valeur, '/');
    // Empty pieces count, so "70/30" gives two and "70/15/15/" gives four; both are refused before
    // the three-element array is filled.
    if (m.size() != 3) refuser(option, valeur, attendu);
    int v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        try {
            v[i] = lire_entier(m[i]);
        } catch (const erreur_conversion&) {
            refuser(option, valeur, attendu);
        }
    }
    const parts_division p{v[0], v[1], v[2]};
    // refus_parts answers with a text, empty when the shares are accepted. Its wording is dropped
    // in favour of the one message that shows the expected form.
    if (!refus_parts(p).empty()) refuser(option, valeur, attendu);
    return p;
}

// The size must follow the number of rows. One row too many does not compile, but a size too large
// leaves rows with a null nom, which option_nommee would compare with a std::string. A new option
// also needs its lines in texte_aide.
const std::array<option, 28> options = {{
    {"donnees", true, pour_tous, [](demande& d, const std::string& o, const std::string& v) { d.donnees = chemin(o, v); }},
    {"tableau", false, pour_tous,
     [](demande& d, const std::string& o, const std::string&) { une_des_deux(d.tableau.tableau, true, o, "--valeurs"); }},
    {"valeurs", false, pour_tous,
     [](demande& d, const std::string& o, const std::string&) { une_des_deux(d.tableau.tableau, false, o, "--tableau"); }},
    {"colonne-x", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) { d.tableau.x = colonne_de(o, v, true); }},
    {"colonne-y", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) { d.tableau.y = colonne_de(o, v, false); }},
    {"separateur", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) {
         // The result is stored first and tested after. On an unknown word refuser throws, so the
         // demande holding the empty value is never returned to the caller.
         d.tableau.separateur = separateur_nomme(v);
         if (!d.tableau.separateur) refuser(o, v, "virgule, point-virgule, tabulation ou espaces est attendu");
     }},
    {"decimale", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) {
         d.tableau.decimale = decimale_nommee(v);
         if (!d.tableau.decimale) refuser(o, v, "point ou virgule est attendu");
     }},
    {"entete", false, pour_tous,
     [](demande& d, const std::string& o, const std::string&) { une_des_deux(d.tableau.entete, true, o, "--sans-entete"); }},
    {"sans-entete", false, pour_tous,
     [](demande& d, const std::string& o, const std::string&) { une_des_deux(d.tableau.entete, false, o, "--entete"); }},
    {"entree", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) {
         // Entries count from 0, hence the last number is capacite - 1. Only this range is checked
         // here, not whether the catalogue holds such an entry.
         d.entree = entier(o, v, 0, catalogue::capacite - 1,
                           "le numéro d'une entrée du catalogue est attendu, de 0 à " +
                               entier_texte(catalogue::capacite - 1));
     }},
    {"reseau", true, pour_tous, [](demande& d, const std::string& o, const std::string& v) { d.reseau = chemin(o, v); }},
    {"structure", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) { d.structure = tailles(o, v); }},
    {"transfert", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) { d.transferts = transferts(o, v); }},
    {"algorithme", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) { d.algo = algorithme_de(o, v); }},
    {"passes", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) {
         // 2147483647 is the largest 32-bit int, so the upper bound refuses nothing that fits in
         // entier's n; in practice only the lower bound works here.
         d.passes = entier(o, v, 1, 2147483647, "un nombre entier de passes, au moins 1, est attendu");
     }},
    {"echelle", false, pour_entrainer, [](demande& d, const std::string&, const std::string&) { d.echelle = true; }},
    {"division", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) { d.division = parts_de(o, v); }},
    {"arret-precoce", false, pour_entrainer,
     [](demande& d, const std::string&, const std::string&) { d.arret_precoce = true; }},
    {"sans-arret-precoce", false, pour_entrainer,
     [](demande& d, const std::string&, const std::string&) { d.arret_precoce = false; }},
    {"patience", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) {
         // Accepted here even if early stopping turns out to be off; verifier refuses that once
         // the algorithm and the division are both known.
         d.patience = entier(o, v, 1, 2147483647, "un nombre entier d'époques, au moins 1, est attendu");
     }},
    {"graine", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) {
         // entier has refused anything below 0, so the cast to unsigned keeps the value.
         d.graine = static_cast<unsigned>(
             entier(o, v, 0, graine_max, "la graine est un nombre entier de 0 à " + entier_texte(graine_max)));
     }},
    {"horloge", true, pour_tous,
     [](demande& d, const std::string& o, const std::string& v) {
         d.horloge = entier(o, v, 2, 2147483647, "la période de l'horloge est un nombre entier d'au moins 2");
     }},
    {"sortie", true, pour_entrainer, [](demande& d, const std::string& o, const std::string& v) { d.sortie = chemin(o, v); }},
    {"historique", true, pour_entrainer,
     [](demande& d, const std::string& o, const std::string& v) { d.historique = chemin(o, v); }},
    {"horizon", true, pour_prevoir,
     [](demande& d, const std::string& o, const std::string& v) {
         d.horizon = entier(o, v, 1, 2147483647, "un nombre entier de pas, au moins 1, est attendu");
     }},
    {"silencieux", false, pour_tous, [](demande& d, const std::string&, const std::string&) { d.silencieux = true; }},
    {"help", false, pour_tous, [](demande& d, const std::string&, const std::string&) { d.quoi = commande::aide; }},
    {"version", false, pour_tous, [](demande& d, const std::string&, const std::string&) { d.quoi = commande::version; }},
}};

// Expects the name without its "--" and returns null when no row has it. The pointer aims into the
// constant table, so it stays valid after the call.
const option* option_nommee(const std::string& nom) {
    for (const option& o : options)
        if (nom == o.nom) return &o;
    return nullptr;
}

// Ties the word typed first to the value stored in demande::quoi and to the bit tested against
// option::commandes. Help and version are not commands in this sense: they come in as options and
// set quoi from their own readers.
struct nom_commande {
    const char* nom;
    commande quoi;
    unsigned bit;
};
constexpr nom_commande commandes[3] = {{"entrainer", commande::entrainer, pour_entrainer},
                                       {"prevoir", commande::prevoir, pour_prevoir},
                                       {"evaluer", commande::evaluer, pour_evaluer}};

// The first option given among those that set how a table is read, or null.
const char* option_de_lecture(const options_tableau& t) {
    // The order of these tests only decides which option a message names when several were given.
    // --tableau and --valeurs are left out, because they say what the file is rather than how to
    // read it; verifier_tableau looks at them separately.
    if (t.y) return "--colonne-y";
    if (t.x) return "--colonne-x";
    if (t.separateur) return "--separateur";
    if (t.decimale) return "--decimale";
    // Two questions in one line: the optional says whether either option was given, its value says
    // which.
    if (t.entete) return *t.entete ? "--entete" : "--sans-entete";
    return nullptr;
}

// The table's options fit the data: a table named by --donnees, not an
// entry (which keeps its settings) nor a values file.
void verifier_tableau(const demande& d, const std::string& pour) {
    const options_tableau& t = d.tableau;
    const char* lecture = option_de_lecture(t);
    // This branch must return: --entree may come without --donnees, and the code after it
    // dereferences d.donnees. That dereference also relies on verifier having refused a demande
    // with neither of the two.
    if (d.entree) {
        if (t.tableau) throw erreur_usage(std::string(*t.tableau ? "--tableau" : "--valeurs") +
                                          " ne sert pas avec --entree : l'entrée dit ce qu'elle lit" + pour + ".");
        if (lecture) throw erreur_usage(std::string(lecture) +
                                        " ne sert pas avec --entree : une entrée du catalogue garde les réglages de "
                                        "son tableau" + pour + ".");
        return;
    }
    if (lecture && !lu_comme_tableau(*d.donnees, t))
        throw erreur_usage(std::string(lecture) + " ne sert qu'avec un tableau, et « " + *d.donnees +
                           " » est lu comme un fichier de valeurs ; --tableau le lit comme un tableau" + pour + ".");
    // The comparison with false holds only when --sans-entete was given, not when the header is
    // left to detection, since a header may then still supply names. A column given by number, or
    // as "ligne", has an empty nom and passes.
    for (const auto& [c, option] : {std::pair{t.x, "--colonne-x"}, std::pair{t.y, "--colonne-y"}})
        if (c && !c->nom.empty() && t.entete == false)
            throw erreur_usage(std::string(option) + " « " + c->nom +
                               " » : sans ligne d'en-tête (--sans-entete), une colonne se donne par son numéro" +
                               pour + ".");
}

// What each command needs besides what the options' readers check.
void verifier(const demande& d, const std::string& nom) {
    const std::string pour = " (" + nom + ")";
    // Has to come before verifier_tableau, which reads *d.donnees when there is no entry.
    if (!d.donnees && !d.entree)
        throw erreur_usage("--donnees (un fichier de valeurs ou un tableau) ou --entree (une entrée du catalogue) est "
                           "attendu" + pour + ".");
    verifier_tableau(d, pour);
    // Forecasting and evaluating need nothing more than this block; all the checks after it
    // concern training.
    if (d.quoi != commande::entrainer) {
        if (!d.reseau) throw erreur_usage("--reseau est attendu" + pour + ".");
        if (d.quoi == commande::prevoir && !d.horizon) throw erreur_usage("--horizon est attendu" + pour + ".");
        return;
    }
    if (d.reseau && !d.structure.empty())
        throw erreur_usage("--reseau et --structure s'excluent : le réseau est lu ou créé" + pour + ".");
    // Together with the check above, this leaves exactly one source for the network: a file to
    // read or sizes to create it from.
    if (!d.reseau && d.structure.empty()) throw erreur_usage("--reseau ou --structure est attendu" + pour + ".");
    if (!d.transferts.empty() && d.structure.empty())
        throw erreur_usage("--transfert ne sert qu'avec --structure" + pour + ".");
    // Layer 0 is the input and takes no transfer function: "10-5-1" has 2 computing layers, so
    // --transfert gives 2 functions or is left out. The test for an empty structure keeps size() -
    // 1 from wrapping round to a huge number when the network is read from a file.
    const std::size_t calculantes = d.structure.empty() ? 0 : d.structure.size() - 1;
    if (!d.transferts.empty() && d.transferts.size() != calculantes)
        throw erreur_usage("--transfert donne " + entier_texte(static_cast<long long>(d.transferts.size())) +
                           " fonction(s) pour " + entier_texte(static_cast<long long>(calculantes)) +
                           " couche(s) au-dessus de l'entrée" + pour + ".");
    // Must stay ahead of the two uses of *d.algo below.
    if (!d.algo) throw erreur_usage("--algorithme est attendu (passe, rprop, lm ou br)" + pour + ".");
    if (d.echelle && *d.algo == algorithme::passe_decrite)
        throw erreur_usage("--echelle ne sert qu'avec rprop, lm et br" + pour + ".");
    if (!d.sortie) throw erreur_usage("--sortie est attendu" + pour + ".");
    // Worked out only to learn whether validation has a share; d itself is left as given, without
    // the default filled in.
    const parts_division parts = d.division.value_or(division_par_defaut(*d.algo));
    // An explicit choice on early stopping decides; otherwise a validation share other than 0
    // turns it on. With lm and --division 85/0/15, --patience 10 is refused unless --arret-precoce
    // is given too; with 70/15/15 it is accepted.
    if (d.patience && !d.arret_precoce.value_or(parts.validation != 0))
        throw erreur_usage("--patience ne sert qu'avec l'arrêt précoce" + pour + ".");
}
}  // namespace

demande lire_demande(const std::vector<std::string>& arguments) {
    demande d;
    // Comes first because arguments[0] is read below without another test.
    if (arguments.empty()) throw erreur_usage("une commande est attendue : entrainer, prevoir ou evaluer.");
    std::size_t i = 0;
    // Until a command is recognised each option passes the mask, which lets --help and --version
    // stand alone. Other options typed without a command are read as well, then refused after the
    // loop.
    unsigned bit = pour_tous;
    std::string nom = "workbench-cli";
    const nom_commande* c = nullptr;
    for (const nom_commande& k : commandes)
        if (arguments[0] == k.nom) c = &k;
    if (c) {
        d.quoi = c->quoi;
        bit = c->bit;
        nom = c->nom;
        // Skips the command's word. Without a command i stays 0 and the loop reads the first
        // argument as an option.
        i = 1;
    } else if (arguments[0].rfind("--", 0) != 0) {
        throw erreur_usage("commande inconnue « " + arguments[0] + " » : entrainer, prevoir ou evaluer est attendu.");
    }
    // Holds bare names, without dashes or value, so "--passes 5" followed by "--passes=6" counts
    // as the same option given twice.
    std::set<std::string> donnees;
    for (; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A bare "--" is refused as well; it does not mark the end of the options here.
        if (a.rfind("--", 0) != 0 || a.size() == 2) throw erreur_usage("argument inattendu « " + a + " ».");
        // Only the first '=' splits, so a value such as a file name may contain others. In
        // "--passes=50" egal is 8, and the 8 - 2 = 6 characters after the dashes give "passes".
        const std::size_t egal = a.find('=');
        const std::string cle = a.substr(2, egal == std::string::npos ? std::string::npos : egal - 2);
        const option* o = option_nommee(cle);
        // From here on the name option means this string and hides the struct, which is why o is
        // declared just before.
        const std::string option = "--" + cle;
        if (!o) throw erreur_usage("option inconnue « " + option + " ».");
        // For example --horizon has mask 2 and entrainer has bit 1: they share nothing, so the
        // option is refused.
        if (!(o->commandes & bit)) throw erreur_usage(option + " ne sert pas à « " + nom + " ».");
        if (!donnees.insert(cle).second) throw erreur_usage(option + " est donnée deux fois.");
        // The readers of these two options overwrite the same field without looking at it, unlike
        // une_des_deux, so the clash is caught here.
        if ((cle == "arret-precoce" && donnees.count("sans-arret-precoce")) ||
            (cle == "sans-arret-precoce" && donnees.count("arret-precoce")))
            throw erreur_usage("--arret-precoce et --sans-arret-precoce s'excluent.");
        std::string valeur;
        if (o->avec_valeur) {
            // A separate argument that begins with "--" is not taken as a value; such a value has
            // to be joined with '='. A single dash does pass, so "--passes -5" reaches entier and
            // gets the message about the expected range.
            if (egal != std::string::npos)
                valeur = a.substr(egal + 1);
            else if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0)
                valeur = arguments[++i];
            else
                throw erreur_usage(option + " : une valeur est attendue.");
        } else if (egal != std::string::npos) {
            // The '=' alone is enough to refuse, even with nothing after it, as in "--echelle=".
            throw erreur_usage(option + " ne prend pas de valeur.");
        }
        o->lire(d, option, valeur);
        // Later arguments are not even looked at and verifier does not run. Earlier ones have
        // already been read, so a faulty option ahead of --help still throws.
        if (cle == "help" || cle == "version") return d;  // whatever follows
    }
    // Reached when the arguments were options only; verifier needs a real command to choose its
    // rules.
    if (!c) throw erreur_usage("une commande est attendue : entrainer, prevoir ou evaluer.");
    verifier(d, nom);
    return d;
}

std::string texte_version() { return std::string("workbench-cli ") + WORKBENCH_VERSION + "\n"; }

// The defaults quoted here (1000 passes, the divisions, a patience of 6) and the names of the
// transfer functions are plain text, not taken from the constants and arrays the program uses, so
// a change there has to be repeated here. The raw string prints its line breaks and indents as
// they stand.
std::string texte_aide() {
    return R"(Usage :
  workbench-cli entrainer (--donnees FICHIER [TABLEAU] | [--donnees fonctions.ini] --entree N)
                (--reseau FICHIER.mlp | --structure 10-5-1 [--transfert sym_sigmoid,lineaire])
                --algorithme passe|rprop|lm|br [--passes N] [--echelle] [--graine N]
                [--horloge P] [--division A/V/T] [--arret-precoce | --sans-arret-precoce]
                [--patience N] --sortie FICHIER.mlp [--historique FICHIER.csv]
  workbench-cli prevoir --reseau FICHIER.mlp (--donnees FICHIER [TABLEAU] | --entree N)
                --horizon H [--horloge P] [--graine N] > previsions.csv
  workbench-cli evaluer --reseau FICHIER.mlp (--donnees FICHIER [TABLEAU] | --entree N)
                [--horloge P] [--graine N]
  workbench-cli --help | --version
où TABLEAU : [--tableau | --valeurs] [--colonne-y C] [--colonne-x C|ligne]
  [--separateur S] [--decimale D] [--entete | --sans-entete]

Entraîne, fait prévoir ou évalue un perceptron multicouche comme la fenêtre
de l'établi : mêmes échantillons, mêmes passes, même fichier .mlp.

Données :
  --donnees FICHIER   un tableau (.csv, .tsv, .txt, .dat) ou un fichier de
                      valeurs (x puis y en réels simples) ; avec --entree, le
                      catalogue fonctions.ini où lire l'entrée
  --entree N          l'entrée N du catalogue (0 pour la première ; celui de
                      l'utilisateur si --donnees ne le nomme pas), générée
                      comme le fait « generer »
  --graine N          la graine du hasard (bruit des échantillons, poids
                      initiaux) ; sans elle, l'horloge

Tableaux (--donnees), lus comme la fenêtre d'import les lit ; ce qui n'est
pas donné est détecté comme elle le détecte :
  --tableau, --valeurs  lire le fichier comme un tableau, ou comme un fichier
                      de valeurs, quelle que soit son extension
  --colonne-y C       la colonne de y : son nom (celui de la ligne d'en-tête)
                      ou son numéro, à partir de 1
  --colonne-x C       la colonne de x (une colonne de dates compte les jours,
                      ou les heures, depuis la première date), ou « ligne » :
                      le numéro de ligne (0, 1, 2 ...)
  --separateur S      virgule, point-virgule, tabulation ou espaces
  --decimale D        point ou virgule
  --entete, --sans-entete  la première ligne nomme les colonnes, ou non

Réseau :
  --reseau FICHIER    un réseau enregistré (.mlp) ; une entrée : régression,
                      plusieurs : prévision
  --structure T       les tailles des couches, de l'entrée à la sortie
  --transfert F,...   la fonction de transfert de chaque couche au-dessus de
                      l'entrée, NOM ou NOM:PARAMETRE (binaire, sym_binaire,
                      lineaire, sat_lineaire, sym_sat_lineaire, sigmoid,
                      sym_sigmoid, gaussienne, stochastic, arctan, identite)

Apprentissage (entrainer) :
  --algorithme A      passe (« apprendre série »), rprop, lm
                      (Levenberg–Marquardt) ou br (Levenberg–Marquardt avec
                      régularisation bayésienne)
  --passes N          le nombre de passes (1000)
  --echelle           rprop, lm et br : entrées et cibles ramenées à [-1, 1]
  --division A/V/T    les parts apprentissage/validation/test des exemples,
                      en pour cent (70/15/15 pour rprop et lm, 85/0/15 pour
                      br, 100/0/0 pour passe) ; seuls ceux d'apprentissage
                      sont appris
  --arret-precoce, --sans-arret-precoce
                      arrêter quand l'erreur de validation ne baisse plus et
                      reprendre les poids de sa meilleure époque (par défaut
                      dès que la validation a une part)
  --patience N        les époques sans meilleure validation avant l'arrêt (6)
  --horloge P         prévision : l'entrée 0 est l'horloge de période P
  --sortie FICHIER    le réseau appris (.mlp ajouté au besoin)
  --historique F      les erreurs de chaque passe, en CSV

Prévision (prevoir) :
  --horizon H         les pas prévus depuis chaque point ; le CSV des
                      échantillons et des prévisions va sur la sortie standard

Autres :
  --silencieux        rien sur l'erreur standard, sauf les erreurs (ni la
                      progression, ni les réglages d'un tableau, l'unité de x
                      et les lignes ignorées)
  --help, --version

Ce qui n'est pas donné prend la valeur de la fenêtre à son ouverture.
Statut : 0 réussite, 1 ligne de commande fautive, 2 erreur de données ou de
fichier. Voir workbench-cli(1).
)";
}
