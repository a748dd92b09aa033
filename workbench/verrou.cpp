#include "workbench/verrou.h"

verrou_controles::verrou_controles(const std::vector<QWidget*>& controles) {
    for (QWidget* w : controles) {
        if (!w) continue;
        controles_.push_back({w, !w->testAttribute(Qt::WA_ForceDisabled)});
        w->setEnabled(false);
    }
}

// In the reverse order, so that a control listed twice gets its first state.
verrou_controles::~verrou_controles() {
    for (auto c = controles_.rbegin(); c != controles_.rend(); ++c)
        if (c->widget) c->widget->setEnabled(c->actif);
}
