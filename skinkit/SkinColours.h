#pragma once
// Text colours on skinned windows and dialogs.
#include "skinkit/model/TallixSkins.h"

namespace skinkit {

// Black or white (00BBGGRR), whichever stands out more on `back`.
commonkit::SkinColor ContrastingText(commonkit::SkinColor back);

// The colour of a skin's labels on `back`: the skin's own text colour where the skin carries one
// (version 6 skins, or a colour given to the model), otherwise black or white to contrast with `back`.
commonkit::SkinColor SkinTextColor(const commonkit::TallixSkins& skin, commonkit::SkinColor back);

// The captions of a skin's standard buttons: the skin's own colour where it carries one (as above),
// otherwise one to contrast with the dialogs' colour, whose tones the button pictures take.
commonkit::SkinColor SkinButtonTextColor(const commonkit::TallixSkins& skin);

}  // namespace skinkit
