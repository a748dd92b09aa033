#pragma once
// Watches the edits that step their value with the up and down arrow keys.
// The key is reported to the handler and then left to the edit, which still
// receives it as usual.
#include <QObject>
#include <functional>

class QLineEdit;

class filtre_fleches : public QObject {
public:
    using gestionnaire = std::function<void(QLineEdit* edit, int touche)>;
    filtre_fleches(QObject* parent, gestionnaire g);
    void surveiller(QLineEdit* edit);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    gestionnaire gestionnaire_;
};
