#pragma once
// Waits (running the event loop) until a file holds a text, for tests of programs started apart.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tallix_test {

inline bool WaitForText(const std::filesystem::path& file, const std::string& text, int milliseconds = 10000) {
    for (int waited = 0;; waited += 50) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        if (s.str().find(text) != std::string::npos) return true;
        if (waited >= milliseconds) return false;
        QTest::qWait(50);
    }
}

}  // namespace tallix_test
