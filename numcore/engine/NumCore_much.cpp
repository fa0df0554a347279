// Multiplication, MuchIn.
//
// The product is exact whichever way it is computed. A short multiplication runs as long
// multiplication: one partial product per multiplier digit (digit memo, product cache), one
// pause record entry per partial product. A long one multiplies base-10^9 limbs; when progress
// and pause are wanted it takes the multiplier in a few blocks and its pause record holds the
// sum of the completed blocks as the first entry. Both records resume the same way: the entries
// summed are the product of the multiplicand with the multiplier digits up to StepCalculate.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "numcore/engine/DigitLimit.h"
#include "numcore/engine/NumCore.h"
#include "numcore/engine/PowerMath.h"
#include "numcore/engine/ResidueModulus.h"
#include "numcore/kernel/Crossovers.h"
#include "numcore/kernel/DecimalText.h"
#include "numcore/kernel/Drop.h"
#include "numcore/kernel/Natural.h"
#include "numcore/kernel/Pace.h"
#include "numcore/kernel/ProductCache.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace numcore {

namespace nk = kernel;

struct NumCore::ProductJob {
    std::string multiplicand;  // digits without leading zeros, the longer operand
    std::string multiplier;    // digits without leading zeros; one partial product per digit
    PauseArgsText pauseArgs;  // made only when a pause needs it
    bool resume = false;
    nk::Natural product;
};

namespace {

// Digit steps above which the limbs take over: digit work costs about a hundred times more.
constexpr std::size_t kDigitPathWork = crossover::kDigitPathWork;
// Blocks of the multiplier in a long multiplication that reports progress.
constexpr std::size_t kProgressBlocks = 8;

// Step 3: "-." gets its zero, one trailing point goes, empty text is zero.
void NormaliseFactor(std::string& s) {
    if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s.empty()) s = "0";
}

// A sign, digits and at most one point; anything else would only give meaningless digits.
void RequireNumber(const std::string& s) {
    const std::size_t from = text::Negative(s) ? 1 : 0;
    const std::size_t point = text::Find(s, '.', from);
    const std::string_view digits(s);
    if (!text::AllDigits(digits.substr(from, point - from)) ||
        (point != std::string::npos && !text::AllDigits(digits.substr(point + 1))))
        throw platform::RuntimeError(platform::errTypeMismatch, "Not a number: " + s);
}

bool NoDigitButZero(const std::string& s) {
    bool none = true;
    nk::PacedSlices(s.size(), [&](std::size_t at, std::size_t n) {
        none = std::string_view(s).substr(at, n).find_first_of("123456789") == std::string_view::npos;
        return none;
    });
    return none;
}

std::size_t IntegerLength(const std::string& s) { return std::min(text::Find(s, '.'), s.size()); }

// The digits of an unsigned number text without the point and without leading zeros.
std::string DigitString(std::string_view s, std::size_t& fraction) {
    const auto point = text::Find(s, '.');
    fraction = point == std::string_view::npos ? 0 : s.size() - point - 1;
    const std::string_view integer = s.substr(0, point);
    const std::string_view rest = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    // Leading zeros left out, the digits copied once.
    const std::size_t lead = std::min(text::FindNot(integer, '0'), integer.size());
    std::string d;
    if (lead < integer.size()) {
        d.reserve(integer.size() - lead + rest.size());
        text::Append(d, integer.substr(lead));
        text::Append(d, rest);
    } else {
        text::Append(d, rest.substr(std::min(text::FindNot(rest, '0'), rest.size())));
    }
    return d;
}

std::vector<std::string> SplitMidResult(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const auto end = text.find('\\', begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return parts;
}

[[noreturn]] void RecordDoesNotFit(const std::string& why) {
    throw platform::RuntimeError(platform::errInvalidArgument, "The pause record does not fit the operands (" + why + ")");
}

}  // namespace

