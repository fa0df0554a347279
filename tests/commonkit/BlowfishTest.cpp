#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/cipher/clsBlowfish.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace fs = std::filesystem;
using commonkit::clsBlowfish;
using Bytes = clsBlowfish::Bytes;

namespace {

std::string FromHexText(const std::string& hex) {
    Bytes b = clsBlowfish::FromHex(hex);
    return std::string(b.begin(), b.end());
}

clsBlowfish::FillerSource Fixed(std::uint32_t a, std::uint32_t b) {
    return [a, b] { return std::pair{a, b}; };
}

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return s;
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "tallix-bf-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void Write(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(platform::WriteFileAtomic(p, bytes)); }

std::string Read(const fs::path& p) { return platform::ReadFileBytes(p).value_or("<missing>"); }

}  // namespace

// The core with the published tables and key expansion must reproduce the published vectors.
TEST(BlowfishCore, PublishedVectors) {
    struct Vector { const char* key; const char* plain; const char* cipher; };
    const Vector ecb[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
        {"07A1133E4A0B2686", "0248D43806F67172", "1730E5778BEA1DA4"},
        {"3849674C2602319E", "51454B582DDF440A", "A25E7856CF2651EB"},
        {"04B915BA43FEB5B6", "42FD443059577FA2", "353882B109CE8F1A"},
        {"0113B970FD34F2CE", "059B5E0851CF143A", "48F4D0884C379918"},
        {"0170F175468FB5E6", "0756D8E0774761D2", "432193B78951FC98"},
        {"43297FAD38E373FE", "762514B829BF486A", "13F04154D69D1AE5"},
        {"07A7137045DA2A16", "3BDD119049372802", "2EEDDA93FFD39C79"},
        {"04689104C2FD3B2F", "26955F6835AF609A", "D887E0393C2DA6E3"},
        {"37D06BB516CB7546", "164D5E404F275232", "5F99D04F5B163969"},
        {"1F08260D1AC2465E", "6B056E18759F5CCA", "4A057A3B24D3977B"},
        {"584023641ABA6176", "004BD6EF09176062", "452031C1E4FADA8E"},
        {"025816164629B007", "480D39006EE762F2", "7555AE39F59B87BD"},
        {"49793EBC79B3258F", "437540C8698F3CFA", "53C55F9CB49FC019"},
        {"4FB05E1515AB73A7", "072D43A077075292", "7A8E7BFA937E89A3"},
        {"49E95D6D4CA229BF", "02FE55778117F12A", "CF9C5D7A4986ADB5"},
        {"018310DC409B26D6", "1D9D5C5018F728C2", "D1ABB290658BC778"},
        {"1C587F1C13924FEF", "305532286D6F295A", "55CB3774D13EF201"},
        {"0101010101010101", "0123456789ABCDEF", "FA34EC4847B268B2"},
        {"1F1F1F1F0E0E0E0E", "0123456789ABCDEF", "A790795108EA3CAE"},
        {"E0FEE0FEF1FEF1FE", "0123456789ABCDEF", "C39E072D9FAC631D"},
        {"0000000000000000", "FFFFFFFFFFFFFFFF", "014933E0CDAFF6E4"},
        {"FFFFFFFFFFFFFFFF", "0000000000000000", "F21E9A77B71C49BC"},
        {"0123456789ABCDEF", "0000000000000000", "245946885754369A"},
        {"FEDCBA9876543210", "FFFFFFFFFFFFFFFF", "6B5C5A9C5D9E0A5A"},
    };
    auto check = [](const std::string& key, const std::string& plainHex, const std::string& cipherHex) {
        clsBlowfish bf(clsBlowfish::TableLayout::Published);
        bf.Key(key);
        Bytes p = clsBlowfish::FromHex(plainHex);
        std::uint32_t l = (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        std::uint32_t r = (std::uint32_t{p[4]} << 24) | (p[5] << 16) | (p[6] << 8) | p[7];
        const std::uint32_t l0 = l, r0 = r;
        bf.EncipherBlock(l, r);
        char got[17];
        std::snprintf(got, sizeof got, "%08X%08X", l, r);
        EXPECT_EQ(got, cipherHex) << "key " << clsBlowfish::ToHex(Bytes(key.begin(), key.end()));
        bf.DecipherBlock(l, r);
        EXPECT_EQ(l, l0);
        EXPECT_EQ(r, r0);
    };
    for (const auto& v : ecb) check(FromHexText(v.key), v.plain, v.cipher);

    // Key lengths 1 to 24 bytes over one plaintext.
    const char* byLength[] = {
        "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
        "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
        "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
        "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
        "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
        "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
    };
    const std::string longKey = FromHexText("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    for (std::size_t n = 1; n <= 24; ++n) check(longKey.substr(0, n), "FEDCBA9876543210", byLength[n - 1]);

    check("abcdefghijklmnopqrstuvwxyz", clsBlowfish::ToHex(Bytes{'B', 'L', 'O', 'W', 'F', 'I', 'S', 'H'}),
          "324ED0FEF413A203");
}

// The framing, written out here from its description, over the vector-checked core: filler and
// size descriptor least significant byte first, halves most significant first, zero fill,
// chaining from a zero block.
TEST(BlowfishCore, FramingAndChainingOverThePublishedCore) {
    const std::string key = "framing key";
    const std::string input = "thirteen byte";  // 13 bytes: 12 + 13 = 25 -> 32
    clsBlowfish bf(clsBlowfish::TableLayout::Published);
    bf.SetFillerSource(Fixed(0x11223344, 0x7A6B5C4D));
    Bytes data(input.begin(), input.end());
    bf.EncryptByte(data, key);
    ASSERT_EQ(data.size(), 32u);

    Bytes plain = {0x44, 0x33, 0x22, 0x11, 0x4D, 0x5C, 0x6B, 0x7A, 13, 0, 0, 0};
    plain.insert(plain.end(), input.begin(), input.end());
    plain.resize(32, 0);
    clsBlowfish core(clsBlowfish::TableLayout::Published);
    core.Key(key);
    std::uint32_t pl = 0, pr = 0;
    for (std::size_t o = 0; o < 32; o += 8) {
        auto be = [&](std::size_t i) {
            return (std::uint32_t{plain[i]} << 24) | (plain[i + 1] << 16) | (plain[i + 2] << 8) | plain[i + 3];
        };
        std::uint32_t l = be(o) ^ pl, r = be(o + 4) ^ pr;
        core.EncipherBlock(l, r);
        const std::uint8_t expect[8] = {std::uint8_t(l >> 24), std::uint8_t(l >> 16), std::uint8_t(l >> 8),
                                        std::uint8_t(l),       std::uint8_t(r >> 24), std::uint8_t(r >> 16),
                                        std::uint8_t(r >> 8),  std::uint8_t(r)};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(data[o + i], expect[i]) << "offset " << o + i;
        pl = l;
        pr = r;
    }
}

// The suite's layout against frames computed by a separate model of it (fixtures/cipher).
TEST(BlowfishSuite, GoldenFrames) {
    std::ifstream in(fs::path(TALLIX_TEST_FIXTURES) / "cipher" / "golden.txt");
    ASSERT_TRUE(in) << "golden.txt missing";
    std::string line, name;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '#') {
            name = line;
            continue;
        }
        std::istringstream fields(line);
        std::string keys, f1, f2, plainHex, cipherHex;
        fields >> keys >> f1 >> f2 >> plainHex >> cipherHex;
        if (plainHex == "-") plainHex.clear();
        SCOPED_TRACE(name);

        clsBlowfish bf;
        std::string lastKey;
        for (std::size_t start = 0; start <= keys.size();) {
            std::size_t comma = keys.find(',', start);
            if (comma == std::string::npos) comma = keys.size();
            lastKey = FromHexText(keys.substr(start, comma - start));
            bf.Key(lastKey);
            start = comma + 1;
        }
        bf.SetFillerSource(Fixed(std::stoul(f1, nullptr, 16), std::stoul(f2, nullptr, 16)));
        const std::string plain = FromHexText(plainHex);
        EXPECT_EQ(bf.EncryptString(plain, lastKey, true), cipherHex);
        EXPECT_EQ(bf.DecryptString(cipherHex, {}, true), plain);
        EXPECT_EQ(bf.DecryptString(FromHexText(cipherHex)), plain);
        ++cases;
    }
    EXPECT_GE(cases, 10);
}

