/*
 * Expands the header's part list twice: once to give each field a Position of its own, once to
 * compare a name, case included, with each part's spelling.
 */
#include "skinkit/model/ViewPosition.h"

namespace commonkit {

ViewPosition::ViewPosition() {
#define TALLIX_VIEW_POSITION_CREATE(Name) Name##_ = std::make_shared<Position>();
    TALLIX_VIEW_POSITION_PARTS(TALLIX_VIEW_POSITION_CREATE)
#undef TALLIX_VIEW_POSITION_CREATE
}

std::shared_ptr<Position> ViewPosition::Part(std::string_view name) const {
#define TALLIX_VIEW_POSITION_FIND(Name) \
    if (name == #Name) return Name##_;
    TALLIX_VIEW_POSITION_PARTS(TALLIX_VIEW_POSITION_FIND)
#undef TALLIX_VIEW_POSITION_FIND
    return nullptr;
}

}  // namespace commonkit