std::string NumCore::MuchIn(std::string Num, std::string Max, bool ResumeCalc) {
    const kernel::DropOnExit drop(Num, Max);
    const PauseArgsFormat owner = TakePauseOwner();
    Operation op(*this, "MuchIn", {Num, Max});
    if (op.Refused()) return {};
    try {
        text::PointInPlace(Num);
        text::PointInPlace(Max);
        NormaliseFactor(Num);
        NormaliseFactor(Max);
        RequireNumber(Num);
        RequireNumber(Max);
        if (MainFormCalls()) {
            if (iMuch) {
                YieldNow();
                ProgressType("LOAD");
            }
            Num = DelNull(std::move(Num));
            Max = DelNull(std::move(Max));
        }
        if (StopRequested()) return op.Stop();
        if (NoDigitButZero(Num) || NoDigitButZero(Max)) return "0";

        std::string first = DelNull(std::move(Num)), second = DelNull(std::move(Max));
        if (IntegerLength(first) < IntegerLength(second)) std::swap(first, second);
        if (second == "1") return first;

        const bool negative = text::Negative(first) != text::Negative(second);
        const std::string_view a = std::string_view(first).substr(text::Negative(first) ? 1 : 0);
        const std::string_view b = std::string_view(second).substr(text::Negative(second) ? 1 : 0);
        std::size_t fN = 0, fM = 0;
        std::string da = DigitString(a, fN), db = DigitString(b, fM);
        // A product past the engine's digit limit is refused before any work.
        if (digitlimit::ProductPastLimit(static_cast<double>(da.size()), static_cast<double>(db.size())))
            throw platform::RuntimeError(platform::errOverflow, "The product has too many digits");

        ProductJob job;
        const bool firstLonger = da.size() >= db.size();
        job.multiplicand = firstLonger ? std::move(da) : std::move(db);
        job.multiplier = firstLonger ? std::move(db) : std::move(da);
        job.pauseArgs = [&] { return PauseArgs(owner, "MuchIn", first, second); };
        job.resume = ResumeCalc;
        if (!MultiplyDigits(op, job)) return {};

        std::string r = nk::FormatScaled(job.product, fN + fM, negative);
        // The cut can leave trailing zeros, a bare point or a signed zero ("-0.00"): normalise.
        if (delMoreExist_) r = DelNull(text::CutProduct(r, delMoreMuch_));
        return op.Finish(std::move(r));
    } catch (...) {
        return op.Fail("Functions");
    }
}

// The partial products and their sum; false when the multiplication stopped or paused (the
// frame has then been told).
bool NumCore::MultiplyDigits(Operation& op, ProductJob& job) {
    const std::string& M = job.multiplicand;
    const std::string& R = job.multiplier;
    const std::size_t H = R.size(), n = M.size();

    std::size_t start = 0;  // first multiplier position still to do
    std::vector<std::string> taken;
    if (job.resume) {
        // The step: the last multiplier position done, written as a whole number (-1: none).
        const std::string& step = stepCalculate_;
        const bool minus = !step.empty() && step[0] == '-';
        const std::string_view magnitude = std::string_view(step).substr(minus ? 1 : 0);
        if (magnitude.empty() || magnitude.size() > 18 || !text::AllDigits(std::string(magnitude)) ||
            (minus && magnitude != "1") || std::stoull(std::string(magnitude)) >= H)
            RecordDoesNotFit("step " + step + " of " + std::to_string(H));
        start = minus ? 0 : static_cast<std::size_t>(std::stoull(std::string(magnitude))) + 1;
        taken = SplitMidResult(midResult_);
        if (taken.size() < start) RecordDoesNotFit("fewer partial products than steps");
        taken.resize(start);
        // The entries sum to the multiplicand times the multiplier's lowest `start` digits,
        // modulo a prime drawn now: no file can be made to agree with it.
        const ResidueModulus m = ResidueModulus::Draw();
        std::uint64_t sum = 0;
        for (const auto& t : taken) {
            if (!text::AllDigits(t) || t.size() > n + H + 1) RecordDoesNotFit("partial product " + t.substr(0, 40));
            sum = m.Add(sum, m.OfDigits(t));
        }
        if (sum != m.Mul(m.OfDigits(M), m.OfDigits(std::string_view(R).substr(H - start))))
            RecordDoesNotFit("partial products that are not those of the operands");
    }

    if (H * (n + H) <= kDigitPathWork) {
        std::vector<std::string> partial(H);
        std::copy(taken.begin(), taken.end(), partial.begin());
        const nk::ProductCache* cache = nullptr;
        if (useCache_ && productCache_ && productCache_->Loaded() && productCache_->Chunk() == cacheSize_ &&
            productCache_->AsText() == convertCache_)
            cache = productCache_.get();
        std::array<std::string, 10> memo;
        std::array<bool, 10> known{};
        for (std::size_t k = start; k < H; ++k) {
            if (static_cast<std::int64_t>(k) >= updateMultiIndex_)
                YieldEvery(static_cast<std::int64_t>(k), 4 * updateMultiIndex_);
            const int d = R[H - 1 - k] - '0';
            if (!known[d]) {
                memo[d] = d == 0 ? "0" : d == 1 ? M : DigitProduct(M, d, cache);
                known[d] = true;
            }
            partial[k] = memo[d] + std::string(k, '0');
            if (iMuch) {
                Progress(iMuch, static_cast<float>(static_cast<double>(k) * 1000.0 / static_cast<double>(H)));
                if (PauseRequested(iMuch)) {
                    std::string record;
                    for (const auto& p : partial) record += p + "\\";
                    op.Pause(job.pauseArgs(), std::move(record), std::to_string(k));
                    return false;
                }
            }
        }
        nk::Natural sum;
        for (std::size_t j = 0; j < H; ++j) {
            if (StopRequested()) {
                op.Stop();
                return false;
            }
            sum = nk::Add(sum, nk::Parse(partial[j]));
            YieldEvery(static_cast<std::int64_t>(j + 1), updateMultiIndex_);
            Progress(iMuch, static_cast<float>(static_cast<double>(j + 1) / static_cast<double>(H) * 1000.0));
        }
        job.product = std::move(sum);
        return true;
    }

    const nk::Natural a = nk::Parse(M);
    // The multiplicand's text is not read again: its memory goes before the products need theirs.
    std::string().swap(job.multiplicand);
    nk::Natural sum;
    for (const auto& t : taken) sum = nk::Add(sum, nk::Parse(t));
    if (start >= H) {
        job.product = std::move(sum);
        return true;
    }
    // Without progress the whole remaining multiplier goes in one product; with it, a few
    // blocks, each followed by a progress event and the pause test.
    const std::size_t remaining = H - start;
    const std::size_t blocks = iMuch ? std::min(kProgressBlocks, remaining) : 1;
    const std::size_t size = (remaining + blocks - 1) / blocks;
    for (std::size_t k0 = start; k0 < H; k0 += size) {
        if (StopRequested()) {
            op.Stop();
            return false;
        }
        const std::size_t k1 = std::min(H, k0 + size);
        const nk::Natural block = nk::Parse(std::string_view(R).substr(H - k1, k1 - k0));
        if (k1 == H) std::string().swap(job.multiplier);  // its last block is read
        nk::Natural part = nk::Mul(a, block);
        if (k0 > 0) part = nk::MulPow10(part, k0);
        sum = sum.empty() ? std::move(part) : nk::Add(sum, part);
        if (!iMuch) continue;
        YieldNow();
        Progress(iMuch, static_cast<float>(static_cast<double>(k1 - 1) * 1000.0 / static_cast<double>(H)));
        if (PauseRequested(iMuch)) {
            std::string record = nk::ToString(sum) + std::string(H, '\\');
            op.Pause(job.pauseArgs(), std::move(record), std::to_string(k1 - 1));
            return false;
        }
    }
    if (StopRequested()) {
        op.Stop();
        return false;
    }
    Progress(iMuch, 1000.0f);
    job.product = std::move(sum);
    return true;
}

