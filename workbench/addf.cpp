#include "workbench/addf.h"

TfmAjouterF::TfmAjouterF(QWidget* parent) : QDialog(parent) {
    setObjectName("fmAjouterF");
    setWindowTitle(QString::fromUtf8("ajouter une fonction"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}
