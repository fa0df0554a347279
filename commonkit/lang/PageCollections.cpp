#include "commonkit/lang/PageCollections.h"

#include "platform/RuntimeError.h"

namespace commonkit {

const std::shared_ptr<StringList>& PageCollections::Common() {
    if (!common_) common_ = std::make_shared<StringList>();
    return common_;
}

void PageCollections::Clear() {
    pages_.clear();
    captions_.clear();
}

void PageCollections::Add(std::shared_ptr<StringList> Value, std::string Caption) {
    for (const auto& c : captions_)
        if (c == Caption) return;
    pages_.push_back(std::move(Value));
    captions_.push_back(std::move(Caption));
}

void PageCollections::CheckPage(long long index) const {
    if (index < 1 || static_cast<std::size_t>(index) > pages_.size())
        throw platform::RuntimeError(platform::errSubscript);
}

const std::shared_ptr<StringList>& PageCollections::Item(long long Index) const {
    CheckPage(Index);
    return pages_[Index - 1];
}

void PageCollections::Item(long long Index, std::shared_ptr<StringList> Value) {
    if (Index < 1 || static_cast<std::size_t>(Index) > pages_.size()) return;
    pages_[Index - 1] = std::move(Value);
}

const std::string& PageCollections::Caption(long long Index) const {
    CheckPage(Index);
    return captions_[Index - 1];
}

}  // namespace commonkit
