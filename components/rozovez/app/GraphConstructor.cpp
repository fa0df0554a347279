#include "components/rozovez/app/GraphConstructor.h"

#include <algorithm>

#include "numcore/engine/NumCore.h"

namespace rozovez {

namespace {

std::shared_ptr<Position3D> Copy(const std::shared_ptr<Position3D>& p) {
    return p ? std::make_shared<Position3D>(*p) : nullptr;
}

}  // namespace

std::shared_ptr<SquareCollections> DeepCopy(const SquareCollections& squares, CopyOrigins* origins) {
    auto out = std::make_shared<SquareCollections>();
    for (std::size_t f = 1; f <= squares.Count(); ++f) {
        const auto field = squares.Item(static_cast<long long>(f));
        if (!field) continue;
        auto copy = std::make_shared<SquareSettings>();
        copy->NameOf(field->NameOf());
        copy->TypeOfSquare(field->TypeOfSquare());
        copy->BackColor(field->BackColor());
        copy->LineColor(field->LineColor());
        copy->Begin(std::make_shared<Position3D>(*field->Begin()));
        copy->Ends(std::make_shared<Position3D>(*field->Ends()));
        copy->Picture(field->Picture());  // pictures are replaced, never changed in place
        for (std::size_t g = 1; g <= field->Count(); ++g) {
            const auto graph = field->GraphList(static_cast<long long>(g));
            if (!graph) continue;
            auto gc = std::make_shared<GraphSettings>(*graph);
            gc->BeginCoord(Copy(graph->BeginCoord()));
            gc->EndCoord(Copy(graph->EndCoord()));
            gc->Trace(Copy(graph->Trace()));
            if (origins) origins->graphs[graph.get()] = gc;
            copy->Add(std::move(gc));
        }
        if (origins) origins->fields[field.get()] = copy;
        out->Add(std::move(copy));
    }
    return out;
}

std::shared_ptr<SquareSettings> GraphConstructor::CopyOf(const SquareSettings* original) const {
    const auto it = origins_.fields.find(original);
    if (it == origins_.fields.end()) return nullptr;
    for (std::size_t f = 1; f <= squares_->Count(); ++f)
        if (squares_->Item(static_cast<long long>(f)) == it->second) return it->second;
    return nullptr;
}

std::shared_ptr<GraphSettings> GraphConstructor::CopyOf(const GraphSettings* original) const {
    const auto it = origins_.graphs.find(original);
    if (it == origins_.graphs.end()) return nullptr;
    for (std::size_t f = 1; f <= squares_->Count(); ++f) {
        const auto field = squares_->Item(static_cast<long long>(f));
        for (std::size_t g = 1; field && g <= field->Count(); ++g)
            if (field->GraphList(static_cast<long long>(g)) == it->second) return it->second;
    }
    return nullptr;
}

std::shared_ptr<SquareSettings> GraphConstructor::FieldNamed(const std::string& name, long long* position) const {
    for (std::size_t f = 1; f <= squares_->Count(); ++f) {
        const auto field = squares_->Item(static_cast<long long>(f));
        if (field && field->NameOf() == name) {
            if (position) *position = static_cast<long long>(f);
            return field;
        }
    }
    return nullptr;
}

std::shared_ptr<GraphSettings> GraphConstructor::GraphOf(const std::string& key,
                                                        std::shared_ptr<SquareSettings>* fieldOut) const {
    const auto slash = key.find('\\');
    if (slash == std::string::npos || key.find('\\', slash + 1) != std::string::npos) return nullptr;
    const auto field = FieldNamed(key.substr(0, slash));
    if (!field) return nullptr;
    const std::string index = key.substr(slash + 1);
    for (std::size_t g = 1; g <= field->Count(); ++g) {
        if (std::to_string(g - 1) != index) continue;
        if (fieldOut) *fieldOut = field;
        return field->GraphList(static_cast<long long>(g));
    }
    return nullptr;
}

std::string GraphConstructor::AddField(bool threeD) {
    std::string name;
    do {
        std::int16_t& count = threeD ? state_.new3DCount : state_.new2DCount;
        ++count;
        name = (threeD ? "New_SQT" : "New_SQ") + std::to_string(count);
    } while (FieldNamed(name));
    auto field = std::make_shared<SquareSettings>();
    field->NameOf(name);
    field->TypeOfSquare(threeD ? 1 : 0);
    field->BackColor(0xFFFFFF);
    field->LineColor(0);
    // RULED: a new 3D field spans -15..15, where the new surface over -10..10 (pushed out to
    // about 12 by the perspective) fills most of the picture; over -1000..1000 it was a dot.
    // RULED: a new 2D field spans -10..10, the range of the new graph it is made for,
    // so the graph fills its picture; over -100..100 the new graph was a tenth of it.
    const std::string low = threeD ? kNewSurfaceFieldLow : kNewFieldLow, high = threeD ? kNewSurfaceFieldHigh : kNewFieldHigh;
    field->Begin()->X(low);
    field->Begin()->Y(low);
    field->Ends()->X(high);
    field->Ends()->Y(high);
    if (threeD) {
        field->Begin()->Z(low);
        field->Ends()->Z(high);
    }
    squares_->Add(field);
    return name;
}

std::string GraphConstructor::AddGraph(const std::string& selectedKey) {
    const auto field = FieldNamed(selectedKey.substr(0, selectedKey.find('\\')));
    if (selectedKey.empty() || !field) return {};
    auto graph = std::make_shared<GraphSettings>();
    // A field of surfaces gets a surface z = f(x, y), a 2D field a curve y = f(x).
    graph->Ordinate(field->TypeOfSquare() == 1 ? "z=" : "y=");
    graph->TextFormula("x");
    graph->ForeColor(0xFF0000);
    graph->BeginCoord()->X("-10");
    graph->EndCoord()->X("10");
    if (field->TypeOfSquare() == 1) {
        graph->Trace()->X(kNewSurfaceStep);
        graph->BeginCoord()->Y("-10");
        graph->EndCoord()->Y("10");
        graph->Trace()->Y(kNewSurfaceStep);
    } else {
        graph->Trace()->X(kNewGraphStep);
    }
    const std::string key = field->NameOf() + "\\" + std::to_string(field->Count());
    field->Add(std::move(graph));
    return key;
}

void GraphConstructor::Delete(const std::string& key) {
    if (key.empty()) return;
    if (key.find('\\') == std::string::npos) {
        long long position = 0;
        if (FieldNamed(key, &position)) squares_->Remove(position);
        return;
    }
    std::shared_ptr<SquareSettings> field;
    const auto graph = GraphOf(key, &field);
    if (!graph) return;
    for (std::size_t g = 1; g <= field->Count(); ++g)
        if (field->GraphList(static_cast<long long>(g)) == graph) {
            field->Remove(static_cast<long long>(g));
            return;
        }
}

std::string GraphConstructor::Rename(const std::string& typed) {
    state_.changed = true;
    const auto field = FieldNamed(state_.currentKey);
    if (!field || state_.currentKey.find('\\') != std::string::npos) return state_.currentKey;
    std::string name = typed;
    // A backslash would split the name where the tree's keys part a field from its graphs.
    std::replace(name.begin(), name.end(), '\\', '_');
    if (name.empty()) name = "_";
    else if (numcore::NumCore::IsNumber(name)) name = "_" + name;
    // The name is the field's key: one that another field holds gets leading "_" until it is free.
    for (auto holder = FieldNamed(name); holder && holder != field; holder = FieldNamed(name)) name = "_" + name;
    field->NameOf(name);
    state_.currentKey = name;
    return name;
}

}  // namespace rozovez
