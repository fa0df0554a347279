#pragma once
// A pair of coordinate texts as a skin file writes them ("40,40", "*+73,40").
#include <string>

namespace commonkit {

class Position {
public:
    const std::string& x() const { return x_; }
    void x(std::string value) { x_ = std::move(value); }
    const std::string& Y() const { return y_; }
    void Y(std::string value) { y_ = std::move(value); }

    // "x,Y"; setting splits at the first "," and drops anything after a second one.
    std::string All() const;
    void All(const std::string& text);

private:
    std::string x_;
    std::string y_;
};

}  // namespace commonkit
