#pragma once
// The general error display. Every connection to a handler runs through
// garder(): a handler called from inside another handler lets its exception
// travel up to the outer one; the outermost shows the error's text through
// afficher_erreur() and the program goes on with the next event. No exception
// ever reaches Qt's event loop.
#include <QObject>
#include <functional>
#include <utility>

void garder(const std::function<void()>& gestionnaire);

// QObject::connect(emetteur, signal, contexte, gestionnaire) through the guard.
// The handler receives the signal's arguments.
template <class Emetteur, class Signal, class Gestionnaire>
QMetaObject::Connection connecter(Emetteur* emetteur, Signal signal, const QObject* contexte,
                                  Gestionnaire gestionnaire) {
    return QObject::connect(emetteur, signal, contexte,
                            [g = std::move(gestionnaire)](auto&&... args) {
                                garder([&] { g(std::forward<decltype(args)>(args)...); });
                            });
}
