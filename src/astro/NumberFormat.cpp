#include "astro/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace astro {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Scientific text of v with `digits` digits after the point: mantissa and
// decimal exponent.
void Scientific(double v, int digits, std::string& mantissa, int& exponent)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    mantissa = s.substr(0, e);
    exponent = std::atoi(s.c_str() + e + 1);
}

std::string ExponentText(double v, int sigDigits, int minExpDigits)
{
    std::string mant;
    int exp = 0;
    Scientific(v, std::max(0, sigDigits - 1), mant, exp);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%0*d", exp < 0 ? '-' : '+', minExpDigits, exp < 0 ? -exp : exp);
    return mant + eb;
}

}  // namespace

std::string FormatFixed(double value, int precision, int decimals)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 18);
    decimals = std::clamp(decimals, 0, 18);
    if (value == 0)
        value = 0;  // no "-0"
    std::string mant;
    int exp = 0;
    Scientific(value, precision - 1, mant, exp);
    if (exp + 1 > precision)
        return ExponentText(value, precision, 3);
    // The value is rounded once, at whichever of the two limits comes first:
    // the `decimals`-th decimal, or the `precision`-th significant digit
    // (then the decimals beyond it are zeros). Rounding to the significant
    // digits and then again to the decimals would turn 4.545 into 4.5 and 4.
    double rounded = value;
    if (exp + 1 + decimals > precision) {
        std::string s = mant + "e" + std::to_string(exp);
        std::from_chars(s.data(), s.data() + s.size(), rounded);
    }
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
    std::string out(buf, r.ptr);
    // A value that rounds to zero is written without a sign.
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);
    return out;
}

std::string FormatExponentReal(double value)
{
    if (std::isnan(value))
        return "                    NAN";
    if (std::isinf(value))
        return value < 0 ? "                   -INF" : "                    INF";
    std::string mant;
    int exp = 0;
    Scientific(std::fabs(value), 14, mant, exp);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%04d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return std::string(value < 0 ? "-" : " ") + mant + eb;
}

bool TryParseReal(std::string_view text, double& out)
{
    std::string_view s = Trim(text);
    if (s.empty())
        return false;
    if (s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

bool TryParseInt(std::string_view text, long long& out)
{
    std::string_view s = Trim(text);
    if (s.empty())
        return false;
    if (s.front() == '+')
        s.remove_prefix(1);
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return false;
    out = v;
    return true;
}

}  // namespace astro
