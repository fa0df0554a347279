// Conversion between decimal numbers and binary or hexadecimal digit texts.
//
// The double forms work through 32-bit integers, as the number converter has always done; the
// exact forms take whole numbers of any length. Those go through 32-bit limbs, where binary and
// hexadecimal digits are plain bit fields, and the decimal side is converted by splitting at
// powers of the base, so a long number costs a few long products instead of one division per digit.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numcore/bin256/BinNatural.h"
#include "numcore/bin256/Radix.h"
#include "numcore/engine/NumCore.h"
#include "numcore/kernel/DecimalText.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace {

namespace nb = numcore::bin256;

constexpr char kDigitChars[] = "0123456789ABCDEF";
constexpr unsigned kBinBits = 1;
constexpr unsigned kHexBits = 4;

// A character that is no digit of the base counts 0: callers pass digits only, and a stray sign
// or prefix must not shift the digits beside it.
unsigned DigitValue(char c, unsigned bits) {
    unsigned v = 16;
    if (c >= '0' && c <= '9') v = unsigned(c - '0');
    else if (c >= 'A' && c <= 'F') v = unsigned(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') v = unsigned(c - 'a' + 10);
    return v < (1u << bits) ? v : 0;
}

double DigitsToDouble(std::string_view digits, unsigned bits) {
    double sum = 0;
    int place = 0;
    for (std::size_t i = digits.size(); i-- > 0; ++place) {
        // Zero digits add nothing; skipping them keeps 0 x infinity (places past the double's
        // range) from turning the sum into a NaN.
        if (const unsigned v = DigitValue(digits[i], bits)) sum += std::ldexp(double(v), place * int(bits));
    }
    return sum;
}

// DigitValue of every character, for the bases 2 and 16.
struct CharDigits {
    std::uint8_t value[256];
};

CharDigits MakeCharDigits(unsigned bits) {
    CharDigits t{};
    for (unsigned c = 0; c < 256; ++c) t.value[c] = std::uint8_t(DigitValue(char(c), bits));
    return t;
}

nb::Limbs DigitsToLimbs(std::string_view digits, unsigned bits) {
    static const CharDigits hex = MakeCharDigits(kHexBits), bin = MakeCharDigits(kBinBits);
    const CharDigits& table = bits == kHexBits ? hex : bin;
    const std::size_t perLimb = 32 / bits;
    nb::Limbs r((digits.size() + perLimb - 1) / perLimb, 0);
    // A limb at a time from the low end, its digits most significant first.
    std::size_t end = digits.size();
    for (nb::Limb& limb : r) {
        const std::size_t begin = end > perLimb ? end - perLimb : 0;
        nb::Limb v = 0;
        for (std::size_t i = begin; i < end; ++i) v = (v << bits) | table.value[static_cast<unsigned char>(digits[i])];
        limb = v;
        end = begin;
    }
    nb::Trim(r);
    return r;
}

std::size_t BitLength(const nb::Limbs& x) {
    return x.empty() ? 0 : (x.size() - 1) * 32 + std::size_t(std::bit_width(x.back()));
}

// Bits [lo, lo + 64) of x (those past its end are zero).
std::uint64_t Bits64(const nb::Limbs& x, std::size_t lo) {
    std::uint64_t r = 0;
    for (unsigned k = 0; k < 64; k += 32) {
        const std::size_t bit = lo + k;
        const std::size_t limb = bit / 32, shift = bit % 32;
        std::uint64_t part = limb < x.size() ? x[limb] >> shift : 0;
        if (shift && limb + 1 < x.size()) part |= std::uint64_t(x[limb + 1]) << (32 - shift);
        r |= (part & 0xFFFFFFFFu) << k;
    }
    return r;
}

// Progress once the digits below bit `shift` are written: (x0 - p) * 1000 / x0 with p = x0 >> shift.
// Small numbers take the formula as it stands; longer ones the ratio p / x0 from their top bits,
// since their values do not fit a double.
float ProgressAfter(const nb::Limbs& x0, std::size_t bitLength, std::size_t shift) {
    if (bitLength == 0) return 1000.0f;  // 0 / 0: the one digit is all the work
    if (bitLength <= 53) {
        const double x = double(Bits64(x0, 0));
        const double p = shift < 64 ? double(Bits64(x0, 0) >> shift) : 0.0;
        return float((x - p) * 1000 / x);
    }
    if (shift >= bitLength) return 1000.0f;
    const std::size_t lowX = bitLength > 64 ? bitLength - 64 : 0;
    const std::size_t lowP = std::max(shift, lowX);
    const double ratio =
        std::ldexp(double(Bits64(x0, lowP)) / double(Bits64(x0, lowX)), int(lowP - shift) - int(lowX));
    return float((1.0 - ratio) * 1000.0);
}

// The digits of every byte value in base 2^bits, most significant first.
struct ByteDigits {
    char chars[256][8];
};

ByteDigits MakeByteDigits(unsigned bits) {
    ByteDigits t{};
    const unsigned perByte = 8 / bits, mask = (1u << bits) - 1;
    for (unsigned b = 0; b < 256; ++b) {
        for (unsigned j = 0; j < perByte; ++j) t.chars[b][perByte - 1 - j] = kDigitChars[(b >> (j * bits)) & mask];
    }
    return t;
}

// Writes the digits k, k + 1, ... of x (from the low end, k at a byte's first) into out, whose
// last place is digit 0, while whole bytes of digits fit; gives the first digit not written.
template <unsigned kBits>
std::size_t WholeBytes(const nb::Limbs& x, std::size_t k, std::string& out) {
    constexpr std::size_t perByte = 8 / kBits;
    static const ByteDigits table = MakeByteDigits(kBits);
    const auto* bytes = reinterpret_cast<const unsigned char*>(x.data());
    static_assert(std::endian::native == std::endian::little, "limbs read as bytes, least significant first");
    const std::size_t count = out.size();
    for (; k + perByte <= count; k += perByte)
        std::memcpy(&out[count - k - perByte], table.chars[bytes[k / perByte]], perByte);
    return k;
}

// The integer part of number text, sign dropped; anything but digits there is a type mismatch.
std::string_view IntegerDigits(std::string_view num) {
    if (!num.empty() && num.front() == '-') num.remove_prefix(1);
    num = num.substr(0, num.find('.'));
    if (!kernel::AllDigits(num)) throw platform::RuntimeError(platform::errTypeMismatch);
    return num;
}

}  // namespace