// One unshifted partial product: the multiplicand times the digit d (2..9), digit by digit or
// N digits at a time from the product cache.
std::string NumCore::DigitProduct(const std::string& M, int d, const kernel::ProductCache* cache) {
    const std::size_t n = M.size();
    const std::size_t N = cache ? static_cast<std::size_t>(cache->Chunk()) : 0;
    std::uint32_t chunkBase = 1;
    for (std::size_t i = 0; i < N; ++i) chunkBase *= 10;
    std::string out(n, '0');
    std::uint32_t c = 0;
    std::size_t p = 0;  // positions from the right
    // Paced by the work done: one look at the clock per kPaceColumns columns.
    constexpr std::size_t kPaceColumns = 1024;
    std::size_t nextPace = kPaceColumns;
    while (p < n) {
        if (N && n - p >= N) {
            std::uint32_t x = 0;
            for (std::size_t i = n - p - N; i < n - p; ++i) x = x * 10 + static_cast<std::uint32_t>(M[i] - '0');
            std::uint32_t s = cache->Product(x, static_cast<unsigned>(d)) + c;
            c = s / chunkBase;
            s -= c * chunkBase;
            for (std::size_t i = n - p; i-- > n - p - N;) {
                out[i] = static_cast<char>('0' + s % 10);
                s /= 10;
            }
            p += N;
        } else {
            const std::uint32_t t = static_cast<std::uint32_t>(d * (M[n - 1 - p] - '0')) + c;
            out[n - 1 - p] = static_cast<char>('0' + t % 10);
            c = t / 10;
            ++p;
        }
        if (p >= nextPace) {
            LimitProcessor(processorUsing_);
            nextPace = p + kPaceColumns;
        }
    }
    if (c > 0) out.insert(out.begin(), static_cast<char>('0' + c));
    return out;
}

}  // namespace numcore
