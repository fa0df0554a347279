#pragma once
// The host form's store of a control's properties: values by name, in the order written. A write
// equal to its default is left out, and a read of a missing name gives the default of the read.
// A name written twice keeps both entries; a read finds the later one.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "controls/imagectl/ControlTypes.h"
#include "controls/imagectl/Picture.h"

namespace imagectl {

using PropertyValue = std::variant<bool, std::int32_t, float, std::string, PictureRef, FontSpec>;

class PropertyBag {
public:
    struct Entry {
        std::string Name;
        PropertyValue Value;
    };

    void Write(const std::string& name, bool value, bool def) { WriteIf(name, value, value != def); }
    void Write(const std::string& name, std::int32_t value, std::int32_t def) { WriteIf(name, value, value != def); }
    void Write(const std::string& name, float value, float def) { WriteIf(name, value, value != def); }
    void Write(const std::string& name, const std::string& value, const std::string& def) {
        WriteIf(name, value, value != def);
    }
    void Write(const std::string& name, const PictureRef& value, const PictureRef& def) {
        WriteIf(name, value, value != def);
    }
    void Write(const std::string& name, const FontSpec& value, const FontSpec& def) {
        WriteIf(name, value, !(value == def));
    }
    // Stores a value whatever it is (a host filling a bag by hand).
    void Set(const std::string& name, PropertyValue value) { entries_.push_back({name, std::move(value)}); }

    // The stored value converted to the read's type, or the default when the name is missing.
    // A value that does not convert raises RuntimeError 13 (6 when a number is out of range).
    bool ReadBool(const std::string& name, bool def) const;
    std::int32_t ReadLong(const std::string& name, std::int32_t def) const;
    std::int16_t ReadInteger(const std::string& name, std::int16_t def) const;
    float ReadSingle(const std::string& name, float def) const;
    std::string ReadString(const std::string& name, const std::string& def) const;
    PictureRef ReadPicture(const std::string& name, const PictureRef& def) const;
    FontSpec ReadFont(const std::string& name, const FontSpec& def) const;

    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<std::string> Names() const;

private:
    void WriteIf(const std::string& name, PropertyValue value, bool differs) {
        if (differs) entries_.push_back({name, std::move(value)});
    }
    const PropertyValue* Find(const std::string& name) const;

    std::vector<Entry> entries_;
};

}  // namespace imagectl
