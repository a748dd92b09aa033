// A table's cells read as numbers (either decimal separator, and what is not
// a number) and as dates, checked against the C library's timegm on the
// forms of the table and on random dates; dates written back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "core/tableau_cellules.h"

namespace {
// Seconds since 1970 of a UTC date and time, by the C library.
double reference(int a, int mo, int j, int h = 0, int mi = 0, int s = 0) {
    // The fields of tm count years from 1900 and months from 0, days from 1. Those not set here
    // stay at zero. timegm takes them as UTC, so the result does not depend on the time zone of
    // the machine, as it would with mktime.
    std::tm t{};
    t.tm_year = a - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = j;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return static_cast<double>(timegm(&t));
}
}  // namespace

TEST(CelluleNombre, sousLePointEtSousLaVirgule) {
    constexpr auto point = separateur_decimal::point, virgule = separateur_decimal::virgule;
    // Spaces and tabs around a number are accepted, anything else after it is not. Each separator
    // refuses the other's mark, and there is no thousands mark: "1.234,5" fails under the comma. A
    // value beyond double such as 1e999 is refused rather than read as infinity, and so are the
    // written forms of NaN and infinity.
    const struct {
        const char* texte;
        separateur_decimal d;
        bool lu;
        double valeur;
    } cas[] = {
        {"1.5", point, true, 1.5},        {" -2.25 ", point, true, -2.25},   {"+3", point, true, 3},
        {"1e3", point, true, 1000},       {"-1.5E-2", point, true, -0.015}, {".5", point, true, 0.5},
        {"0", point, true, 0},            {"1,5", virgule, true, 1.5},       {"-0,125", virgule, true, -0.125},
        {"12", virgule, true, 12},        {"1,5e2", virgule, true, 150},     {"\t7\t", point, true, 7},
        // What is not a number.
        {"", point, false, 0},            {"   ", point, false, 0},          {"NA", point, false, 0},
        {"NaN", point, false, 0},         {"nan", point, false, 0},          {"-", point, false, 0},
        {"inf", point, false, 0},         {"-infinity", point, false, 0},    {"1e999", point, false, 0},
        {"12 kg", point, false, 0},       {"1,5", point, false, 0},          {"1.5", virgule, false, 0},
        {"1.234,5", virgule, false, 0},   {"+-1", point, false, 0},          {"0x10", point, false, 0},
        {"1..5", point, false, 0},        {"--1", point, false, 0},          {"+", point, false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        double v = -99;
        EXPECT_EQ(lire_nombre(c.texte, c.d, v), c.lu);
        // The value is checked only when the cell was read. What v holds after a refusal is left
        // open.
        if (c.lu) {
            EXPECT_EQ(v, c.valeur);
        }
    }
}

TEST(CelluleDate, lesFormesIsoEtEnMotsDonnentLesSecondesDeTimegm) {
    // A zone is subtracted to reach UTC: 13:00-0230 is 15:30, and 00:30+01 on 1 January falls on
    // the last day of the year before. The fractions .25 and .5 are exact in binary, so the
    // seconds can be compared without tolerance.
    const struct {
        const char* texte;
        double attendu;
    } cas[] = {
        {"2012-01-01", reference(2012, 1, 1)},
        {" 2012-01-01 ", reference(2012, 1, 1)},
        {"2012-01-01 13:00", reference(2012, 1, 1, 13)},
        {"2012-01-01T13:00", reference(2012, 1, 1, 13)},
        {"2012-01-01t13:05:09", reference(2012, 1, 1, 13, 5, 9)},
        {"2012-01-01T13:00:00Z", reference(2012, 1, 1, 13)},
        {"2012-01-01T13:00:00.25Z", reference(2012, 1, 1, 13) + 0.25},
        {"2012-01-01T13:00:00,5", reference(2012, 1, 1, 13) + 0.5},
        {"2012-01-01T13:00+01:00", reference(2012, 1, 1, 12)},
        {"2012-01-01T13:00-0230", reference(2012, 1, 1, 15, 30)},
        {"2012-01-01T00:30+01", reference(2011, 12, 31, 23, 30)},
        {"2000-02-29", reference(2000, 2, 29)},
        {"1958-03-01", reference(1958, 3, 1)},
        {"1600-03-01", reference(1600, 3, 1)},
        {"9999-12-31T23:59:59", reference(9999, 12, 31, 23, 59, 59)},
        {"Jan 1 2000", reference(2000, 1, 1)},
        {"jan 1 2000", reference(2000, 1, 1)},
        {"Jan. 1 2000", reference(2000, 1, 1)},
        {"Feb 29 2000", reference(2000, 2, 29)},
        {"Dec 31, 1999", reference(1999, 12, 31)},
        {"January 15 2010", reference(2010, 1, 15)},
        {"SEPTEMBER 5, 2001", reference(2001, 9, 5)},
        {"Mar 1 2000 13:30", reference(2000, 3, 1, 13, 30)},
        {"Mar 1 2000 13:30:15", reference(2000, 3, 1, 13, 30, 15)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        double s = -1;
        ASSERT_TRUE(lire_date(c.texte, s));
        EXPECT_EQ(s, c.attendu);
    }
}

TEST(CelluleDate, ceQuiNEstPasUneDate) {
    // Besides broken forms, the list holds well-formed dates that do not exist: 1900-02-29, as a
    // century is a leap year only when divisible by 400, 30 February, or 24:00. An hour needs its
    // minutes, and a year its four digits, in both the ISO form and the one in words.
    for (const char* texte : {"", "2012", "2012-01", "2012-1-01", "12-01-01", "2012/01/01", "2012-13-01",
                              "2012-00-10", "2012-02-30", "2011-02-29", "1900-02-29", "2012-01-32", "2012-01-00",
                              "2012-01-01T", "2012-01-01T13", "2012-01-01T24:00", "2012-01-01T13:60",
                              "2012-01-01T13:00:61", "2012-01-01T13:00:00.", "2012-01-01T13:00+1",
                              "2012-01-01T13:00+25:00", "2012-01-01T13:00Zx", "2012-01-01x", "Jan 32 2000",
                              "Feb 30 2000", "Foo 1 2000", "Ja 1 2000", "Jan 1 00", "Jan 1", "Jan1 2000",
                              "Jan 1 2000 13", "1.5", "NA", "-"}) {
        SCOPED_TRACE(texte);
        double s = -1;
        EXPECT_FALSE(lire_date(texte, s));
    }
}

TEST(CelluleDate, desDatesAuHasardSontCellesDeTimegmEtSEcriventCommeLues) {
    std::mt19937 g(2012);
    // The years begin at 1583, the first full year of the Gregorian calendar. The fixed seed draws
    // from the same sequence in each run.
    std::uniform_int_distribution<int> annee(1583, 9999), mois(1, 12), jour(1, 31), heure(0, 23), minute(0, 59);
    for (int essai = 0; essai < 2000; ++essai) {
        const int a = annee(g), mo = mois(g), h = heure(g), mi = minute(g), s = minute(g);
        // The day is capped at 28 in February and 30 elsewhere, so each date drawn exists. The 29
        // February and the 31st are therefore never drawn here; the fixed cases above cover them.
        const int j = std::min(jour(g), 28 + (mo == 2 ? 0 : 2));
        char iso[40], court[40];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02dZ", a, mo, j, h, mi, s);
        SCOPED_TRACE(iso);
        double t;
        ASSERT_TRUE(lire_date(iso, t));
        EXPECT_EQ(t, reference(a, mo, j, h, mi, s));
        std::snprintf(court, sizeof court, "%04d-%02d-%02d %02d:%02d:%02d", a, mo, j, h, mi, s);
        // texte_date writes the shortest form that loses nothing: with seconds if they are not
        // zero, else the first 16 characters, "2012-01-01 13:00", else the first 10, the date
        // alone at midnight.
        const std::string attendu = s != 0 ? court : mi != 0 || h != 0 ? std::string(court, 16) : std::string(court, 10);
        EXPECT_EQ(texte_date(t), attendu);
    }
    // This moment is -60 seconds. The division into days must round down: rounding towards zero
    // would give day 0, 1 January 1970.
    EXPECT_EQ(texte_date(reference(1969, 12, 31, 23, 59)), "1969-12-31 23:59");
    EXPECT_EQ(texte_date(reference(1958, 3, 1)), "1958-03-01");
}
