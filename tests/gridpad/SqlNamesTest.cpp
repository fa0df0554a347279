/*
 * Checks the rules that let names and column types be placed in an SQL statement. QuoteIdent puts
 * a name in double quotes and doubles those inside it, or gives no value for a name it refuses.
 * ColumnType gives a type back only if it is spelled exactly as offered.
 */
#include <gtest/gtest.h>

#include "components/gridpad/db/SqlNames.h"

using gridpad::db::ColumnType;
using gridpad::db::QuoteIdent;

TEST(SqlNames, QuotesEveryNameAndDoublesInnerQuotes) {
    const struct {
        std::string name, quoted;
    } cases[] = {
        {"plain", "\"plain\""},
        {"with blank", "\"with blank\""},
        {"a\"b", "\"a\"\"b\""},
        {"x\"); DROP TABLE t; --", "\"x\"\"); DROP TABLE t; --\""},
        {"SELECT", "\"SELECT\""},
        {"Таблица", "\"Таблица\""},
        {std::string(255, 'n'), "\"" + std::string(255, 'n') + "\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuoteIdent(c.name), c.quoted) << c.name;
}

TEST(SqlNames, RefusesNamesThatCannotBeUsed) {
    // The limit is 255 characters, so 256 fail. The reserved prefix is matched in any letter case
    // and includes the underscore, which is why plain "sqlite" passes below.
    for (const std::string& bad : {std::string(), std::string("a\0b", 3), std::string(256, 'n'),
                                   std::string("sqlite_master"), std::string("SQLite_x")})
        EXPECT_FALSE(QuoteIdent(bad)) << bad;
    EXPECT_TRUE(QuoteIdent("sqlite"));
}

TEST(SqlNames, ColumnTypesComeFromTheOfferedList) {
    for (const char* t : {"VARCHAR (255)", "CHAR (255)", "NCHAR (255)", "INTEGER", "DOUBLE", "TEXT"})
        EXPECT_EQ(ColumnType(t), t);
    for (const char* t : {"integer", "TEXT); DROP TABLE t; --", "BLOB", ""}) EXPECT_FALSE(ColumnType(t)) << t;
}
