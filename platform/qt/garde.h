#pragma once
// The general error display. Every connection to a handler runs through
// garder(): an error of a handler called from inside another handler (through
// a signal of a control that the outer one changed) ends the outer handler
// too; the outermost shows the error's text through afficher_erreur() and the
// program goes on with the next event. No exception ever crosses Qt's code:
// the nested handler's error is kept aside while the signal returns through
// Qt, and raised again by changer() in the handler that made the change.
#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Runs the handler. Outermost (or first inside a dialog's own event loop):
// catches everything and shows it with afficher_erreur(), std::bad_alloc as
// "Mémoire insuffisante", an unknown exception as "Erreur inattendue"; an
// error kept aside by a nested handler and not raised again is shown at its
// end. Nested inside another guarded handler: keeps its error aside.
void garder(const std::function<void()>& gestionnaire);

// Makes a programmatic change of a control (setText, setChecked ...) whose
// signals may run guarded handlers, then raises the error one of them ended
// with, so that the handler making the change stops there.
void changer(const std::function<void()>& changement);

// How many guarded handlers are running (0 between events).
int profondeur_garde();

namespace garde_detail {
// Calls g with the first N of the signal's arguments, the largest N it accepts,
// so a handler may take all of them, a leading part, or none.
template <class G, class Tuple, std::size_t... I>
constexpr bool accepte(std::index_sequence<I...>) {
    return std::is_invocable_v<G&, std::tuple_element_t<I, Tuple>...>;
}

template <std::size_t N, class G, class Tuple>
void appeler(G& g, Tuple& args) {
    if constexpr (accepte<G, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            g(std::get<I>(args)...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler accepts none of the signal's argument lists");
        if constexpr (N > 0) appeler<N - 1>(g, args);
    }
}
}  // namespace garde_detail

// QObject::connect(emetteur, signal, contexte, gestionnaire) through the guard.
// The handler receives the signal's arguments, a leading part of them, or none:
// [](const QString&) {}, [](auto&&...) {}, [] {} all fit QLineEdit::textChanged.
template <class Emetteur, class Signal, class Gestionnaire>
QMetaObject::Connection connecter(Emetteur* emetteur, Signal signal, const QObject* contexte,
                                  Gestionnaire gestionnaire) {
    return QObject::connect(emetteur, signal, contexte,
                            [g = std::move(gestionnaire)](auto&&... args) mutable -> void {
                                auto liste = std::forward_as_tuple(args...);
                                garder([&] {
                                    garde_detail::appeler<sizeof...(args)>(g, liste);
                                });
                            });
}
