#pragma once
// The display's text, which counts its changes: a text known to stand on the display at one count
// stands there for as long as the count does, without a comparison of a long text (a result of
// tens of millions of digits).
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace tallixp {

class DisplayString {
public:
    static constexpr std::size_t npos = std::string::npos;

    DisplayString() = default;
    explicit DisplayString(std::string text) : text_(std::move(text)) {}
    // A copy starts its own count; an assignment is a change.
    DisplayString(const DisplayString& other) : text_(other.text_) {}
    DisplayString& operator=(const DisplayString& other) {
        if (this != &other) *this = other.text_;
        return *this;
    }

    DisplayString& operator=(std::string text) {
        text_ = std::move(text);
        ++changes_;
        return *this;
    }
    DisplayString& operator=(const char* text) {
        text_ = text;
        ++changes_;
        return *this;
    }

    operator const std::string&() const noexcept { return text_; }
    operator std::string_view() const noexcept { return text_; }
    const std::string& str() const noexcept { return text_; }
    // Counted at every change; equal counts mean the same text.
    std::uint64_t Changes() const noexcept { return changes_; }
    // The text for a change made in place: counted as changed before the change is made.
    std::string& Edit() noexcept {
        ++changes_;
        return text_;
    }

    std::size_t size() const noexcept { return text_.size(); }
    std::size_t length() const noexcept { return text_.size(); }
    bool empty() const noexcept { return text_.empty(); }
    const char* data() const noexcept { return text_.data(); }
    const char* c_str() const noexcept { return text_.c_str(); }
    char front() const { return text_.front(); }
    char back() const { return text_.back(); }
    char operator[](std::size_t i) const { return text_[i]; }
    std::string::const_iterator begin() const noexcept { return text_.begin(); }
    std::string::const_iterator end() const noexcept { return text_.end(); }
    template <class... A>
    std::size_t find(A&&... a) const {
        return text_.find(std::forward<A>(a)...);
    }
    template <class... A>
    std::size_t rfind(A&&... a) const {
        return text_.rfind(std::forward<A>(a)...);
    }
    template <class... A>
    std::size_t find_first_of(A&&... a) const {
        return text_.find_first_of(std::forward<A>(a)...);
    }
    template <class... A>
    std::size_t find_first_not_of(A&&... a) const {
        return text_.find_first_not_of(std::forward<A>(a)...);
    }
    template <class... A>
    int compare(A&&... a) const {
        return text_.compare(std::forward<A>(a)...);
    }
    std::string substr(std::size_t from = 0, std::size_t n = npos) const { return text_.substr(from, n); }
    bool starts_with(std::string_view s) const noexcept { return text_.starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return text_.ends_with(s); }

    void clear() noexcept {
        text_.clear();
        ++changes_;
    }
    DisplayString& operator+=(std::string_view s) {
        text_ += s;
        ++changes_;
        return *this;
    }
    DisplayString& operator+=(char c) {
        text_ += c;
        ++changes_;
        return *this;
    }
    void assign(std::size_t n, char c) {
        text_.assign(n, c);
        ++changes_;
    }
    void resize(std::size_t n) {
        text_.resize(n);
        ++changes_;
    }

    friend bool operator==(const DisplayString& a, std::string_view b) noexcept { return std::string_view(a.text_) == b; }

private:
    std::string text_;
    std::uint64_t changes_ = 0;
};

inline std::string operator+(const DisplayString& a, std::string_view b) { return a.str() + std::string(b); }
inline std::string operator+(std::string a, const DisplayString& b) { return std::move(a) += b.str(); }

std::ostream& operator<<(std::ostream& out, const DisplayString& text);

}  // namespace tallixp
