#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework {

// A signed integer of any size, for the big-number helpers: parse, print, add, subtract,
// multiply, and divide truncating toward zero. Base 10^9 limbs, least significant first.
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(std::int64_t value);  // NOLINT: as implicit as a built-in integer
    // The integer part of a finite double, exactly; 0 for NaN and infinities.
    static BigInteger FromDouble(double value);
    // Optional blanks, an optional sign and decimal digits; nothing otherwise.
    static std::optional<BigInteger> Parse(std::string_view text);
    static BigInteger PowerOfTen(std::uint32_t exponent);

    std::string ToString() const;
    bool IsZero() const { return limbs_.empty(); }
    int Sign() const { return IsZero() ? 0 : (negative_ ? -1 : 1); }
    // The nearest double (infinity beyond its range).
    double ToDouble() const;

    BigInteger operator-() const;
    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Truncates toward zero; the divisor must not be zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

private:
    static constexpr std::uint32_t kBase = 1000000000;
    using Limbs = std::vector<std::uint32_t>;

    static int CompareMagnitude(const Limbs& a, const Limbs& b);
    static Limbs AddMagnitude(const Limbs& a, const Limbs& b);
    // a - b with a >= b.
    static Limbs SubtractMagnitude(const Limbs& a, const Limbs& b);
    static Limbs MultiplyMagnitude(const Limbs& a, const Limbs& b);
    static Limbs DivideMagnitude(const Limbs& a, const Limbs& b);
    static void Trim(Limbs& limbs);
    static BigInteger Make(Limbs limbs, bool negative);

    Limbs limbs_;
    bool negative_ = false;
};

}  // namespace GameFramework
