#pragma once
// Controls and actions greyed out for a while (a continuous run) and given
// back, each with its own enabled state as it was: a control that was
// disabled before stays disabled, one disabled only through its group comes
// back with it.
#include <QAction>
#include <QPointer>
#include <QWidget>
#include <vector>

class verrou_controles {
public:
    explicit verrou_controles(const std::vector<QWidget*>& controles, const std::vector<QAction*>& actions = {});
    ~verrou_controles();
    verrou_controles(const verrou_controles&) = delete;
    verrou_controles& operator=(const verrou_controles&) = delete;

private:
    struct controle {
        QPointer<QWidget> widget;
        bool actif;  // its own state, apart from its parents'
    };
    struct action {
        QPointer<QAction> qaction;
        bool active;
    };
    std::vector<controle> controles_;
    std::vector<action> actions_;
};
