#include "commonkit/xml/XMLContainer.h"

#include "platform/RuntimeError.h"

namespace commonkit {

std::shared_ptr<XMLTagData> XMLContainer::FindTag(const std::string& TagName, const std::string& AttrName,
                                                  const std::string& AttrValue) const {
    const bool anyAttributes = AttrName.empty() && AttrValue.empty();
    for (const auto& tag : tags_) {
        if (!tag || tag->TagName() != TagName) continue;
        if (anyAttributes) return tag;
        const auto* attrs = tag->AttributesIfAny();
        if ((attrs ? attrs->CaptionFromKey(AttrName) : std::string()) == AttrValue) return tag;
    }
    return nullptr;
}

std::string XMLContainer::FindAttributeInTags(const std::string& TagName, const std::string& AttrName,
                                              const std::string& AttrValue, const std::string& RetAttrName) const {
    auto tag = FindTag(TagName, AttrName, AttrValue);
    if (!tag || !tag->AttributesIfAny()) return {};
    return tag->AttributesIfAny()->CaptionFromKey(RetAttrName);
}

const std::shared_ptr<XMLTagData>& XMLContainer::XMLTagData() {
    if (!spare_) spare_ = std::make_shared<commonkit::XMLTagData>();
    return spare_;
}

const std::string& XMLContainer::Key(long long Index) const {
    if (Index < 1 || static_cast<std::size_t>(Index) > keys_.size()) throw platform::RuntimeError(platform::errSubscript);
    return keys_[Index - 1];
}

void XMLContainer::Key(long long Index, std::string value) {
    if (Index < 1 || static_cast<std::size_t>(Index) > keys_.size()) throw platform::RuntimeError(platform::errSubscript);
    keys_[Index - 1] = std::move(value);
}

void XMLContainer::ClearAllTags() {
    tags_.clear();
    keys_.clear();
}

void XMLContainer::RemoveTag(long long Index) {
    if (Index >= 1 && static_cast<std::size_t>(Index) <= tags_.size()) tags_[Index - 1].reset();
    std::vector<std::shared_ptr<commonkit::XMLTagData>> tags;
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        if (!tags_[i]) continue;
        tags.push_back(std::move(tags_[i]));
        keys.push_back(i < keys_.size() ? std::move(keys_[i]) : std::string());
    }
    tags_ = std::move(tags);
    keys_ = std::move(keys);
}

void XMLContainer::AddTag(const std::string& tag, std::shared_ptr<commonkit::XMLTagData> Value,
                          const std::string& Key) {
    if (Value) Value->TagName(tag);
    keys_.push_back(tag + (Key.empty() ? std::to_string(tags_.size()) : Key));
    tags_.push_back(std::move(Value));
}

std::shared_ptr<XMLTagData> XMLContainer::Item(long long Index) const {
    if (Index < 1 || static_cast<std::size_t>(Index) > tags_.size()) return nullptr;
    return tags_[Index - 1];
}

void XMLContainer::Item(long long Index, std::shared_ptr<commonkit::XMLTagData> value) {
    if (Index < 1 || static_cast<std::size_t>(Index) > tags_.size()) return;
    tags_[Index - 1] = std::move(value);
}

}  // namespace commonkit
