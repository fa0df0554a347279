// A database file whose pages were damaged is refused when it is opened, in SQLite's own words,
// instead of opening and failing later at some read.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "GridPadHome.h"
#include "components/gridpad/db/Connection.h"

namespace {

using gridpad::db::Connection;
using gridpad::db::DbError;

class DamagedDatabase : public gridpad_test::GridPadHome {};

TEST_F(DamagedDatabase, FlippedBytesInItsPagesAreRefusedOnOpen) {
    const auto file = home / "d.sqlite";
    {
        Connection c;
        c.Create(file);
        c.Execute("CREATE TABLE t (a INTEGER, b TEXT)");
        c.Execute("CREATE INDEX tb ON t (b)");
        c.Execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 5000) "
                  "INSERT INTO t SELECT x, 'row number ' || (x * 7) FROM n");
    }
    {
        Connection whole;
        EXPECT_NO_THROW(whole.Open(file));
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 8192u);
    // 200 flipped bytes past the first page (the header stays whole, so the file still opens).
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::size_t> at(4096, bytes.size() - 1);
    for (int i = 0; i < 200; ++i) bytes[at(rng)] ^= 0x5A;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    Connection damaged;
    try {
        damaged.Open(file);
        ADD_FAILURE() << "a damaged database opened";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("malformed"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(damaged.IsOpen());
}

}  // namespace
