// NumCoreBin: multiplication of base-256 values.
#include <utility>

#include "numcore/bin256/BinNatural.h"
#include "numcore/bin256/NumCoreBin.h"

namespace numcore {

std::string NumCoreBin::MuchIn() {
    BusyScope busy(*this);
    lastFailed_ = true;
    const OperandText x = SplitOperand(firstNum_);
    const OperandText y = SplitOperand(secondNum_);
    // (x + dx)(y + dy) - x y = x dy + y dx + dx dy, below (|x| + 1) dy + (|y| + 1) dx.
    const bound::Bound u =
        OperandBound(firstNum_).Times(bin256::Log10Sum(bin256::Log10Of(secondNum_), 0)) +
        OperandBound(secondNum_).Times(bin256::Log10Sum(bin256::Log10Of(firstNum_), 0));
    return Certain(ScaledProduct(x, y), u);
}

// The factors' base-256 values are a / 10^(8 ka) and b / 10^(8 kb) exactly, so the product
// MultiplyExtrem forms is a b / 10^(8 (ka + kb)), its exact decimal expansion; its shortcuts give
// the same values.
std::string NumCoreBin::ScaledProduct(const OperandText& x, const OperandText& y) {
    try {
        const ScaledOperand a = ScaleOperand(x, true);
        const ScaledOperand b = ScaleOperand(y, true);
        if (kernel::IsZero(a.scaled) || kernel::IsZero(b.scaled)) return FinishOperation(ZeroValue());
        YieldNow();
        Progress(iMuch_, 1000);
        return FinishProduct(a.scaled, b.scaled, 8 * (a.fraction + b.fraction), x.negative != y.negative, true);
    } catch (...) {
        return FinishOperation(std::nullopt);
    }
}

std::optional<NumCoreBin::ExtremNum> NumCoreBin::MultiplyExtrem(ExtremNum& A, ExtremNum& Bref, bool ResumeCalc) {
    try {
        ExtremNum alias;
        ExtremNum& B = (&A == &Bref) ? (alias = Bref) : Bref;
        A = DelNull(A);
        B = DelNull(B);
        ExtremNum* a = &A;
        ExtremNum* b = &B;
        int negatives = 0;
        if (!ResumeCalc) {
            if (IsZero(*a) || IsZero(*b)) return ZeroValue();
            if (a->StringExpression().size() < b->StringExpression().size()) std::swap(a, b);
            *a = DelNull(*a);
            *b = DelNull(*b);
            // Only the factor with the longer digit string is tested for one.
            if (CompareValues(*a, OneValue()) == ResultRight) return *b;
            if (!a->Sign()) {
                ASign(*a);
                ++negatives;
            }
            if (!b->Sign()) {
                ASign(*b);
                ++negatives;
            }
        }
        const std::size_t fracDigits = a->Devided().size() + b->Devided().size();

        // The product of the two digit strings as whole numbers; the digit rows of the long
        // multiplication sum to exactly this, so it is formed in machine words at once.
        YieldNow();
        const std::string product = bin256::ToDigits(
            bin256::Multiply(bin256::FromDigits(a->StringExpression()), bin256::FromDigits(b->StringExpression())));
        Progress(iMuch_, 1000);

        ExtremNum r;
        if (fracDigits <= product.size()) {
            r.IntNum(product.substr(0, product.size() - fracDigits));
            r.Devided(product.substr(product.size() - fracDigits));
        } else {
            r.IntNum(std::string());
            r.Devided(std::string(fracDigits - product.size(), '\0') + product);
        }
        if (negatives == 1) r.Sign(false);
        return r;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace numcore
