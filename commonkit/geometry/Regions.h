#pragma once
// A list of region lines of a skin, numbered from 1, with the two texts Summ and Minus.
#include <cstddef>
#include <string>
#include <vector>

namespace commonkit {

class Regions {
public:
    const std::string& Summ() const { return summ_; }
    void Summ(std::string value) { summ_ = std::move(value); }
    const std::string& Minus() const { return minus_; }
    void Minus(std::string value) { minus_ = std::move(value); }

    // Line Index (1-based); empty text for 0, negative or past the end.
    std::string Item(long long Index) const;
    void Add(std::string Value);
    std::size_t Count() const { return lines_.size(); }
    // Removes the lines; Summ and Minus stay.
    void Clear() { lines_.clear(); }

private:
    std::string summ_;
    std::string minus_;
    std::vector<std::string> lines_;
};

}  // namespace commonkit
