/*
 * Fractional factors are applied to big integers by way of decimal text: a factor becomes an
 * integer and a count of decimals, the product is taken exactly, and one division by a power of
 * ten truncates it. Pow builds on the same route, and the two double helpers do similar work
 * through a decimal mantissa and exponent. The only state is the symbol list, which
 * SetBigNumSymbol fills and BigToString reads, so the symbols have to be set before amounts are
 * shown with units.
 */
#include "framework/core/BigNumExtension.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "framework/core/GameFrameworkException.h"
#include "framework/core/NumberText.h"

namespace GameFramework {

namespace {

// Built on the first call, so its use does not depend on the order in which static objects are
// initialised.
std::vector<std::string>& Symbols() {
    static std::vector<std::string> symbols;
    return symbols;
}

// The factor's digits and the count of them after the point, from its general text (or its
// two-decimal fixed text where the general one has an exponent).
BigInteger MultiplyByText(const BigInteger& v, double factor, int significantDigits) {
    std::string text = NumberText::FormatGeneral(factor, significantDigits);
    if (text.find('E') != std::string::npos) {
        // The largest double has 309 digits before the point, so sign, point and two decimals
        // still fit in 400 characters.
        char fixed[400];
        std::snprintf(fixed, sizeof fixed, "%.2f", factor);
        text = fixed;
    }
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    std::string digits;
    // The sign is left out here and put back at the end from the factor itself.
    for (const char c : text) {
        if (c != '.' && c != '-') {
            digits += c;
        }
    }
    const BigInteger magnitude = BigInteger::Parse(digits).value_or(BigInteger{});
    // Multiplying before dividing means a single truncation: a factor of 1.25 gives digits 125 and
    // 2 decimals, so v = 200 becomes 125 * 200 / 100 = 250.
    const BigInteger product = magnitude * v / BigInteger::PowerOfTen(static_cast<std::uint32_t>(decimals));
    return factor < 0 ? -product : product;
}

// A double read as the decimal of its 15 significant digits: mantissa and power of ten.
struct Decimal {
    BigInteger mantissa;
    int exponent = 0;
};

Decimal ToDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", value);
    const std::string s = text;
    const std::size_t e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (s[i] != '.') {
            digits += s[i];
        }
    }
    return {BigInteger::Parse(digits).value_or(BigInteger{}), std::atoi(s.c_str() + e + 1) - 14};
}

