/*
 * Looks up stored property values by name and converts them to the type the reader asks for. Each
 * typed read goes through Find; a missing name gives the caller's default, and numeric reads then
 * pass the value through NumberOf, which rejects text, pictures and fonts. The file also holds the
 * small picture functions and the 16-bit range check that the controls share.
 */
#include "controls/imagectl/PropertyBag.h"

#include <cmath>
#include <limits>

#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace imagectl {

namespace {

[[noreturn]] void Mismatch() { throw platform::RuntimeError(platform::errTypeMismatch); }

double NumberOf(const PropertyValue& v) {
    // True counts as -1, so a stored true read with ReadLong gives -1.
    if (const auto* b = std::get_if<bool>(&v)) return *b ? -1.0 : 0.0;
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    Mismatch();
}

}  // namespace

Picture::~Picture() = default;

// Each call makes a new object, so two empty pictures compare unequal and neither equals a null
// reference.
PictureRef EmptyPicture() { return std::make_shared<Picture>(); }

// Accepts -32768 to 32767; 40000 raises the overflow error instead of wrapping round.
std::int16_t ToInteger(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw platform::RuntimeError(platform::errOverflow);
    return static_cast<std::int16_t>(value);
}

const PropertyValue* PropertyBag::Find(const std::string& name) const {
    // Searching from the end makes the latest entry win when a name was stored twice.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->Name == name) return &it->Value;
    return nullptr;
}

std::vector<std::string> PropertyBag::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) names.push_back(e.Name);
    return names;
}

bool PropertyBag::ReadBool(const std::string& name, bool def) const {
    const PropertyValue* v = Find(name);
    return v ? NumberOf(*v) != 0.0 : def;
}

std::int32_t PropertyBag::ReadLong(const std::string& name, std::int32_t def) const {
    const PropertyValue* v = Find(name);
    return v ? platform::ToInt32(NumberOf(*v)) : def;
}

std::int16_t PropertyBag::ReadInteger(const std::string& name, std::int16_t def) const {
    return Has(name) ? ToInteger(ReadLong(name, def)) : def;
}

float PropertyBag::ReadSingle(const std::string& name, float def) const {
    const PropertyValue* v = Find(name);
    if (!v) return def;
    const double d = NumberOf(*v);
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        throw platform::RuntimeError(platform::errOverflow);
    return static_cast<float>(d);
}

std::string PropertyBag::ReadString(const std::string& name, const std::string& def) const {
    const PropertyValue* v = Find(name);
    if (!v) return def;
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    // Booleans are handled before numbers, because NumberOf would turn true into -1 and the text
    // would be "-1".
    if (std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? "True" : "False";
    return platform::FormatGeneral(NumberOf(*v));
}

PictureRef PropertyBag::ReadPicture(const std::string& name, const PictureRef& def) const {
    const PropertyValue* v = Find(name);
    if (!v) return def;
    // A stored null reference counts as found and is returned in place of the default.
    if (const auto* p = std::get_if<PictureRef>(v)) return *p;
    Mismatch();
}

FontSpec PropertyBag::ReadFont(const std::string& name, const FontSpec& def) const {
    const PropertyValue* v = Find(name);
    if (!v) return def;
    if (const auto* f = std::get_if<FontSpec>(v)) return *f;
    Mismatch();
}

}  // namespace imagectl
