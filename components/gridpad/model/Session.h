#pragma once
// The values gridpad's windows and its table model share for the whole run: the start-up
// settings and the answers of the small dialogs.
#include <cstddef>
#include <cstdint>
#include <string>

namespace gridpad {

struct Session {
    // The extra separator: joins copied cell values; one character, or empty for code 0.
    std::string CellSeparator;
    std::int32_t CurrentTypeNum = 0;
    bool UseLoginFlag = false;
    // Main window size in twips.
    float SavedWidth = 0;
    float SavedHeight = 0;
    // Whether the last add-column dialog added a column.
    bool FieldAdded = false;
    // Whether the last login dialog was closed with OK.
    bool LoginAccepted = false;
};

// A user name and password typed for one attempt to open a database. It lives only as long as
// that attempt and wipes its bytes when cleared or destroyed; it is never logged.
class LoginSecret {
public:
    LoginSecret() = default;
    ~LoginSecret() { Clear(); }
    LoginSecret(const LoginSecret&) = delete;
    LoginSecret& operator=(const LoginSecret&) = delete;

    std::string& User() { return user_; }
    std::string& Password() { return password_; }
    bool Empty() const { return user_.empty() && password_.empty(); }
    void Clear() {
        Wipe(user_);
        Wipe(password_);
    }

private:
    static void Wipe(std::string& s) {
        volatile char* p = s.data();
        for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
        s.clear();
        s.shrink_to_fit();
    }
    std::string user_, password_;
};

}  // namespace gridpad
