#pragma once
// Engine members the evaluator calls that the number engine does not have yet. Each stands in
// under the member's name and arguments and raises EngineGap, which fails the evaluation with a
// message naming the member; it goes when the member is part of the engine.
#include <stdexcept>
#include <string>

namespace numcore {

class NumCore;

class EngineGap : public std::runtime_error {
public:
    explicit EngineGap(const std::string& member)
        : std::runtime_error("the engine has no " + member + " yet"), member_(member) {}
    const std::string& Member() const { return member_; }

private:
    std::string member_;
};

// NumCore::StepIn(Num, Stp, ResumeCalc): Num raised to the power Stp.
std::string StepIn(NumCore& engine, std::string Num, std::string Stp, bool ResumeCalc = false);

}  // namespace numcore
