// Number texts of the program: always "." as decimal separator, whatever the
// system locale. Nothing here depends on the C or C++ locale.
#pragma once

#include <string>
#include <string_view>

namespace astro {

// Fixed-point text: the value rounded to `precision` significant digits and
// written with exactly `decimals` decimals (FormatFixed(3, 4, 2) == "3.00",
// FormatFixed(5.678, 4, 2) == "5.68", FormatFixed(-26.74, 3, 1) == "-26.7").
// A value with more integer digits than `precision` is written in exponent
// form with `precision` significant digits ("1.235E+004"). NaN gives "NAN",
// infinities "INF" and "-INF". precision is clamped to 1..18, decimals to 0..18.
std::string FormatFixed(double value, int precision, int decimals);

// The 23-character exponent form of the data files: a blank (or "-"), one
// digit, ".", 14 digits, "E", the exponent sign and four exponent digits.
// 44131.77801 -> " 4.41317780100000E+0004"; 3 -> " 3.00000000000000E+0000".
std::string FormatExponentReal(double value);

// Reads a real number in decimal or exponent form with "." as separator
// ("3", "-2.5", "4.41317780100000E+0004", "1e-3"). Leading and trailing
// blanks are allowed, anything else fails. Returns false on failure.
bool TryParseReal(std::string_view text, double& out);
// Reads a whole number (optional sign, digits, surrounding blanks).
bool TryParseInt(std::string_view text, long long& out);

}  // namespace astro
