#include "workbench/apropos.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName("Form2");
    setWindowTitle(QString::fromUtf8("A propos"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}
