#pragma once
// The option pages of a language: a list of texts per page with its caption, plus the general
// texts that belong to no page. The first page added with a caption wins.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commonkit/strings/StringList.h"

namespace commonkit {

class PageCollections {
public:
    // Created empty on first use.
    const std::shared_ptr<StringList>& Common();
    void Common(std::shared_ptr<StringList> value) { common_ = std::move(value); }

    // Has no effect: only Clear empties the pages.
    void Remove(long long) {}
    // Empties the pages and their captions; Common stays.
    void Clear();
    // Appends the page unless a page with that caption exists.
    void Add(std::shared_ptr<StringList> Value, std::string Caption);
    // Page Index (1-based); outside 1 to Count raises error 9.
    const std::shared_ptr<StringList>& Item(long long Index) const;
    // Replaces page Index when there is one; otherwise changes nothing.
    void Item(long long Index, std::shared_ptr<StringList> Value);
    // Caption of page Index; outside 1 to Count raises error 9.
    const std::string& Caption(long long Index) const;
    std::size_t Count() const { return pages_.size(); }

private:
    void CheckPage(long long index) const;

    std::shared_ptr<StringList> common_;
    std::vector<std::shared_ptr<StringList>> pages_;
    std::vector<std::string> captions_;
};

}  // namespace commonkit
