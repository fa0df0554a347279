#pragma once
// Raises one of an engine's per-operation flags for the length of a call, and lowers it however
// the call ends: the flag marks the operation that may report progress and be paused.

namespace numcore {

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace numcore
