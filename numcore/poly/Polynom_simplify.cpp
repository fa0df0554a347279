// Polynom: merging repeated factors, combining like terms and dividing out common primes.
#include <filesystem>
#include <optional>

#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "numcore/poly/Polynom.h"
#include "numcore/poly/PolynomArith.h"
#include "numcore/poly/SharedNumCore.h"
#include "platform/Conversions.h"
#include "platform/Folders.h"
#include "platform/RuntimeError.h"
#include "platform/TextCodec.h"
#include "platform/settings/SettingsStore.h"

namespace numcore {

using namespace polyarith;

namespace {

constexpr const char* kProKey = "Software\\Tallix\\Pro";

void Trace(const std::string& text) {
    commonkit::SharedErrorsControl().AddHistory([&] { return "Polynom: " + text; });
}

// Rebuilds the term while two of its factors have one variable: the merged factor first (its
// degree the sum of both), then the others in their order. A merged degree of 0 leaves no
// factor. Degrees that are no numbers are not added and stay apart.
void MergeFactors(NumCore& e, PolynomItem& t) {
    auto& f = t.Factors();
    for (;;) {
        std::size_t first = 0, later = 0;
        bool found = false;
        for (std::size_t k = 1; k < f.size() && !found; ++k) {
            for (std::size_t j = 0; j < k; ++j) {
                if (f[j]->Variable() != f[k]->Variable()) continue;
                if (NumCore::IsNumber(f[j]->Degree()) && NumCore::IsNumber(f[k]->Degree())) {
                    first = j;
                    later = k;
                    found = true;
                }
                break;  // only the first earlier factor of that name pairs with this one
            }
        }
        if (!found) return;
        const std::string degree = Sum(e, f[first]->Degree(), f[later]->Degree());
        std::vector<std::shared_ptr<VarItem>> rebuilt;
        rebuilt.reserve(f.size());
        if (!IsZeroText(degree)) rebuilt.push_back(std::make_shared<VarItem>(f[first]->Variable(), degree));
        for (std::size_t i = 0; i < f.size(); ++i)
            if (i != first && i != later) rebuilt.push_back(f[i]);
        f = std::move(rebuilt);
    }
}

// Same number of factors, and each factor of a has one in b with its variable and degree text.
bool SameFactors(const PolynomItem& a, const PolynomItem& b) {
    if (a.Count() != b.Count()) return false;
    for (const auto& fa : a.Factors()) {
        bool match = false;
        for (const auto& fb : b.Factors())
            if (fb->Variable() == fa->Variable() && fb->Degree() == fa->Degree()) {
                match = true;
                break;
            }
        if (!match) return false;
    }
    return true;
}

// The whole numbers of at least 2 of the prime file, in file order; blank and other lines are
// passed over. A missing or unreadable file gives none.
std::vector<std::string> ReadPrimes(const std::string& setting) {
    std::vector<std::string> primes;
    if (setting.empty()) {
        Trace("SimplityByNumber: no prime file set");
        return primes;
    }
    std::filesystem::path path(platform::ExpandFolderVars(setting));
    if (path.is_relative()) path = platform::FindReadable(path);
    const auto lines = platform::ReadTextLines(path);
    if (!lines) {
        Trace("SimplityByNumber: prime file not readable: " + path.string());
        return primes;
    }
    for (std::string line : *lines) {
        const auto begin = line.find_first_not_of(" \t");
        if (begin == std::string::npos) continue;
        line = line.substr(begin, line.find_last_not_of(" \t") - begin + 1);
        if (line.find_first_not_of("0123456789") != std::string::npos) continue;
        line = NumCore::DelNullLeft(line);
        if (line.empty() || line == "1") continue;
        primes.push_back(line);
    }
    return primes;
}

}  // namespace

Polynom& Polynom::Simplity() {
    NumCore& e = SharedNumCore();
    for (const auto& t : items_) MergeFactors(e, *t);

    // Each group of like terms becomes its first term, with the sum of the group's coefficients.
    std::vector<std::shared_ptr<PolynomItem>> kept;
    std::vector<bool> taken(items_.size(), false);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (taken[i]) continue;
        const auto& t = items_[i];
        for (std::size_t j = i + 1; j < items_.size(); ++j) {
            if (taken[j] || !SameFactors(*t, *items_[j])) continue;
            t->Number(Sum(e, t->Number(), items_[j]->Number()));
            taken[j] = true;
        }
        kept.push_back(t);
    }
    // Terms that cancel go; if all do, the constant 0 stands for them.
    const bool hadTerms = !kept.empty();
    std::erase_if(kept, [](const auto& t) { return IsZeroText(t->Number()); });
    if (kept.empty() && hadTerms) {
        auto zero = std::make_shared<PolynomItem>();
        zero->Number("0");
        kept.push_back(std::move(zero));
    }
    items_ = std::move(kept);
    return *this;
}

Polynom& Polynom::SimplityByNumber() {
    Simplity();
    commonkit::Registries settings(store_ ? store_ : platform::SettingsStore::Shared());
    primeFile_ = settings.GetSettingString(commonkit::HKEY_CURRENT_USER, kProKey, "SimpleNumFile", "");
    const std::vector<std::string> primes = ReadPrimes(primeFile_);
    if (items_.empty() || primes.empty()) return *this;

    NumCore& e = SharedNumCore();
    const bool normal = e.NumberType() == Normal;
    auto greater = [&](const std::string& a, const std::string& b) {
        if (normal) return platform::Val(a) > platform::Val(b);
        e.Active("");
        const bool r = e.CompareIt(a, b) == MaxToFirst;
        CheckStatus(e, "CompareIt");
        return r;
    };

    std::string M = items_.front()->Number();
    for (const auto& t : items_)
        if (greater(t->Number(), M)) M = t->Number();
    const std::string H = normal ? DoubleText(platform::Val(M) / 2) : Quotient(e, M, "2", 1);
    std::size_t L = primes.size();
    for (std::size_t i = 0; i < primes.size(); ++i)
        if (greater(primes[i], H)) {
            L = i;
            break;
        }

    // Rounded to 32 bits; a coefficient beyond that no prime is tried on.
    auto rounded = [](const std::string& t) -> std::optional<std::int32_t> {
        try {
            return platform::ToInt32(platform::Val(t));
        } catch (const platform::RuntimeError&) {
            return std::nullopt;
        }
    };
    auto divides = [&](const std::string& prime, const std::string& coefficient) {
        if (!normal) return IsZeroText(Remainder(e, coefficient, prime));
        const auto c = rounded(coefficient), p = rounded(prime);
        return c && p && *p != 0 && *c % *p == 0;
    };
    for (std::size_t i = 0; i <= L + 1 && i < primes.size(); ++i) {
        const std::string& prime = primes[i];
        bool all = true;
        for (const auto& t : items_)
            if (!divides(prime, t->Number())) {
                all = false;
                break;
            }
        if (!all) continue;
        for (const auto& t : items_)
            t->Number(normal ? DoubleText(platform::Val(t->Number()) / platform::Val(prime))
                             : Quotient(e, t->Number(), prime, e.DevExact()));
    }
    return *this;
}

}  // namespace numcore
