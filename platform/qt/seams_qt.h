#pragma once
// Installs the Qt implementations of every seam of platform/messages.h and
// platform/dialogues.h (message box with OK, error box, file dialogs, shell
// open through QDesktopServices, the executable's folder) and sets the
// program's decimal separator from QLocale::system(). Called once by the
// entry after the QApplication exists.
void installer_seams_qt();
// The decimal separator of QLocale::system() as one character ('.' or ',').
char separateur_locale_systeme();
