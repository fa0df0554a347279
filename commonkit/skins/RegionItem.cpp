#include "commonkit/skins/RegionItem.h"

namespace commonkit {

std::shared_ptr<StringList> RegionItem::Regions() {
    if (!regions_) regions_ = std::make_shared<StringList>();
    return regions_;
}

std::shared_ptr<StringList> RegionItem::Arifmetics() {
    if (!arifmetics_) arifmetics_ = std::make_shared<StringList>();
    return arifmetics_;
}

}  // namespace commonkit
