/*
 * Disables the given widgets and actions on construction and restores their recorded states on
 * destruction, skipping those destroyed meanwhile.
 */
#include "gui/widgets/verrou.h"

verrou_controles::verrou_controles(const std::vector<QWidget*>& controles, const std::vector<QAction*>& actions) {
    for (QWidget* w : controles) {
        if (!w) continue;
        // Qt sets this attribute on an explicit disable; isEnabled would also be false through a
        // disabled parent.
        controles_.push_back({w, !w->testAttribute(Qt::WA_ForceDisabled)});
        w->setEnabled(false);
    }
    for (QAction* a : actions) {
        if (!a) continue;
        actions_.push_back({a, a->isEnabled()});
        a->setEnabled(false);
    }
}

// In the reverse order, so that one listed twice gets its first state.
verrou_controles::~verrou_controles() {
    for (auto a = actions_.rbegin(); a != actions_.rend(); ++a)
        if (a->qaction) a->qaction->setEnabled(a->active);
    for (auto c = controles_.rbegin(); c != controles_.rend(); ++c)
        if (c->widget) c->widget->setEnabled(c->actif);
}
