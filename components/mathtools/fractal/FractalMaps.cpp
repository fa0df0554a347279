/*
 * Computes escape-time pictures: RenderColumn walks down a column, Iterations turns each pixel
 * into a plane point and repeats Step until the map's test fails, and Colour makes a pixel value
 * of the count. Step works out maps 0, 2, 3 and 4 directly and the others through Power, which
 * reads the angle Step has just left in theta_. That angle outlives the point, so computing points
 * in another order can change the picture.
 */
#include "components/mathtools/fractal/FractalMaps.h"

#include <cmath>

namespace mathtools {

namespace {

// Replaces a zero radius or divisor in maps 3 and 4; at the origin the logarithm is then about
// -690.8 instead of minus infinity.
constexpr double kEpsilon = 1E-300;
constexpr double kPi = 3.14159265358979;
constexpr double kPowerLimit = 170;

// Pixel 0 counts too, so a limit of 500 or 500.7 gives 501. Negative limits, NaN and infinity give
// 0 and never reach the cast.
long long Count(double limit) { return limit >= 0 && std::isfinite(limit) ? static_cast<long long>(std::floor(limit)) + 1 : 0; }

double RaisedTo(double r, double p) { return r > 0 ? std::exp(p * std::log(r)) : 0; }

// The plain complex product (no special cases for infinities, which only end the repetition).
std::complex<double> Mul(const std::complex<double>& a, const std::complex<double>& p) {
    return {a.real() * p.real() - a.imag() * p.imag(), a.real() * p.imag() + a.imag() * p.real()};
}

}  // namespace

bool FractalRenderer::Drawable(const FractalSettings& s) {
    return s.map >= 0 && s.map < kMaps && s.scale != 0 && std::isfinite(s.scale) && std::isfinite(s.x0) && std::isfinite(s.y0);
}

long long FractalRenderer::Columns() const { return Count(s_.xMax); }
long long FractalRenderer::Rows() const { return Count(s_.yMax); }

// Each channel wraps on its own: k = 11 gives 275, 264 and 253, which become 20, 9 and 253, or
// 0x1409FD.
std::uint32_t FractalRenderer::Colour(int k) {
    const auto channel = [k](int f) { return static_cast<std::uint32_t>((f * k) % 255); };
    return channel(25) << 16 | channel(24) << 8 | channel(23);
}

std::complex<double> FractalRenderer::Power(double r, double p, double q) const {
    const double rp = RaisedTo(r, p);
    return {rp * std::cos(q * theta_), rp * std::sin(q * theta_)};
}

// x and y take the new point even when the test fails. Maps 0, 2, 3 and 4 test that new point, the
// power maps the radius before the step.
bool FractalRenderer::Step(double& x, double& y) {
    const std::complex<double>& c = s_.c;
    double nx = 0, ny = 0;
    switch (s_.map) {
        case 0:
            nx = x * x - y * y + c.real();
            ny = 2 * x * y + c.imag();
            x = nx;
            y = ny;
            return std::fabs(nx) <= 130 && std::fabs(ny) <= 301;
        case 2:
            // The real and imaginary roles are swapped against z^3.
            ny = y * y * y - 3 * x * x * y + c.real();
            nx = 3 * x * y * y - x * x * x + c.imag();
            x = nx;
            y = ny;
            return std::fabs(nx) <= 140 && std::fabs(ny) <= 301;
        case 3: {
            double r = std::sqrt(x * x + y * y);
            if (r == 0) r = kEpsilon;
            const double ex = std::exp(x);
            nx = x / r * ex + c.real();
            ny = y / r * ex + c.imag();
            x = nx;
            y = ny;
            return std::fabs(nx) <= 0.85 && std::fabs(ny) <= 1.2;
        }
        case 4: {
            double root = std::sqrt(x * x + y * y);
            if (root == 0) root = kEpsilon;
            nx = std::log(root) + c.real();
            ny = std::atan(nx / (y == 0 ? kEpsilon : y)) + c.imag();
            x = nx;
            y = ny;
            return std::fabs(nx) <= 1.2 && std::fabs(ny) <= 1.31;
        }
        default: break;
    }
    // The power maps: theta of the current point first.
    const double r = std::sqrt(x * x + y * y);
    // atan covers only the right half-plane, so pi is added for negative x: (-1, 1) gives -0.785 +
    // 3.142 = 2.356. At x = 0 the division is skipped and the previous angle stays.
    if (x != 0) theta_ = std::atan(y / x) + (x < 0 ? kPi : 0);
    std::complex<double> z;
    bool goOn = true;
    const double n = s_.n, A = s_.A, B = s_.B;
    switch (s_.map) {
        case 1:
            z = Power(r, n, n) + c;
            // With n = 9 a radius of 1.7 gives about 119 and goes on, while 1.8 gives about 198
            // and stops.
            goOn = RaisedTo(r, n) <= kPowerLimit;
            break;
        case 5:
            // The second term's angle follows its power: psi = A * theta.
            z = Power(r, n, n) + Power(r, A, A) + c;
            goOn = RaisedTo(r, n) <= kPowerLimit && RaisedTo(r, A) <= kPowerLimit;
            break;
        case 6:
            z = Mul(s_.a, Power(r, n, n)) + c;
            goOn = RaisedTo(r, n) <= kPowerLimit;
            break;
        case 7:
            z = Mul(s_.a, Power(r, A, n)) + Mul(s_.b, Power(r, A, n)) + c;
            goOn = RaisedTo(r, A) <= kPowerLimit;
            break;
        default:
            z = Mul(s_.a, Power(r, A, n)) + Mul(s_.b, Power(r, A, n)) + Mul(s_.d, Power(r, B, n)) + c;
            goOn = RaisedTo(r, B) <= kPowerLimit;
            break;
    }
    x = z.real();
    y = z.imag();
    return goOn;
}

int FractalRenderer::Iterations(long long px, long long py) {
    double x = (static_cast<double>(px) - s_.x0) / s_.scale;
    // Rows grow downwards, hence the minus sign: with y0 = 250 and scale 100, row 150 starts at y
    // = 1.
    double y = -(static_cast<double>(py) - s_.y0) / s_.scale;
    int k = 1;
    for (int i = 0; i < kMostSteps; ++i) {
        // Counted before the test, so a point that escapes on its first step returns 2.
        ++k;
        if (!Step(x, y)) break;
    }
    return k;
}

void FractalRenderer::RenderColumn(long long px, std::uint32_t* out) {
    const long long rows = Rows();
    for (long long py = 0; py < rows; ++py) out[py] = Colour(Iterations(px, py));
}

}  // namespace mathtools
