#pragma once
// Escape-time pictures of nine iterated complex maps. A picture point (px, py) starts at
// x = (px - X0) / S, y = -(py - Y0) / S; one step of the chosen map is repeated (at most 95
// times) while the map's escape test holds, and the point is coloured by k, its step count
// plus one (2 to 96): red (25k) mod 255, green (24k) mod 255, blue (23k) mod 255.
//
// The angle theta of the power terms lives as long as one drawing: it starts at 0 and keeps its
// last value from step to step and from point to point, so points are computed in column order.
#include <complex>
#include <cstdint>

namespace mathtools {

struct FractalSettings {
    double scale = 100;  // S
    double x0 = 250, y0 = 250;
    int map = 0;  // 0..8
    std::complex<double> c{-0.053, 0.85}, a{-0.038, 0.253}, b{-0.038, 0.253}, d{-0.038, 0.253};
    double xMax = 500, yMax = 500;
    // The exponents n, A, B.
    int n = 9, A = 3, B = 3;
};

class FractalRenderer {
public:
    static constexpr int kMaps = 9;
    static constexpr int kMostSteps = 95;

    explicit FractalRenderer(const FractalSettings& settings) : s_(settings) {}

    // False for a scale of 0 or one that is not a finite number: such a picture is not drawn.
    static bool Drawable(const FractalSettings& settings);
    // Columns 0..Xmax and rows 0..Ymax, both included; 0 when the limit is below 0.
    long long Columns() const;
    long long Rows() const;

    // k of one picture point (2 to 96).
    int Iterations(long long px, long long py);
    // 0xRRGGBB of k.
    static std::uint32_t Colour(int k);

    // The colours of a column, row 0 first, into out (Rows() values).
    void RenderColumn(long long px, std::uint32_t* out);

private:
    // One step of the map from (x, y); false when the escape test fails.
    bool Step(double& x, double& y);
    // r^p (cos q*theta + i sin q*theta) of the current point, theta updated first.
    std::complex<double> Power(double r, double p, double q) const;

    FractalSettings s_;
    double theta_ = 0;
};

}  // namespace mathtools
