#include <gtest/gtest.h>

#include <algorithm>

#include "edition/EditionDLL.h"

TEST(EditionDLL, Texts) {
    edition::EditionDLL e;
    EXPECT_EQ(e.Version(), "0.1.39");
    EXPECT_EQ(e.HowStatus(), "Wordfold version");
    EXPECT_EQ(e.FullVersion(), "Wordfold version");
    const std::string d = e.Description();
    size_t breaks = 0;
    for (size_t p = 0; (p = d.find("\r\n", p)) != std::string::npos; p += 2) ++breaks;
    EXPECT_EQ(breaks, 3u);
    EXPECT_EQ(std::count(d.begin(), d.end(), '\n'), 3);
    EXPECT_TRUE(d.ends_with(";-)"));
}
