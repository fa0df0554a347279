#pragma once
// A field's rendered picture as the model keeps it: 32-bit pixels (0xAARRGGBB), row by row.
// The windows convert it to and from their own image type.
#include <cstdint>
#include <vector>

namespace rozovez {

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, std::vector<std::uint32_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    bool Empty() const { return pixels_.empty(); }
    // 0 for a picture that holds nothing, as an unset picture's handle reads.
    std::uintptr_t Handle() const { return Empty() ? 0 : reinterpret_cast<std::uintptr_t>(pixels_.data()); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace rozovez
