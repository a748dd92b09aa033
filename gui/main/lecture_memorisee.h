#pragma once
// Reading real-valued edits that a long run reads at every pass (the eight
// coefficient edits): lire_reel gives a value that depends only on the text
// and the program's separator, so a text read before gives back the value
// it gave without being converted again. The value is always reel_de's.
class QLineEdit;

double reel_de_memorise(const QLineEdit* edit);
