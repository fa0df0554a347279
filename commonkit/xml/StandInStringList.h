#pragma once
// Temporary keyed list used until commonkit/strings/StringList.h is available; only the members
// the XML model and the language table call. Replaced by the shared StringList, then removed.
#include <cstddef>
#include <string>
#include <vector>

namespace commonkit::standin {

class StringList {
public:
    void Add(const std::string& Value, const std::string& Key = {}) {
        std::string key = Key.empty() ? std::to_string(values_.size()) : Key;
        values_.push_back(Value);
        keys_.push_back(std::move(key));
    }
    std::size_t Count() const { return values_.size(); }
    std::string Item(long long Index) const {
        return Index >= 1 && static_cast<std::size_t>(Index) <= values_.size() ? values_[Index - 1] : std::string();
    }
    std::string Key(long long Index) const {
        return Index >= 1 && static_cast<std::size_t>(Index) <= keys_.size() ? keys_[Index - 1] : std::string();
    }
    std::string CaptionFromKey(const std::string& Key) const {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] == Key) return i < values_.size() ? values_[i] : std::string();
        return {};
    }
    std::string GetParametersList() const {
        std::string out;
        for (std::size_t i = 0; i < values_.size(); ++i) out += keys_[i] + "=\"" + values_[i] + "\" ";
        return out;
    }
    void Clear() {
        values_.clear();
        keys_.clear();
    }

private:
    std::vector<std::string> values_;
    std::vector<std::string> keys_;
};

}  // namespace commonkit::standin
