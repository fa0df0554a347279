#pragma once
// Colour settings as the suite stores them: 0x00BBGGRR, or a system colour (top bit set plus an
// index: 0x8000000F button face, 0x80000012 button text, 0x80000005 window background, ...),
// which is taken from the desktop's palette, so a window with system colours follows its theme.
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <cstdint>
#include <optional>

namespace platform {

constexpr std::int32_t SystemColor(int index) {
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index));
}
constexpr std::int32_t kButtonFace = SystemColor(0x0F);
constexpr std::int32_t kButtonText = SystemColor(0x12);
constexpr std::int32_t kWindowBackground = SystemColor(0x05);
constexpr std::int32_t kWindowText = SystemColor(0x08);

// The colour a setting stands for under `palette`; nothing for a system colour index the
// desktop has no counterpart of.
std::optional<QColor> ColorFromSetting(std::int32_t value, const QPalette& palette);

// The same, with the palette's window colour for an unknown system colour index.
QColor SettingColor(std::uint32_t value, const QPalette& palette = QGuiApplication::palette());

}  // namespace platform
