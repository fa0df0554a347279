#pragma once
// What every picture control shares: colours, fonts, rectangles in twips, mouse arguments and the
// events a host binds to (numbered as hosts know them: 1 Click to 8 MouseUp).
#include <cstdint>
#include <functional>
#include <string>

namespace imagectl {

// Red + 256 x green + 65536 x blue; with the top bit set, the system colour of the low byte.
using OleColor = std::uint32_t;
inline constexpr OleColor kSystemColorFlag = 0x80000000u;
inline constexpr OleColor kActiveTitleBar = 0x80000002u;
inline constexpr OleColor kWindowBackground = 0x80000005u;
inline constexpr OleColor kButtonFace = 0x8000000Fu;
inline constexpr OleColor kButtonText = 0x80000012u;

struct FontSpec {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    std::int16_t Charset = 204;
    bool operator==(const FontSpec&) const = default;
};

// An element's place in its control, in twips.
struct Rect {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const Rect&) const = default;
};

inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

// Arguments of a mouse event; a host's handler may change them and the control goes on with them.
struct MouseArgs {
    std::int16_t Button = 0;
    std::int16_t Shift = 0;
    float X = 0;
    float Y = 0;
    bool operator==(const MouseArgs&) const = default;
};

struct ControlEvents {
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> KeyDown;
    std::function<void(std::int16_t& KeyAscii)> KeyPress;
    std::function<void(std::int16_t& KeyCode, std::int16_t& Shift)> KeyUp;
    std::function<void(MouseArgs&)> MouseDown;
    std::function<void(MouseArgs&)> MouseMove;
    std::function<void(MouseArgs&)> MouseUp;
    // Every let or set names the property it changed.
    std::function<void(const std::string& name)> PropertyChanged;
};

// A whole-number property value that must fit 16 bits; RuntimeError 6 otherwise.
std::int16_t ToInteger(std::int32_t value);

}  // namespace imagectl
