/*
 * Reads from a skin whether one body picture draws it and how tall its stretched title part is.
 */
#include "skinkit/OneBodySkin.h"

#include <cmath>

#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/model/TallixSkins.h"
#include "skinkit/model/ViewPosition.h"

namespace skinkit {

bool DrawnFromOneBody(const commonkit::TallixSkins& skin) { return skin.SkinView() == commonkit::skinSingleds; }

std::int32_t TitleAcrossHeight(commonkit::TallixSkins& skin) {
    const auto view = skin.Panels();
    const auto own = view ? view->TitleLeftSize() : nullptr;
    // lround takes halves away from zero, so a height of 22.5 gives 23.
    return own ? static_cast<std::int32_t>(std::lround(commonkit::YOf(*own))) : 0;
}

}  // namespace skinkit