TEST(BlowfishSuite, RoundTripsAndSizes) {
    const std::string key(commonkit::kDefaultScriptListKey);
    clsBlowfish writer, reader;
    struct Case { std::size_t n; std::size_t framed; };
    const Case cases[] = {{0, 16}, {1, 16}, {4, 16}, {5, 24}, {7, 24}, {8, 24}, {1000, 1016}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const std::string text = Pattern(c.n);
        const std::string once = writer.EncryptString(text, key);
        const std::string twice = writer.EncryptString(text, key);
        EXPECT_EQ(once.size(), c.framed);
        EXPECT_NE(once, twice) << "the first block is random";
        EXPECT_EQ(reader.DecryptString(once, key), text);
        EXPECT_EQ(reader.DecryptString(twice, key), text);
        const std::string hex = writer.EncryptString(text, key, true);
        EXPECT_EQ(hex.size(), 2 * c.framed);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(reader.DecryptString(hex, key, true), text);
    }
    // Text outside ASCII passes through as its bytes.
    const std::string russian = "Сумма;итог\r\nΩ";
    EXPECT_EQ(reader.DecryptString(writer.EncryptString(russian, key), key), russian);
}

TEST(BlowfishSuite, KeyState) {
    const auto filler = Fixed(1, 2);
    auto frame = [&](clsBlowfish& bf) {
        bf.SetFillerSource(filler);
        return bf.EncryptString("key state", {}, true);
    };
    clsBlowfish once, twice, fresh, layered;
    once.Key("alpha");
    twice.Key("alpha");
    twice.Key("alpha");  // the same key again must not fold itself in a second time
    EXPECT_EQ(frame(once), frame(twice));
    EXPECT_EQ(twice.Key(), "alpha");

    // Passing the current key with every call changes nothing either.
    EXPECT_EQ(once.EncryptString("key state", "alpha", true), frame(twice));

    fresh.Key("beta");
    layered.Key("alpha");
    layered.Key("beta");
    EXPECT_NE(frame(fresh), frame(layered));
    EXPECT_EQ(layered.DecryptString(layered.EncryptString("own frames", {}), {}), "own frames");
    EXPECT_FALSE(fresh.DecryptString(layered.EncryptString("own frames", {}), {}).has_value());

    // No key ever set: the initial arrays as they are.
    clsBlowfish keyless, keylessReader;
    EXPECT_EQ(keylessReader.DecryptString(keyless.EncryptString("no key")), "no key");

    // An empty key cannot be expanded; the current key stays.
    try {
        once.Key("");
        FAIL() << "expected RuntimeError 5";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_EQ(once.Key(), "alpha");
    EXPECT_EQ(frame(once), frame(twice));
}

// Input that is no enciphered frame is reported, never handed back as plain text.
TEST(BlowfishSuite, BadInputReportsFailure) {
    const std::string key = "bad input";
    clsBlowfish bf;
    struct Case { const char* name; std::size_t size; };
    for (const Case c : {Case{"empty", 0}, Case{"one block", 8}, Case{"15 bytes", 15}, Case{"17 bytes", 17}}) {
        SCOPED_TRACE(c.name);
        Bytes data(c.size, 0x5A);
        const Bytes before = data;
        EXPECT_FALSE(bf.DecryptByte(data, key));
        EXPECT_EQ(data, before);
        EXPECT_EQ(bf.LastError(), "Incorrect length in Blowfish decryption");
    }

    // A frame whose size descriptor reads 1000 for 24 bytes.
    bf.SetFillerSource(Fixed(7, 9));
    const std::string word = "descriptor";
    Bytes frame(word.begin(), word.end());
    bf.EncryptByte(frame, key);
    ASSERT_EQ(frame.size(), 24u);
    // Flipping a byte of block 1 garbles that block's plaintext, descriptor included.
    Bytes damaged = frame;
    damaged[8] ^= 0xFF;
    const Bytes before = damaged;
    EXPECT_FALSE(bf.DecryptByte(damaged, key));
    EXPECT_EQ(damaged, before);
    EXPECT_EQ(bf.LastError(), "Incorrect size descriptor in Blowfish decryption");
    EXPECT_FALSE(bf.DecryptString(std::string(before.begin(), before.end()), key).has_value());
    EXPECT_FALSE(bf.DecryptString("not hex at all", key, true).has_value());

    Bytes good = frame;
    EXPECT_TRUE(bf.DecryptByte(good, key));
    EXPECT_EQ(std::string(good.begin(), good.end()), "descriptor");
    EXPECT_EQ(bf.LastError(), "");
}

TEST(BlowfishSuite, HexReading) {
    EXPECT_EQ(clsBlowfish::FromHex("00ff7Fa"), (Bytes{0x00, 0xFF, 0x7F, 0x0A}));
    EXPECT_EQ(clsBlowfish::FromHex("G1zz"), (Bytes{0x01, 0x00}));
    EXPECT_EQ(clsBlowfish::ToHex(Bytes{0x00, 0x0F, 0xA0}), "000FA0");
    clsBlowfish bf;
    const std::string hex = bf.EncryptString("lower case", "k", true);
    std::string lower = hex;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(bf.DecryptString(lower, "k", true), "lower case");
}

TEST(BlowfishSuite, ProgressAboutOncePerPercent) {
    clsBlowfish bf;
    std::vector<float> seen;
    bf.SetProgressHandler([&](float p) { seen.push_back(p); });
    const std::string text = Pattern(8000);
    Bytes data(text.begin(), text.end());
    bf.EncryptByte(data, "progress");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 100.0f);
    EXPECT_GE(seen.size(), 90u);
    EXPECT_LE(seen.size(), 102u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

    seen.clear();
    EXPECT_TRUE(bf.DecryptByte(data, "progress"));
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 100.0f);
    EXPECT_GE(seen.size(), 90u);
    EXPECT_LE(seen.size(), 102u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

    // A single-block-sized input still ends on 100 exactly once.
    seen.clear();
    Bytes small{1, 2, 3};
    bf.EncryptByte(small);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 50.0f, 100.0f}));
}

