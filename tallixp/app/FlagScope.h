#pragma once
// Holds a flag set for as long as a scope runs and gives it back its earlier value on every way
// out (an exception too), so input is never left locked.
namespace tallixp {

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace tallixp
