#pragma once
// The add-function dialog of the catalogue (modal).
#include <QDialog>

class TfmAjouterF : public QDialog {
    Q_OBJECT

public:
    explicit TfmAjouterF(QWidget* parent = nullptr);
};
