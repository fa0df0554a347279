#pragma once
// A point or a triple of per-axis values (bounds, sampling steps) of the graph model, held as
// the texts the user typed or a document stored.
#include <string>

namespace rozovez {

class Position3D {
public:
    const std::string& X() const { return x_; }
    void X(std::string value) { x_ = std::move(value); }
    const std::string& Y() const { return y_; }
    void Y(std::string value) { y_ = std::move(value); }
    const std::string& Z() const { return z_; }
    void Z(std::string value) { z_ = std::move(value); }

private:
    std::string x_, y_, z_;
};

}  // namespace rozovez
