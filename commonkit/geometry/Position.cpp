#include "commonkit/geometry/Position.h"

namespace commonkit {

std::string Position::All() const { return x_ + "," + y_; }

void Position::All(const std::string& text) {
    const size_t first = text.find(',');
    if (first == std::string::npos) {
        x_ = text;
        y_.clear();
        return;
    }
    x_ = text.substr(0, first);
    const size_t second = text.find(',', first + 1);
    y_ = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace commonkit
