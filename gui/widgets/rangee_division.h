#pragma once
// The row of a division's three shares, "70 / 15 / 15 %", as the continuous
// training window and the network search both show it.
class QHBoxLayout;
class QLineEdit;
class QWidget;

// The three edits laid out with their separators ("lbBarre1", "lbBarre2",
// "lbPourcent"), children of parent.
QHBoxLayout* rangee_division(QWidget* parent, QLineEdit* apprentissage, QLineEdit* validation, QLineEdit* test);
