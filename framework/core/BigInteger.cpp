/*
 * Signed arithmetic is done in two layers: the magnitude helpers work on bare limb vectors and
 * ignore signs, while the operators choose the sign and the helper to call. Operator results pass
 * through Make, which trims high zero limbs and clears the sign of zero, so each number has one
 * representation. IsZero, the defaulted equality and CompareMagnitude depend on that form. The
 * helpers may return untrimmed limbs, so code that compares such a result without going through
 * Make has to call Trim first.
 */
#include "framework/core/BigInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GameFramework {

namespace {

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

BigInteger::BigInteger(std::int64_t value) {
    negative_ = value < 0;
    // Through unsigned so that the lowest int64 negates.
    std::uint64_t magnitude =
        negative_ ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Zero runs no pass and leaves no limbs; 1234567890123 becomes {567890123, 1234}.
    while (magnitude != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(magnitude % kBase));
        magnitude /= kBase;
    }
}

BigInteger BigInteger::Make(Limbs limbs, bool negative) {
    // Trimming comes first because only then does an empty vector mean zero; this is how -1 / 2
    // ends as plain 0 without a sign.
    Trim(limbs);
    BigInteger result;
    result.negative_ = negative && !limbs.empty();
    result.limbs_ = std::move(limbs);
    return result;
}

void BigInteger::Trim(Limbs& limbs) {
    while (!limbs.empty() && limbs.back() == 0) {
        limbs.pop_back();
    }
}

BigInteger BigInteger::FromDouble(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    const double whole = std::trunc(std::fabs(value));
    // Below 9.0e18 the value fits an int64, so the cast is defined and exact.
    if (whole < 9.0e18) {
        const BigInteger small(static_cast<std::int64_t>(whole));
        return value < 0 ? -small : small;
    }
    // Exactly: a 53-bit mantissa times a power of two.
    int exponent = 0;
    const double fraction = std::frexp(whole, &exponent);
    BigInteger result(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
    const BigInteger two(2);
    // The mantissa already covers 53 bits, so only the remaining powers of two are multiplied in:
    // 2^64 has exponent 65 and mantissa 2^52, and twelve doublings restore it.
    for (int i = 53; i < exponent; ++i) {
        result = result * two;
    }
    return value < 0 ? -result : result;
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    Limbs limbs;
    // Groups of nine digits are taken from the right so that each is exactly one limb:
    // "1234567890" gives 234567890, then 1. Leading zeros may produce zero limbs, which Make
    // trims.
    for (std::size_t stop = end; stop > begin;) {
        // Comparing against begin + 9 before subtracting keeps the unsigned index from wrapping on
        // the last, shorter group.
        const std::size_t start = stop >= begin + 9 ? stop - 9 : begin;
        std::uint32_t limb = 0;
        for (std::size_t i = start; i < stop; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            limb = limb * 10 + static_cast<std::uint32_t>(text[i] - '0');
        }
        limbs.push_back(limb);
        stop = start;
    }
    return Make(std::move(limbs), negative);
}

BigInteger BigInteger::PowerOfTen(std::uint32_t exponent) {
    // Whole groups of nine zeros become zero limbs and the rest goes into the top limb: 10^20 is
    // {0, 0, 100}.
    Limbs limbs(exponent / 9, 0);
    std::uint32_t top = 1;
    for (std::uint32_t i = 0; i < exponent % 9; ++i) {
        top *= 10;
    }
    limbs.push_back(top);
    return Make(std::move(limbs), false);
}

std::string BigInteger::ToString() const {
    if (limbs_.empty()) {
        return "0";
    }
    std::string text = negative_ ? "-" : "";
    text += std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs_[i]);
        // Limbs below the top one need their leading zeros back: {5, 1} prints as 1000000005, not
        // 15.
        text.append(9 - limb.size(), '0');
        text += limb;
    }
    return text;
}

double BigInteger::ToDouble() const {
    return std::strtod(ToString().c_str(), nullptr);
}

BigInteger BigInteger::operator-() const {
    return Make(limbs_, !negative_);
}

// More limbs means larger only when both sides are trimmed; {5, 0} would otherwise rank above {7}.
int BigInteger::CompareMagnitude(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

BigInteger::Limbs BigInteger::AddMagnitude(const Limbs& a, const Limbs& b) {
    // The extra limb takes the final carry, which is at most 1; it often stays zero until Make
    // trims it.
    Limbs sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        std::uint64_t digit = carry;
        digit += i < a.size() ? a[i] : 0;
        digit += i < b.size() ? b[i] : 0;
        sum[i] = static_cast<std::uint32_t>(digit % kBase);
        carry = static_cast<std::uint32_t>(digit / kBase);
    }
    return sum;
}

