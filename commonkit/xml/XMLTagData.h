#pragma once
// One element of an XML document: its name, its attributes in document order and, unless it
// was written in the empty form, a container with its children and texts.
#include <memory>
#include <string>

#include "commonkit/strings/StringList.h"

namespace commonkit {

class XMLContainer;

class XMLTagData {
public:
    const std::string& TagName() const { return tagName_; }
    void TagName(std::string value) { tagName_ = std::move(value); }

    // Replaces the container by a new empty one.
    void CreateContainer();
    // None for an element in the empty form.
    const std::shared_ptr<XMLContainer>& Container() const { return container_; }
    void Container(std::shared_ptr<XMLContainer> value) { container_ = std::move(value); }

    // Value = attribute value, key = attribute name. Created empty on first use.
    const std::shared_ptr<StringList>& Attributes();
    void Attributes(std::shared_ptr<StringList> value) { attributes_ = std::move(value); }
    // The attribute list when there is one, without creating it.
    const StringList* AttributesIfAny() const { return attributes_.get(); }

private:
    std::string tagName_;
    std::shared_ptr<XMLContainer> container_;
    std::shared_ptr<StringList> attributes_;
};

}  // namespace commonkit
