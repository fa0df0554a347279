#pragma once
// A pair of number texts (the solver keeps a root's bracket in it).
#include <string>

namespace commonkit {

class PositD {
public:
    const std::string& X2() const { return x2_; }
    void X2(std::string value) { x2_ = std::move(value); }
    const std::string& X1() const { return x1_; }
    void X1(std::string value) { x1_ = std::move(value); }

private:
    std::string x2_;
    std::string x1_;
};

}  // namespace commonkit
