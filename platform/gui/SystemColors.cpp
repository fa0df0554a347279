#include "platform/gui/SystemColors.h"

namespace platform {

namespace {

struct SystemEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The system colour indices and the palette colours that play their part on this desktop.
std::optional<SystemEntry> EntryOf(std::uint32_t index) {
    using P = QPalette;
    switch (index) {
        case 0x00: return SystemEntry{P::Active, P::Button};           // scroll bar
        case 0x01: return SystemEntry{P::Active, P::Dark};             // desktop
        case 0x02: return SystemEntry{P::Active, P::Highlight};        // active title bar
        case 0x03: return SystemEntry{P::Inactive, P::Mid};            // inactive title bar
        case 0x04: return SystemEntry{P::Active, P::Window};           // menu
        case 0x05: return SystemEntry{P::Active, P::Base};             // window background
        case 0x06: return SystemEntry{P::Active, P::Shadow};           // window frame
        case 0x07: return SystemEntry{P::Active, P::WindowText};       // menu text
        case 0x08: return SystemEntry{P::Active, P::Text};             // window text
        case 0x09: return SystemEntry{P::Active, P::HighlightedText};  // title text
        case 0x0A:
        case 0x0B: return SystemEntry{P::Active, P::Window};           // borders
        case 0x0C: return SystemEntry{P::Active, P::Mid};              // workspace
        case 0x0D: return SystemEntry{P::Active, P::Highlight};
        case 0x0E: return SystemEntry{P::Active, P::HighlightedText};
        case 0x0F: return SystemEntry{P::Active, P::Button};           // button face
        case 0x10: return SystemEntry{P::Active, P::Dark};             // button shadow
        case 0x11: return SystemEntry{P::Disabled, P::Text};           // grey text
        case 0x12: return SystemEntry{P::Active, P::ButtonText};
        case 0x13: return SystemEntry{P::Inactive, P::WindowText};     // inactive title text
        case 0x14: return SystemEntry{P::Active, P::Light};            // button highlight
        case 0x15: return SystemEntry{P::Active, P::Shadow};           // 3-D dark shadow
        case 0x16: return SystemEntry{P::Active, P::Midlight};         // 3-D light
        case 0x17: return SystemEntry{P::Active, P::ToolTipText};
        case 0x18: return SystemEntry{P::Active, P::ToolTipBase};
        case 0x1A: return SystemEntry{P::Active, P::Link};             // hot-tracked item
        case 0x1B: return SystemEntry{P::Active, P::Highlight};        // title gradient
        case 0x1C: return SystemEntry{P::Inactive, P::Mid};
        case 0x1D: return SystemEntry{P::Active, P::Highlight};        // menu highlight
        case 0x1E: return SystemEntry{P::Active, P::Window};           // menu bar
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<QColor> ColorFromSetting(std::int32_t value, const QPalette& palette) {
    const auto bits = static_cast<std::uint32_t>(value);
    if (bits & 0x80000000u) {
        const auto entry = EntryOf(bits & 0x00FFFFFFu);
        if (!entry) return std::nullopt;
        return palette.color(entry->group, entry->role);
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

QColor SettingColor(std::uint32_t value, const QPalette& palette) {
    return ColorFromSetting(static_cast<std::int32_t>(value), palette).value_or(palette.color(QPalette::Window));
}

}  // namespace platform