// Letting strtod read mantissa and exponent together rounds once; scaling by a floating power of
// ten would round again.
double FromDecimal(const BigInteger& mantissa, int exponent) {
    const std::string text = mantissa.ToString() + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

TOWER_REGISTER_RESET(BigNumExtension, [] { Symbols().clear(); })

void BigNumExtension::SetBigNumSymbol(const std::map<std::int32_t, std::string>& symbols) {
    // Clearing first makes a second call replace the symbols instead of appending to them.
    Symbols().clear();
    for (const auto& [key, symbol] : symbols) {
        Symbols().push_back(symbol);
    }
}

BigInteger BigNumExtension::GetPowByString(std::string_view text, bool scaled) {
    // Parse takes no decimal point, so "1.5" gives 0 here; the overload that cuts decimals reads
    // it as 1.
    const BigInteger value = BigInteger::Parse(text).value_or(BigInteger{});
    return scaled ? value * BigInteger(100) : value;
}

BigInteger BigNumExtension::GetPowByString(std::string_view text, bool cutDecimals, bool scaled) {
    if (cutDecimals) {
        if (text.empty()) {
            return {};
        }
        // Without a point, find returns npos and substr keeps the whole text. A text such as ".5"
        // becomes empty and yields 0.
        text = text.substr(0, text.find('.'));
    }
    return GetPowByString(text, scaled);
}

std::int32_t BigNumExtension::GetDigit(const BigInteger& v) {
    // 12345 gives "123" and so 2; anything from 0 to 99 gives "0" and so 0. A minus sign counts as
    // a character.
    return static_cast<std::int32_t>((v / BigInteger(100)).ToString().size()) - 1;
}

BigInteger BigNumExtension::MulityWithFloat(const BigInteger& v, float f) {
    // An infinity has no digits to multiply by, so the largest finite float of the same sign
    // stands in.
    if (std::isinf(f)) {
        f = std::copysign(std::numeric_limits<float>::max(), f);
    }
    return MultiplyByText(v, f, 7);
}

BigInteger BigNumExtension::MulityWithFloat(const BigInteger& v, double f) {
    if (std::isinf(f)) {
        f = std::copysign(std::numeric_limits<double>::max(), f);
    }
    return MultiplyByText(v, f, 15);
}

BigInteger BigNumExtension::MulityWithTest(const BigInteger& v, float f) {
    // In float arithmetic, as the factor is given.
    const double scaled = f * 10000000.0f;
    // The bound keeps the cast within int64. NaN fails the comparison and goes to FromDouble,
    // which makes it 0.
    const BigInteger factor = std::fabs(scaled) < 9.2e18 ? BigInteger(static_cast<std::int64_t>(scaled))
                                                         : BigInteger::FromDouble(scaled);
    const BigInteger result = v * factor / BigInteger(10000000);
    // Only a zero result is replaced, so v = 0 also gives 1, while a negative product stays
    // negative.
    return result.IsZero() ? BigInteger(1) : result;
}

BigInteger BigNumExtension::Division(const BigInteger& v, float f) {
    // A factor of 2.5 becomes 250, so v = 1000 gives 100000 / 250 = 400. NaN and infinities become
    // 0 and throw as well.
    const BigInteger divisor = BigInteger::FromDouble(f * 100.0f);
    if (divisor.IsZero()) {
        throw GameFrameworkException("The factor of a division is below 0.01.");
    }
    return v * BigInteger(100) / divisor;
}

float BigNumExtension::Division(const BigInteger& a, const BigInteger& b) {
    if (a.IsZero() || b.IsZero()) {
        return 0.0f;
    }
    // Nine more digits than the divisor keep the float's precision however small the ratio.
    const std::string digitsOfB = b.ToString();
    const auto shift = static_cast<std::uint32_t>(digitsOfB.size() + 9);
    // For 1 / 3 the shift is 1 + 9 = 10, and 10^10 / 3 = 3333333333 is then scaled back to
    // 0.3333333333.
    const BigInteger scaled = a * BigInteger::PowerOfTen(shift) / b;
    return static_cast<float>(scaled.ToDouble() / std::pow(10.0, static_cast<double>(shift)));
}

BigInteger BigNumExtension::Pow(const BigInteger& v, float p) {
    const std::string s = (v / BigInteger(100)).ToString();
    // Only the first three digits of the whole part count, as a number d.dd times 10^b. For v =
    // 20000 (200.00) and p = 2, 2.00 squared is 4 and e = 2 * 2 = 4, giving 4 * 10^4 = 40000,
    // stored as 4000000.
    std::string mantissaText(1, s[0]);
    mantissaText += '.';
    mantissaText += s.size() > 1 ? s[1] : '0';
    mantissaText += s.size() > 2 ? s[2] : '0';
    double m = NumberText::ParseDouble(mantissaText).value_or(1.0);
    m = std::pow(m, static_cast<double>(p));
    const double b = static_cast<double>(s.size()) - 1.0;
    const double e = b * static_cast<double>(p);
    const double whole = std::trunc(e);
    // 10 to a negative whole power truncates to 0.
    const BigInteger big =
        whole >= 0 ? BigInteger::PowerOfTen(static_cast<std::uint32_t>(whole)) : BigInteger(0);
    // The fractional part of the exponent cannot go into an integer power of ten, so it joins the
    // mantissa as a factor.
    const double c = std::pow(10.0, e - whole);
    return MulityWithFloat(big, static_cast<float>(m * c)) * BigInteger(100);
}

std::string BigNumExtension::BigToString(const BigInteger& v) {
    if (v.IsZero()) {
        return "0";
    }
    const std::string digits = v.ToString();
    std::string text;
    std::string unit;
    if (v < BigInteger(100000)) {
        std::string padded = digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
        padded.insert(padded.size() - 2, ".");
        if (digits.size() > 3) {
            // Four characters always reach the point, as there are at most five digits here: 1234
            // gives "12.3" and 12345 gives "123.", whose bare point is cut below.
            text = padded.substr(0, 4);
        } else {
            text = padded.size() < 4 ? std::string(4 - padded.size(), '0') + padded : padded;
        }
        const std::size_t point = text.find('.');
        if (text.find_first_not_of('0', point + 1) == std::string::npos) {
            text.resize(point);
        }
    } else {
        const std::string t = (v / BigInteger(100)).ToString();
        const std::vector<std::string>& symbols = Symbols();
        // Without symbols there is no unit to show: the whole amount, plain.
        if (symbols.empty()) {
            return t;
        }
        const std::size_t length = t.size();
        // The whole part has at least four digits here, so groups is at least 1. Lengths divisible
        // by three give one group back to keep up to three digits before the point: 1234 shows as
        // 1.23 and 123456 as 123, both with the first symbol.
        std::size_t groups = length / 3;
        if (length % 3 == 0) {
            --groups;
        }
        unit = groups > symbols.size() ? symbols.back() : symbols[groups - 1];
        text = t;
        text.insert(length - 3 * groups, ".");
        text.resize(4);
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + unit;
}

BigInteger BigNumExtension::OfflineGain(std::int32_t startTime, std::int32_t endTime,
                                        const BigInteger& perSecond, std::span<const OfflineAdd> adds) {
    // Widening to 64 bits before subtracting avoids int32 overflow for times far apart.
    const BigInteger base = BigInteger(std::int64_t{endTime} - startTime) * perSecond;
    BigInteger extra;
    for (const OfflineAdd& add : adds) {
        if (startTime >= add.endTime || add.starTime >= endTime) {
            continue;
        }
        if (add.starTime >= add.endTime) {
            engine::Log::Warning("离线增量收益结束时间不能小于开始时间");
            continue;
        }
        // Only the shared part counts: for the period 0 to 100 and a window from 50 to 200 it is
        // 50. With 10 per second and multiple 5000 that adds 50 * 10 * 5000 / 10000 = 250 to a
        // base of 1000.
        const std::int64_t overlap =
            std::int64_t{std::min(endTime, add.endTime)} - std::int64_t{std::max(startTime, add.starTime)};
        extra = extra + BigInteger(overlap) * perSecond * BigInteger(add.multiple);
    }
    // Dividing once after the loop lets the fractions of several windows add up before truncation.
    return base + extra / BigInteger(10000);
}

double BigNumExtension::MultiplyFloat(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return a * b;
    }
    const Decimal x = ToDecimal(a);
    const Decimal y = ToDecimal(b);
    // Exponents add as mantissas multiply, so 0.1 * 3 gives 0.3 and not 0.30000000000000004.
    return FromDecimal(x.mantissa * y.mantissa, x.exponent + y.exponent);
}

double BigNumExtension::ReductDouble(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return a - b;
    }
    const Decimal x = ToDecimal(a);
    const Decimal y = ToDecimal(b);
    // Both mantissas are brought to the smaller exponent, which keeps them whole and the casts
    // below non-negative: for 1000 - 0.5 the exponents are -11 and -15, so the left one is
    // multiplied by 10^4.
    const int exponent = std::min(x.exponent, y.exponent);
    const BigInteger left =
        x.mantissa * BigInteger::PowerOfTen(static_cast<std::uint32_t>(x.exponent - exponent));
    const BigInteger right =
        y.mantissa * BigInteger::PowerOfTen(static_cast<std::uint32_t>(y.exponent - exponent));
    return FromDecimal(left - right, exponent);
}

}  // namespace GameFramework
