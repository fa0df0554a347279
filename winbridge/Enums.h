/*
 * Gives numeric values to the choices for menus, tooltips, tray icons, mouse messages and
 * shutdown. Some sets are plain alternatives, while others are single bits or ready sums of bits,
 * so values may be combined only where their set is built that way. The enumerations are scoped:
 * they do not convert to integers by themselves, and code that passes or combines the numbers has
 * to cast.
 */
#pragma once
// The enumerations of the library with their numeric values; callers qualify the repeated
// enumerator names (NONE, INFO, SIMPLE, ...) by the enumeration.
#include <cstdint>

namespace winbridge {

// A Menu starts with the automatic value, and reading its theme resolves and stores it. The paint
// plan takes 1 as the XP look and every other value as the classic look.
enum class MENU_THEME : std::int32_t {
    MENU_THEME_AUTO = -1,
    MENU_THEME_WIN2K = 0,
    MENU_THEME_WINXP = 1,
    MENU_THEME_CUSTOM = 2,
};

enum class OPERATING_SYSTEM : std::int32_t {
    UNKNOWN = 0,
    WINDOWS95 = 1,
    WINDOWS98 = 2,
    WINDOWSME = 3,
    WINDOWSNT351 = 4,
    WINDOWSNT400 = 5,
    WINDOWS2000 = 6,
    WINDOWSXP = 7,
    WINDOWSNETSERVER = 8,
    WINDOWSVISTA = 9,
    WINDOWS7 = 10,
};

// Flag combinations: horizontal positive 1, horizontal negative 2, vertical positive 4,
// vertical negative 8, centre 0x10, hide 0x10000, activate 0x20000, slide 0x40000, blend 0x80000.
enum class ANIMATION : std::uint32_t {
    // 393220 is 0x60004: slide 0x40000, activate 0x20000 and vertical positive 4, a movement
    // downwards from the top edge. A corner value adds two directions, so 393221 carries both 4
    // and 1.
    ACTIVATE_SLIDE_FROM_TOP = 393220,
    ACTIVATE_SLIDE_FROM_BOTTOM = 393224,
    ACTIVATE_SLIDE_FROM_LEFT = 393217,
    ACTIVATE_SLIDE_FROM_RIGHT = 393218,
    ACTIVATE_SLIDE_EXPAND_FROM_TOP_LEFT = 393221,
    ACTIVATE_SLIDE_EXPAND_FROM_BOTTOM_RIGHT = 393226,
    ACTIVATE_SLIDE_EXPAND_FROM_TOP_RIGHT = 393222,
    ACTIVATE_SLIDE_EXPAND_FROM_BOTTOM_LEFT = 393225,
    ACTIVATE_SLIDE_EXPAND_FROM_CENTER = 393232,
    // Blend takes the place of slide and no direction is added: 655360 is 0x80000 + 0x20000, and
    // its hiding partner 589824 is 0x80000 + 0x10000.
    ACTIVATE_SLIDE_FADE_TRANSITION = 655360,
    DEACTIVATE_SLIDE_FADE_TRANSITION = 589824,
    DEACTIVATE_SLIDE_TO_TOP = 327688,
    DEACTIVATE_SLIDE_TO_BOTTOM = 327684,
    DEACTIVATE_SLIDE_TO_LEFT = 327682,
    DEACTIVATE_SLIDE_TO_RIGHT = 327681,
    DEACTIVATE_SLIDE_SHRINK_TO_TOP_LEFT = 327690,
    DEACTIVATE_SLIDE_SHRINK_TO_BOTTOM_RIGHT = 327685,
    DEACTIVATE_SLIDE_SHRINK_TO_TOP_RIGHT = 327689,
    DEACTIVATE_SLIDE_SHRINK_TO_BOTTOM_LEFT = 327686,
    DEACTIVATE_SLIDE_SHRINK_TO_CENTER = 327696,
};

namespace animation {
inline constexpr std::uint32_t kHorizontalPositive = 0x1;
inline constexpr std::uint32_t kHorizontalNegative = 0x2;
inline constexpr std::uint32_t kVerticalPositive = 0x4;
inline constexpr std::uint32_t kVerticalNegative = 0x8;
inline constexpr std::uint32_t kCenter = 0x10;
inline constexpr std::uint32_t kHide = 0x10000;
inline constexpr std::uint32_t kActivate = 0x20000;
inline constexpr std::uint32_t kSlide = 0x40000;
inline constexpr std::uint32_t kBlend = 0x80000;
}  // namespace animation

// The styles are separate bits and can be added: 64 + 16 = 80 is a balloon without animation.
enum class TOOLTIP_STYLE : std::uint32_t { SIMPLE = 1, BALLOON = 64, NOANIMATION = 16, NOFADE = 32 };
enum class ICON : std::int32_t { NONE = 0, INFO = 1, WARN = 2, CRITICAL = 3 };
enum class DELAYTIME : std::int32_t { AUTOMATIC = 0, RESHOW = 1, AUTOPOPUP = 2, INITIAL = 3 };
enum class BEHAVIOR : std::uint32_t {
    ABSOLUTE_POSITIONING = 128,
    CENTER_POSITIONING = 2,
    RIGHT_TO_LEFT_READING = 4,
    TRANSPARENT = 256,
    TRACKING = 32,
    NON_TRACKING = 16,
};
enum class ACTIVATION_DIRECTION : std::int32_t {
    ACTIVATION_LEFT = 0,
    ACTIVATION_RIGHT = 1,
    ACTIVATION_CENTER = 2,
    ACTIVATION_CUSTOM = 3,
};

enum class TRAY_MESSAGEICON : std::int32_t { NONE = 0, INFO = 1, EXCL = 3, WARN = 2 };
enum class TRAY_STYLE : std::int32_t { SIMPLE = 0, BALLOON = 1 };
enum class MOUSEMESSAGES : std::uint32_t {
    MOUSEOVER = 512,
    LEFTBUTTONDOUBLECLICK = 515,
    LEFTBUTTONUP = 514,
    LEFTBUTTONDOWN = 513,
    MIDDLEBUTTONDOUBLECLICK = 521,
    MIDDLEBUTTONDOWN = 519,
    MIDDLEBUTTONUP = 520,
    RIGHTBUTTONDOUBLECLICK = 518,
    RIGHTBUTTONDOWN = 516,
    RIGHTBUTTONUP = 517,
};

// LOGOFF is 0, so it cannot be tested with a bit mask and has to be compared for equality.
enum class SHUTDOWN_ACTION : std::int32_t { LOGOFF = 0, REBOOT = 2, SHUTDWN = 1, POWEROFF = 8 };

// The tool flag that says the tool is identified by its window.
inline constexpr std::uint32_t kToolIdIsWindow = 1;

}  // namespace winbridge
