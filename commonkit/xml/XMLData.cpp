#include "commonkit/xml/XMLData.h"

namespace commonkit {

void XMLData::ClearContainer() {
    container_.reset();
    CustomXMLData()->Clear();
    lineEnd_ = "\r\n";
}

const std::shared_ptr<StringList>& XMLData::CustomXMLData() {
    if (!customXMLData_) customXMLData_ = std::make_shared<StringList>();
    return customXMLData_;
}

void XMLData::CreateContainer() { container_ = std::make_shared<XMLContainer>(); }

}  // namespace commonkit
