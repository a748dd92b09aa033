#pragma once
// The one QApplication of a window test program, made on first use and kept
// until the process ends.
#include <QApplication>

inline QApplication& application_de_test() {
    static int argc = 1;
    static char nom[] = "test";
    static char* argv[] = {nom, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}
