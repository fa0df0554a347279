#pragma once
// Read access to a numbered token list, so the term grouping can walk an evaluator's loaded
// formula without knowing the evaluator.
#include <cstdint>
#include <string>

namespace numcore {

class TokenSource {
public:
    virtual ~TokenSource() = default;
    // Highest token index; the tokens stand at 1..Count. 0 when there is no list.
    virtual std::int32_t Count() const = 0;
    // The token at Index (1..Count).
    virtual std::string Item(std::int32_t Index) const = 0;
};

}  // namespace numcore
