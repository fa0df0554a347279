#pragma once
// One level of an XML tree (the children of an element, or the top level of a document):
// the child elements with their keys, and the level's texts.
//
// ContainerText is the content of an element without child elements; TextData is the template
// of a level with children: its text with child k replaced by the marker "<k>", kept as read
// (entities not decoded) so that the template form writes it back unchanged.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "commonkit/xml/XMLTagData.h"

namespace commonkit {

class XMLContainer {
public:
    // First tag named TagName whose attribute AttrName has the value AttrValue; with both empty,
    // the first tag of that name. None when nothing matches.
    std::shared_ptr<commonkit::XMLTagData> FindTag(const std::string& TagName, const std::string& AttrName,
                                                   const std::string& AttrValue) const;
    // Attribute RetAttrName of the tag FindTag finds; empty text when none matches.
    std::string FindAttributeInTags(const std::string& TagName, const std::string& AttrName,
                                    const std::string& AttrValue, const std::string& RetAttrName) const;

    // A spare element the container keeps for its users; created on first use.
    const std::shared_ptr<commonkit::XMLTagData>& XMLTagData();
    void XMLTagData(std::shared_ptr<commonkit::XMLTagData> value) { spare_ = std::move(value); }

    const std::string& CDATA() const { return cdata_; }
    void CDATA(std::string value) { cdata_ = std::move(value); }
    const std::string& ContainerText() const { return containerText_; }
    void ContainerText(std::string value) { containerText_ = std::move(value); }
    const std::string& TextData() const { return textData_; }
    void TextData(std::string value) { textData_ = std::move(value); }

    // Key list entry at a 1-based index; an index outside the list raises error 9.
    const std::string& Key(long long Index) const;
    void Key(long long Index, std::string value);

    std::size_t Count() const { return tags_.size(); }
    // Accepted and ignored: the count follows the tags.
    void Count(long long) {}

    void ClearAllTags();
    // Removes the tag at a 1-based index (and its key) and closes the gap; empty slots left by
    // AddTag without an element go too.
    void RemoveTag(long long Index);
    // Names Value tag and appends it; its key is tag + Key, or tag + the number of tags before it.
    void AddTag(const std::string& tag, std::shared_ptr<commonkit::XMLTagData> Value, const std::string& Key = {});

    // The tag at a 1-based index; none outside the list (and set is then ignored).
    std::shared_ptr<commonkit::XMLTagData> Item(long long Index) const;
    void Item(long long Index, std::shared_ptr<commonkit::XMLTagData> value);

private:
    std::vector<std::shared_ptr<commonkit::XMLTagData>> tags_;
    std::vector<std::string> keys_;
    std::shared_ptr<commonkit::XMLTagData> spare_;
    std::string cdata_;
    std::string containerText_;
    std::string textData_;
};

}  // namespace commonkit