TEST(BlowfishSuite, Files) {
    TempDir dir;
    const fs::path plain = dir.path() / "plain.txt";
    const fs::path coded = dir.path() / "coded.bin";
    const fs::path back = dir.path() / "back.txt";
    const std::string key = "file key";
    Write(plain, "file body\r\nsecond line");
    clsBlowfish bf;

    EXPECT_FALSE(bf.EncryptFile(dir.path() / "missing.txt", coded, true, key));
    EXPECT_FALSE(fs::exists(coded));
    EXPECT_TRUE(bf.EncryptFile(plain, coded, false, key));
    EXPECT_EQ(fs::file_size(coded), 40u);

    // An existing output is kept unless overwriting was asked for.
    Write(back, "keep me");
    EXPECT_FALSE(bf.DecryptFile(coded, back, false, key));
    EXPECT_EQ(Read(back), "keep me");
    EXPECT_TRUE(bf.DecryptFile(coded, back, true, key));
    EXPECT_EQ(Read(back), "file body\r\nsecond line");

    // Empty input, and input that does not decipher: false, nothing written.
    const fs::path empty = dir.path() / "empty.bin";
    Write(empty, "");
    EXPECT_FALSE(bf.EncryptFile(empty, dir.path() / "out1", true, key));
    EXPECT_FALSE(bf.DecryptFile(plain, dir.path() / "out2", true, key));
    EXPECT_FALSE(fs::exists(dir.path() / "out1"));
    EXPECT_FALSE(fs::exists(dir.path() / "out2"));

    // In place.
    EXPECT_TRUE(bf.EncryptFile(plain, plain, true, key));
    EXPECT_NE(Read(plain), "file body\r\nsecond line");
    EXPECT_TRUE(bf.DecryptFile(plain, plain, true, key));
    EXPECT_EQ(Read(plain), "file body\r\nsecond line");
}

TEST(ScriptListKey, DefaultAndOverride) {
    EXPECT_EQ(commonkit::ScriptListKey(""), "Kqz_rv-HTm4.7.3_blendquartz_WOVA###ZMtorvalends");
    EXPECT_EQ(commonkit::ScriptListKey("site key"), "site key");

    // A list written under the default reads back under the default only.
    const std::string list = "script-one;f1\r\nscript-two;f2";
    clsBlowfish writer, reader, stranger;
    const std::string body = writer.EncryptString(list, commonkit::ScriptListKey(""));
    EXPECT_EQ(reader.DecryptString(body, commonkit::ScriptListKey("")), list);
    EXPECT_NE(stranger.DecryptString(body, commonkit::ScriptListKey("site key")), list);
}
