#pragma once
// One coordinate field (2D or 3D): its name, bounds, colours, last rendered picture and its
// ordered list of graphs.
#include <cstdint>
#include <memory>
#include <string>

#include "components/rozovez/model/GraphSettings.h"
#include "components/rozovez/model/OrderedList.h"
#include "components/rozovez/model/Picture.h"
#include "components/rozovez/model/Position3D.h"

namespace rozovez {

class SquareSettings {
public:
    const std::string& NameOf() const { return nameOf_; }
    void NameOf(std::string value) { nameOf_ = std::move(value); }
    // Lower and upper corner; made on first read, assigning shares the object given.
    const std::shared_ptr<Position3D>& Begin();
    void Begin(std::shared_ptr<Position3D> value) { begin_ = std::move(value); }
    const std::shared_ptr<Position3D>& Ends();
    void Ends(std::shared_ptr<Position3D> value) { ends_ = std::move(value); }
    // The last rendered picture; an unset one reads as a new, empty picture.
    const std::shared_ptr<rozovez::Picture>& Picture();
    void Picture(std::shared_ptr<rozovez::Picture> value) { picture_ = std::move(value); }
    std::int32_t BackColor() const { return backColor_; }
    void BackColor(std::int32_t value) { backColor_ = value; }
    // Colour of the axes, tick marks and labels; 0 (black) unless set.
    std::int32_t LineColor() const { return lineColor_; }
    void LineColor(std::int32_t value) { lineColor_ = value; }
    // 0 = 2D field, 1 = 3D field.
    std::int32_t TypeOfSquare() const { return typeOfSquare_; }
    void TypeOfSquare(std::int32_t value) { typeOfSquare_ = value; }

    void Add(std::shared_ptr<GraphSettings> graph) { graphs_.Add(std::move(graph)); }
    void Remove(long long position) { graphs_.Remove(position); }
    std::size_t Count() const { return graphs_.Count(); }
    std::shared_ptr<GraphSettings> GraphList(long long position) const { return graphs_.Item(position); }
    void GraphList(long long position, std::shared_ptr<GraphSettings> graph) { graphs_.Item(position, std::move(graph)); }

private:
    std::string nameOf_;
    std::shared_ptr<Position3D> begin_;
    std::shared_ptr<Position3D> ends_;
    std::shared_ptr<rozovez::Picture> picture_;
    std::int32_t backColor_ = 0;
    std::int32_t lineColor_ = 0;
    std::int32_t typeOfSquare_ = 0;
    OrderedList<GraphSettings> graphs_;
};

// The ordered list of the fields of the open work.
class SquareCollections {
public:
    void Add(std::shared_ptr<SquareSettings> field) { fields_.Add(std::move(field)); }
    void Remove(long long position) { fields_.Remove(position); }
    void Clear() { fields_.Clear(); }
    std::size_t Count() const { return fields_.Count(); }
    // Null when the list is empty or the position lies outside 1 to Count.
    std::shared_ptr<SquareSettings> Item(long long position) const { return fields_.Item(position); }
    void Item(long long position, std::shared_ptr<SquareSettings> field) { fields_.Item(position, std::move(field)); }

private:
    OrderedList<SquareSettings> fields_;
};

}  // namespace rozovez
