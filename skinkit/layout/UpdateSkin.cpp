/*
 * Routes a layout request to the rules for the skin's version and gives out the objects those
 * rules write to. Each public layout call names its view to Sorting, which asks the skin for its
 * version every time, so a replaced skin model takes effect at the next call. The getters create
 * what is not yet held, which lets a layout write to its outputs without null checks.
 */
#include "skinkit/layout/UpdateSkin.h"

#include "skinkit/layout/SkinCoordinates.h"
#include "commonkit/skins/FirstRead.h"
#include "skinkit/model/TallixSkins.h"
#include "platform/Twips.h"

namespace commonkit {

UpdateSkin::UpdateSkin(std::shared_ptr<TallixSkins> skins) : skins_(std::move(skins)) {
    // Both sources must be set from the start, since calling an empty std::function throws.
    TwipsPerPixel(platform::kTwipsPerPixel, platform::kTwipsPerPixel);
}

void UpdateSkin::TwipsPerPixel(TwipsSource across, TwipsSource down) {
    across_ = std::move(across);
    down_ = std::move(down);
}

void UpdateSkin::TwipsPerPixel(double across, double down) {
    TwipsPerPixel([across] { return across; }, [down] { return down; });
}

#define TALLIX_UPDATE_SKIN_POSITION_GET(Name) \
    std::shared_ptr<Position> UpdateSkin::Name() { return CreatedOnFirstRead(Name##_); }
TALLIX_UPDATE_SKIN_POSITIONS(TALLIX_UPDATE_SKIN_POSITION_GET)
#undef TALLIX_UPDATE_SKIN_POSITION_GET

std::shared_ptr<StringList> UpdateSkin::Regions() { return CreatedOnFirstRead(Regions_); }
std::shared_ptr<StringList> UpdateSkin::Arifmetics() { return CreatedOnFirstRead(Arifmetics_); }

void UpdateSkin::SortingXMin() { Sorting(View::ExtraMini); }
void UpdateSkin::SortingMin() { Sorting(View::Mini); }
void UpdateSkin::SortingSkin() { Sorting(View::Full); }

void UpdateSkin::Sorting(View view) {
    // The layouts dereference the skin model without a check of their own, so a missing one has to
    // stop here.
    if (!skins_) return;
    switch (skins_->Version()) {
    case 2:
        if (view == View::Full) SortingSkinV2();
        else if (view == View::Mini) SortingMinV2();
        else SortingXMinV2();
        break;
    case 5:
    case 6:
        if (view == View::Full) SortingSkinV56();
        else if (view == View::Mini) SortingMinV56();
        else SortingXMinV56();
        break;
    default:
        break;
    }
}

}  // namespace commonkit