double NumCore::FromBin(const std::string& Num) { return DigitsToDouble(Num, kBinBits); }

double NumCore::FromHex(const std::string& Num) { return DigitsToDouble(Num, kHexBits); }

std::string NumCore::ToBin(double Num) { return DoubleToDigits(Num, kBinBits, false); }

std::string NumCore::ToHex(double Num) { return DoubleToDigits(Num, kHexBits, true); }

std::string NumCore::DoubleToDigits(double Num, unsigned bits, bool progress) {
    const std::int32_t base = std::int32_t(1) << bits;
    const double x0 = std::fabs(Num);
    double x = x0;
    std::string out;
    do {
        // Rounded half to even at the first step (2.5 gives 2); too large is overflow.
        const std::int32_t n = platform::ToInt32(x);
        out.push_back(kDigitChars[n % base]);
        x = double(n / base);
        if (progress) IndexCalculate(x0 == 0 ? 1000.0f : float((x0 - x) * 1000 / x0));
    } while (!(x < 1));
    std::reverse(out.begin(), out.end());
    return out;
}

std::string NumCore::FromBinIn(const std::string& Num) { return DigitsInToDecimal("FromBinIn", Num, kBinBits); }

std::string NumCore::FromHexIn(const std::string& Num) { return DigitsInToDecimal("FromHexIn", Num, kHexBits); }

std::string NumCore::ToBinIn(const std::string& Num) { return DecimalToDigitsIn("ToBinIn", Num, kBinBits, false); }

std::string NumCore::ToHexIn(const std::string& Num) { return DecimalToDigitsIn("ToHexIn", Num, kHexBits, true); }

std::function<void()> NumCore::ConversionBreather() {
    return [this] { PaceTick(); };
}

std::string NumCore::DigitsInToDecimal(const char* routine, const std::string& Num, unsigned bits) {
    Operation op(*this, routine, {Num});
    if (op.Refused()) return {};
    if (StopRequested()) return op.Stop();
    try {
        return op.Finish(nb::LimbsToDecimal(DigitsToLimbs(Num, bits), ConversionBreather()));
    } catch (...) {
        return ConversionFailed(op);
    }
}

std::string NumCore::DecimalToDigitsIn(const char* routine, const std::string& Num, unsigned bits,
                                       bool progress) {
    Operation op(*this, routine, {Num});
    if (op.Refused()) return {};
    if (StopRequested()) return op.Stop();
    try {
        const nb::Limbs x0 = nb::DecimalToLimbs(IntegerDigits(Num), ConversionBreather());
        const std::size_t length = BitLength(x0);
        const std::size_t count = std::max<std::size_t>(1, (length + bits - 1) / bits);
        const unsigned perLimb = 32 / bits;
        const nb::Limb mask = (nb::Limb(1) << bits) - 1;
        // Digit k from the low end goes to place count - 1 - k: no reversal afterwards.
        std::string out(count, '0');
        const auto digit = [&](std::size_t k) {
            const nb::Limb limb = k / perLimb < x0.size() ? x0[k / perLimb] : 0;
            out[count - 1 - k] = kDigitChars[(limb >> ((k % perLimb) * bits)) & mask];
        };
        // The figure climbs to 1000 within the first few digits: it is raised at each digit that
        // changes it, not at every digit, and the rest go without it.
        float shown = -1;
        std::size_t k = 0;
        for (; k < count && progress && shown != 1000.0f; ++k) {
            digit(k);
            const float figure = ProgressAfter(x0, length, (k + 1) * bits);
            if (figure == shown) continue;
            shown = figure;
            IndexCalculate(figure);
            // A handler of the progress event may have asked to stop.
            if (StopRequested()) return op.Stop();
        }
        // The rest a byte at a time, its digits copied from a table, and the top ones by themselves.
        const std::size_t perByte = 8 / bits;
        for (; k < count && k % perByte != 0; ++k) digit(k);
        if (bits == kHexBits) k = WholeBytes<kHexBits>(x0, k, out);
        else k = WholeBytes<kBinBits>(x0, k, out);
        for (; k < count; ++k) digit(k);
        return op.Finish(std::move(out));
    } catch (...) {
        return ConversionFailed(op);
    }
}

std::string NumCore::ConversionFailed(Operation& op) {
    try {
        throw;
    } catch (const kernel::Abandoned&) {
        return op.Stop();
    } catch (const platform::RuntimeError& e) {
        FailToCaller(e.Number());
        throw;
    } catch (...) {
        FailToCaller(platform::errInvalidArgument);
        throw;
    }
}

void NumCore::FailToCaller(int number) {
    if (Abandoning()) return;
    lastErrorNumber_ = number;
    Escalate(OperationStatus::Error);
}

}  // namespace numcore
