#include "workbench/user.h"

TfmUser::TfmUser(QWidget* parent) : QWidget(parent) {
    setObjectName("fmUser");
    setWindowTitle(QString::fromUtf8("apprentissage manuel"));
    // A secondary window: closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}
