#pragma once
// Where the parts of one view of the skinned main window lie: 29 coordinate pairs as the skin
// file writes them, interpreted later by the window layout.
#include <memory>
#include <string_view>

#include "commonkit/geometry/Position.h"

// The parts, in interface order.
#define TALLIX_VIEW_POSITION_PARTS(X)                                                                 \
    X(MinButtonSize) X(MaxButtonSize) X(CloseButtonSize) X(MaxButtonPosition) X(MinButtonPosition)   \
    X(CloseButtonPosition) X(CaptionPosition) X(IconPosition) X(ButtonsPositions)                    \
    X(InstrumentsPosition) X(TextPosition) X(ScrollPosition) X(MemoryPosition) X(RightPosition)      \
    X(RightSize) X(BottomRightPosition) X(BottomRightSize) X(BottomMiddlePosition)                   \
    X(BottomMiddleSize) X(BottomLeftPosition) X(BottomLeftSize) X(LeftPosition) X(LeftSize)          \
    X(TitleRightPosition) X(TitleRightSize) X(TitleMiddlePosition) X(TitleMiddleSize)                \
    X(TitleLeftPosition) X(TitleLeftSize)

namespace commonkit {

class ViewPosition {
public:
    // Every part starts with its own empty Position.
    ViewPosition();

    // Get hands out the held object (never creates one); set stores the reference, also null.
#define TALLIX_VIEW_POSITION_ACCESSORS(Name)                                        \
    std::shared_ptr<Position> Name() const { return Name##_; }                      \
    void Name(std::shared_ptr<Position> value) { Name##_ = std::move(value); }
    TALLIX_VIEW_POSITION_PARTS(TALLIX_VIEW_POSITION_ACCESSORS)
#undef TALLIX_VIEW_POSITION_ACCESSORS

    // The part of that exact name; null for a name no part has.
    std::shared_ptr<Position> Part(std::string_view name) const;

private:
#define TALLIX_VIEW_POSITION_FIELD(Name) std::shared_ptr<Position> Name##_;
    TALLIX_VIEW_POSITION_PARTS(TALLIX_VIEW_POSITION_FIELD)
#undef TALLIX_VIEW_POSITION_FIELD
};

}  // namespace commonkit
