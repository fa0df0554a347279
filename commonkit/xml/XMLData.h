#pragma once
// An XML document of the suite's own subset: elements, attributes in double quotes, text, CDATA
// sections, comments and one header. LoadXML reads a file into the tree under Container;
// SaveXML writes the first top-level element and everything under it.
//
// Texts are UTF-8 in the tree. Attribute values and element texts are decoded from the five
// predefined entities on reading and escaped on writing; CDATA sections and TextData templates
// are kept exactly as read.
#include <cstddef>
#include <memory>
#include <string>

#include "commonkit/strings/StringList.h"
#include "commonkit/xml/XMLContainer.h"
#include "commonkit/xml/XMLTagData.h"

namespace commonkit {

class XMLData {
public:
    // Message of the last load failure that names one; the class never clears it.
    const std::string& ErrorMessage() const { return errorMessage_; }
    void ErrorMessage(std::string value) { errorMessage_ = std::move(value); }

    // Writes the document in the indented form (UseBinData false: one element per line, one tab
    // per level) or the template form (true: the text between elements as read), with LineEnd
    // wherever the writer itself breaks a line. On failure shows "Error of saving!!!" and returns
    // false; an existing file is then left as it was.
    bool SaveXML(const std::string& FileName, bool UseBinData = false, const std::string& LineEnd = "\r\n");
    // RULED: an XML document is read only up to 256 MiB, far above any list or document the suite
    // writes: a larger file (or /dev/zero) would take the memory before anything could tell it.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
    // Reads the file into the document; false when it is not a readable document of the subset,
    // or is no regular file or larger than kMaxFileBytes (ErrorMessage then names the file and
    // why). A file that cannot be read raises RuntimeError 53 and leaves the document untouched.
    bool LoadXML(const std::string& FileName);
    // The line end of the file last read: "\n" when its first line ends in a line feed alone,
    // else CR LF (also for a document not read from a file), so a writer can keep the file's.
    const std::string& LineEnd() const { return lineEnd_; }

    // Drops the tree and empties the header attributes.
    void ClearContainer();
    const std::shared_ptr<XMLContainer>& Container() const { return container_; }
    void Container(std::shared_ptr<XMLContainer> value) { container_ = std::move(value); }
    // The header's attributes: value = attribute value, key = attribute name. Created on first use.
    const std::shared_ptr<StringList>& CustomXMLData();
    void CustomXMLData(std::shared_ptr<StringList> value) { customXMLData_ = std::move(value); }
    // Replaces the top level by a new empty container.
    void CreateContainer();

private:
    bool ParseDocument(const std::string& text);

    std::string errorMessage_;
    std::shared_ptr<XMLContainer> container_;
    std::shared_ptr<StringList> customXMLData_;
    std::string lineEnd_ = "\r\n";
};

}  // namespace commonkit
