#pragma once
// Skins drawn from one body picture (SkinView 1) place no title parts of their own: the body
// covers the window and the title's left part stretches across the window's top, as high as the
// skin draws it.
#include <cstdint>

namespace commonkit {
class TallixSkins;
}

namespace skinkit {

bool DrawnFromOneBody(const commonkit::TallixSkins& skin);

// The height in pixels of the title's left part stretched across the top: the skin's own height
// of that part, 0 where it has none.
std::int32_t TitleAcrossHeight(commonkit::TallixSkins& skin);

}  // namespace skinkit
