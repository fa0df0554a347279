#pragma once
// One named region of a skinned window's shape: its region lines ("RoundForm=0,0,24,24") and
// its combination lines ("Summ=1"), both in file order, given meaning by the window shaper.
#include <memory>

#include "commonkit/strings/StringList.h"

namespace commonkit {

class RegionItem {
public:
    // Get creates an empty list when none is held; set stores the reference, also null.
    std::shared_ptr<StringList> Regions();
    void Regions(std::shared_ptr<StringList> value) { regions_ = std::move(value); }
    std::shared_ptr<StringList> Arifmetics();
    void Arifmetics(std::shared_ptr<StringList> value) { arifmetics_ = std::move(value); }

private:
    std::shared_ptr<StringList> regions_;
    std::shared_ptr<StringList> arifmetics_;
};

}  // namespace commonkit
