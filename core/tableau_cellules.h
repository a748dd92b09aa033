#pragma once
// One cell of a table read as a number or as a date. Window-free, no Qt.
#include <string>
#include <string_view>

enum class separateur_decimal { point, virgule };

// The cell without the spaces and tabs around it.
std::string_view rogner_cellule(std::string_view cellule);

// A real written with the decimal separator given (and no other: under the
// comma, "1.5" is not a number), an optional sign, an optional exponent, with
// spaces around. What does not read whole as a finite double is not a
// number: an empty cell, "NA", "NaN", "-", "inf", "1e999", "12 kg".
bool lire_nombre(std::string_view cellule, separateur_decimal decimale, double& valeur);

// A date, or a date and time, in seconds since 1970-01-01 00:00 (UTC when the
// cell gives its zone; otherwise the time as written, without a zone):
//   ISO 8601   "2012-01-01", "2012-01-01 13:00", "2012-01-01T13:00:00",
//              "2012-01-01T13:00:00.5Z", "2012-01-01T13:00+01:00" (or +0100, +01)
//   in words   "Jan 1 2000", "January 1, 2000", each possibly followed by a
//              time "13:00" or "13:00:00"
// Months in English, in any case; the year has four digits; spaces around
// are left aside. A day that its month does not have is not a date.
bool lire_date(std::string_view cellule, double& secondes);

// Seconds since 1970-01-01 00:00 as ISO 8601: "2012-01-01", with
// " 13:00" when the time is not midnight and ":05" when the seconds are not
// zero (whole seconds).
std::string texte_date(double secondes);
