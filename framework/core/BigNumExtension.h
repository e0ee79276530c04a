#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/BigInteger.h"

namespace GameFramework {

// A window of extra offline gain: from `starTime` to `endTime` (seconds), `multiple` in
// ten-thousandths of the base rate (10000 doubles it once more).
struct OfflineAdd {
    std::int32_t starTime = 0;
    std::int32_t endTime = 0;
    std::int32_t multiple = 0;
};

// Incremental-game quantities: big integers that carry two decimals as hundredths (12345 is
// 123.45), shown with a unit symbol per power of one thousand, multiplied, divided and raised by
// floating factors without losing their size. Main thread only (the symbols are shared).
class BigNumExtension {
public:
    // The symbols become the map's values in the map's order; symbol k is for 1000^(k + 1).
    static void SetBigNumSymbol(const std::map<std::int32_t, std::string>& symbols);
    // The integer in the text (0 when it does not parse), times 100 when `scaled`.
    static BigInteger GetPowByString(std::string_view text, bool scaled);
    // With `cutDecimals`, only the part before the first "." is read (an empty text is 0).
    static BigInteger GetPowByString(std::string_view text, bool cutDecimals, bool scaled);
    // The number of decimal characters of v / 100, less one.
    static std::int32_t GetDigit(const BigInteger& v);
    // v times f, exact to f's decimal text (7 significant digits for a float, 15 for a double).
    static BigInteger MulityWithFloat(const BigInteger& v, float f);
    static BigInteger MulityWithFloat(const BigInteger& v, double f);
    // v times f to seven decimals; at least 1.
    static BigInteger MulityWithTest(const BigInteger& v, float f);
    // (v * 100) / (f * 100 truncated); GameFrameworkException for a factor below 0.01.
    static BigInteger Division(const BigInteger& v, float f);
    // The ratio a / b as a float; 0 when either is 0.
    static float Division(const BigInteger& a, const BigInteger& b);
    // The scaled value v raised to p.
    static BigInteger Pow(const BigInteger& v, float p);
    // "123", "12.3", "1.20", "1", "0.05", "1.23K", "123K", "1.23M".
    static std::string BigToString(const BigInteger& v);
    static BigInteger OfflineGain(std::int32_t startTime, std::int32_t endTime, const BigInteger& perSecond,
                                  std::span<const OfflineAdd> adds);
    // a * b and a - b in decimal arithmetic of each operand's 15 significant digits, back to double.
    static double MultiplyFloat(double a, double b);
    static double ReductDouble(double a, double b);
};

}  // namespace GameFramework
