#include "commonkit/records/ExtremNum.h"

#include "platform/RuntimeError.h"

namespace commonkit {

void ExtremNum::StringExpression(const std::string& Text) {
    if (!extremChange_) return;
    const std::size_t cut = dePos_ ? indexDePos_ : indexPos_;
    // RULED: a split point past the text's end is refused and both texts stay as they were: cut
    // anyway, the digits of the number would be lost or shifted without a word.
    if (cut > Text.size()) throw platform::RuntimeError(platform::errInvalidArgument);
    const std::size_t intLength = dePos_ ? Text.size() - cut : cut;
    std::string intPart = Text.substr(0, intLength);
    std::string fracPart = Text.substr(intLength);
    intNum_ = std::move(intPart);
    devided_ = std::move(fracPart);
}

void ExtremNum::Clear() {
    intNum_.clear();
    devided_.clear();
    sign_ = true;
}

void ExtremNum::Devided(std::string value) {
    devided_ = std::move(value);
    indexPos_ = intNum_.size();
}

void ExtremNum::IntNum(std::string value) {
    intNum_ = std::move(value);
    indexPos_ = intNum_.size();
}

}  // namespace commonkit
