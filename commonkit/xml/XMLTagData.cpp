#include "commonkit/xml/XMLTagData.h"

#include "commonkit/xml/XMLContainer.h"

namespace commonkit {

void XMLTagData::CreateContainer() { container_ = std::make_shared<XMLContainer>(); }

const std::shared_ptr<StringList>& XMLTagData::Attributes() {
    if (!attributes_) attributes_ = std::make_shared<StringList>();
    return attributes_;
}

}  // namespace commonkit
