/*
 * Reading through either getter can fill the member behind it, so neither is const.
 */
#include "skinkit/model/RegionItem.h"

#include "commonkit/skins/FirstRead.h"

namespace commonkit {

std::shared_ptr<StringList> RegionItem::Regions() { return CreatedOnFirstRead(regions_); }

std::shared_ptr<StringList> RegionItem::Arifmetics() { return CreatedOnFirstRead(arifmetics_); }

}  // namespace commonkit