BigInteger::Limbs BigInteger::SubtractMagnitude(const Limbs& a, const Limbs& b) {
    Limbs difference(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t digit = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
        // A negative digit borrows one base from the next limb: {0, 1} - {1} gives -1 + 10^9 =
        // 999999999, then 1 - 1 = 0. A borrow out of the top limb would be lost, hence the
        // precondition on a and b.
        borrow = digit < 0 ? 1 : 0;
        difference[i] = static_cast<std::uint32_t>(digit + borrow * kBase);
    }
    return difference;
}

BigInteger::Limbs BigInteger::MultiplyMagnitude(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) {
        return {};
    }
    std::vector<std::uint64_t> wide(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            // The stored limb, both factors and the carry are each below 10^9, so the sum is at
            // most 10^18 - 1 and fits 64 bits.
            const std::uint64_t digit = wide[i + j] + static_cast<std::uint64_t>(a[i]) * b[j] + carry;
            wide[i + j] = digit % kBase;
            carry = digit / kBase;
        }
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            const std::uint64_t digit = wide[k] + carry;
            wide[k] = digit % kBase;
            carry = digit / kBase;
        }
    }
    return Limbs(wide.begin(), wide.end());
}

BigInteger::Limbs BigInteger::DivideMagnitude(const Limbs& a, const Limbs& b) {
    if (CompareMagnitude(a, b) < 0) {
        return {};
    }
    if (b.size() == 1) {
        Limbs quotient(a.size(), 0);
        std::uint64_t remainder = 0;
        for (std::size_t i = a.size(); i-- > 0;) {
            // The remainder stays below the divisor, so this cannot overflow. For 3000000000 / 2
            // the top limb 3 gives 1 and leaves 1, then 1000000000 / 2 gives 500000000.
            const std::uint64_t current = remainder * kBase + a[i];
            quotient[i] = static_cast<std::uint32_t>(current / b[0]);
            remainder = current % b[0];
        }
        return quotient;
    }
    // Long division a limb at a time; each quotient limb found by binary search.
    Limbs quotient(a.size(), 0);
    Limbs remainder;
    for (std::size_t i = a.size(); i-- > 0;) {
        // Inserting at the front multiplies the remainder by the base and brings down the next
        // limb. Trim removes the zero limb left when both were zero, which CompareMagnitude relies
        // on.
        remainder.insert(remainder.begin(), a[i]);
        Trim(remainder);
        std::uint32_t low = 0;
        std::uint32_t high = kBase - 1;
        while (low < high) {
            // Rounding the middle up guarantees progress: with high = low + 1, rounding down would
            // give mid = low and the loop would never end.
            const std::uint32_t mid = low + (high - low + 1) / 2;
            Limbs product = MultiplyMagnitude(b, {mid});
            Trim(product);
            if (CompareMagnitude(product, remainder) <= 0) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        quotient[i] = low;
        if (low != 0) {
            Limbs taken = MultiplyMagnitude(b, {low});
            Trim(taken);
            remainder = SubtractMagnitude(remainder, taken);
            Trim(remainder);
        }
    }
    return quotient;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    if (a.negative_ == b.negative_) {
        return BigInteger::Make(BigInteger::AddMagnitude(a.limbs_, b.limbs_), a.negative_);
    }
    // With opposite signs the smaller magnitude is taken from the larger, whose sign wins: 5 + -8
    // is -(8 - 5) = -3.
    if (BigInteger::CompareMagnitude(a.limbs_, b.limbs_) >= 0) {
        return BigInteger::Make(BigInteger::SubtractMagnitude(a.limbs_, b.limbs_), a.negative_);
    }
    return BigInteger::Make(BigInteger::SubtractMagnitude(b.limbs_, a.limbs_), b.negative_);
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return a + -b;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Make(BigInteger::MultiplyMagnitude(a.limbs_, b.limbs_), a.negative_ != b.negative_);
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Make(BigInteger::DivideMagnitude(a.limbs_, b.limbs_), a.negative_ != b.negative_);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.Sign() != b.Sign()) {
        return a.Sign() <=> b.Sign();
    }
    const int magnitude = BigInteger::CompareMagnitude(a.limbs_, b.limbs_);
    // Between two negatives the larger magnitude is the smaller number, so the comparison is
    // turned round: -5 sorts before -3.
    return a.negative_ ? 0 <=> magnitude : magnitude <=> 0;
}

}  // namespace GameFramework
