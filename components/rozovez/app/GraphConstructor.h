#pragma once
// The editing model of the graph constructor: a private copy of the field collection that the
// dialog changes and OK hands back. Tree keys name a field ("A") or a graph of a field by its
// position from 0 ("A\0").
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "components/rozovez/model/SquareSettings.h"

namespace rozovez {

// Which copy each field and graph of the original became.
struct CopyOrigins {
    std::map<const SquareSettings*, std::shared_ptr<SquareSettings>> fields;
    std::map<const GraphSettings*, std::shared_ptr<GraphSettings>> graphs;
};

// An independent copy: fields, graphs and their coordinate triples are new objects.
std::shared_ptr<SquareCollections> DeepCopy(const SquareCollections& squares, CopyOrigins* origins = nullptr);

// The steps of a new graph: 2001 samples of a curve over -10..10.
// RULED: a new surface steps 0.5 (41 x 41 nodes, drawn well within a second) instead of the
// curve's 0.01, which would make four million nodes.
inline constexpr const char* kNewGraphStep = "0.01";
inline constexpr const char* kNewSurfaceStep = "0.5";
// The bounds of a new 3D field on each axis.
inline constexpr const char* kNewFieldLow = "-10";  // a new 2D field: the new graph's range
inline constexpr const char* kNewFieldHigh = "10";
inline constexpr const char* kNewSurfaceFieldLow = "-15";
inline constexpr const char* kNewSurfaceFieldHigh = "15";

// What the constructor keeps from one opening to the next within a run.
struct ConstructorState {
    std::string currentKey;
    bool changed = false;
    std::int16_t new2DCount = 0;
    std::int16_t new3DCount = 0;
};

class GraphConstructor {
public:
    GraphConstructor(const SquareCollections& squares, ConstructorState& state)
        : squares_(DeepCopy(squares, &origins_)), state_(state) {}

    const std::shared_ptr<SquareCollections>& Squares() const { return squares_; }
    ConstructorState& State() { return state_; }
    // The copy of a field or graph of the collection the constructor opened on; none when it
    // was deleted since.
    std::shared_ptr<SquareSettings> CopyOf(const SquareSettings* original) const;
    std::shared_ptr<GraphSettings> CopyOf(const GraphSettings* original) const;

    // The first field of that name, and its position; none when there is none.
    std::shared_ptr<SquareSettings> FieldNamed(const std::string& name, long long* position = nullptr) const;
    // The field and graph a key with exactly one backslash names; none otherwise.
    std::shared_ptr<GraphSettings> GraphOf(const std::string& key, std::shared_ptr<SquareSettings>* field = nullptr) const;

    // A new field "New_SQ<n>" (2D) or "New_SQT<n>" (3D) with the default bounds; gives its name.
    // A generated name that is taken already is passed over.
    std::string AddField(bool threeD);
    // A new graph "y=x" (in a 3D field "z=x") in the field of the selected key; gives its key, or
    // "" when none.
    std::string AddGraph(const std::string& selectedKey);
    // Removes the field or the graph a key names.
    void Delete(const std::string& key);
    // Renames the current field to the text typed ("12" -> "_12", "" -> "_"); gives the new key.
    std::string Rename(const std::string& typed);

private:
    CopyOrigins origins_;
    std::shared_ptr<SquareCollections> squares_;
    ConstructorState& state_;
};

}  // namespace rozovez
