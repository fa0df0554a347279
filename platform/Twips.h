#pragma once
// Window geometry in twips (1440 to the inch): 15 twips to the pixel at 96 dots per inch.
namespace platform {

inline constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(double twips) { return static_cast<int>(twips / kTwipsPerPixel); }
constexpr double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform
