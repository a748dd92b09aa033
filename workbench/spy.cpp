#include "workbench/spy.h"

TfmSpy::TfmSpy(QWidget* parent) : QWidget(parent) {
    setObjectName("fmSpy");
    setWindowTitle(QString::fromUtf8("spy"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}
