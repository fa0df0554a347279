#include "commonkit/cipher/clsBlowfish.h"

#include <cmath>
#include <random>
#include <system_error>

#include "commonkit/cipher/BlowfishPiWords.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace commonkit {

namespace {

using blowfish_detail::kPArrayWords;
using blowfish_detail::kPiWords;

constexpr std::size_t kFrameHeader = 12;  // filler (8) + size descriptor (4)

std::uint32_t LoadBE(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void StoreBE(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

std::uint32_t LoadLE(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

void StoreLE(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

clsBlowfish::Bytes ToBytes(std::string_view text) { return clsBlowfish::Bytes(text.begin(), text.end()); }

std::string ToText(const clsBlowfish::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

clsBlowfish::clsBlowfish(TableLayout layout) : layout_(layout) {
    for (std::size_t i = 0; i < kPArrayWords; ++i) p_[i] = kPiWords[i];
    const std::uint32_t* w = kPiWords + kPArrayWords;
    for (std::size_t j = 0; j < 4; ++j) {
        for (std::size_t k = 0; k < 256; ++k) {
            // The suite's files were written with the words dealt out to the boxes in turn.
            s_[j][k] = layout_ == TableLayout::Suite ? w[4 * k + j] : w[256 * j + k];
        }
    }
}

std::uint32_t clsBlowfish::F(std::uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void clsBlowfish::EncipherBlock(std::uint32_t& xL, std::uint32_t& xR) const {
    std::uint32_t l = xL, r = xR;
    for (std::size_t i = 0; i < 16; i += 2) {
        l ^= p_[i];
        r ^= F(l);
        r ^= p_[i + 1];
        l ^= F(r);
    }
    xL = r ^ p_[17];
    xR = l ^ p_[16];
}

void clsBlowfish::DecipherBlock(std::uint32_t& xL, std::uint32_t& xR) const {
    std::uint32_t l = xL, r = xR;
    for (std::size_t i = 17; i > 1; i -= 2) {
        l ^= p_[i];
        r ^= F(l);
        r ^= p_[i - 1];
        l ^= F(r);
    }
    xL = r ^ p_[0];
    xR = l ^ p_[1];
}

void clsBlowfish::Key(std::string_view key) {
    if (key == key_) return;
    if (key.empty()) throw platform::RuntimeError(platform::errInvalidArgument, "An empty key cannot be expanded");
    ExpandKey(key);
    key_ = std::string(key);
}

void clsBlowfish::ExpandKey(std::string_view key) {
    // The key words are folded into the arrays as they stand, so a second key builds on the
    // first one's result; the suite's files rely on that as much as on the OR-ed words.
    std::size_t pos = 0;
    auto next = [&]() -> std::uint32_t {
        std::uint32_t b = static_cast<std::uint8_t>(key[pos]);
        pos = (pos + 1) % key.size();
        return b;
    };
    for (std::size_t i = 0; i < kPArrayWords; ++i) {
        std::uint32_t a = next(), b = next(), c = next(), d = next();
        std::uint32_t word;
        if (layout_ == TableLayout::Suite) {
            word = (a << 24) | ((a | b) << 16) | ((a | b | c) << 8) | (a | b | c | d);
        } else {
            word = (a << 24) | (b << 16) | (c << 8) | d;
        }
        p_[i] ^= word;
    }
    std::uint32_t l = 0, r = 0;
    for (std::size_t i = 0; i < kPArrayWords; i += 2) {
        EncipherBlock(l, r);
        p_[i] = l;
        p_[i + 1] = r;
    }
    for (auto& box : s_) {
        for (std::size_t k = 0; k < 256; k += 2) {
            EncipherBlock(l, r);
            box[k] = l;
            box[k + 1] = r;
        }
    }
}

void clsBlowfish::UseKeyArgument(std::string_view key) {
    if (!key.empty()) Key(key);
}

std::pair<std::uint32_t, std::uint32_t> clsBlowfish::NextFiller() {
    if (filler_) return filler_();
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> dist(0, 2147483647u);
    return {dist(device), dist(device)};
}

void clsBlowfish::RaiseProgress(float percent) {
    if (progress_) progress_(percent);
}

void clsBlowfish::EncryptByte(Bytes& byteArray, std::string_view key) {
    UseKeyArgument(key);
    const std::size_t n = byteArray.size();
    const std::size_t L = (n + kFrameHeader + 7) / 8 * 8;

    Bytes framed(L, 0);
    auto [f1, f2] = NextFiller();
    StoreLE(framed.data(), f1);
    StoreLE(framed.data() + 4, f2);
    StoreLE(framed.data() + 8, static_cast<std::uint32_t>(n));
    std::copy(byteArray.begin(), byteArray.end(), framed.begin() + kFrameHeader);

    double threshold = 0;
    float last = -1;
    std::uint32_t prevL = 0, prevR = 0;
    for (std::size_t o = 0; o < L; o += 8) {
        if (threshold <= static_cast<double>(o)) {
            double p = static_cast<double>(o) / static_cast<double>(L) * 100.0;
            last = static_cast<float>(p);
            RaiseProgress(last);
            threshold = static_cast<double>(L) * ((p + 1) / 100.0) + 1;
        }
        std::uint32_t l = LoadBE(&framed[o]) ^ prevL;
        std::uint32_t r = LoadBE(&framed[o + 4]) ^ prevR;
        EncipherBlock(l, r);
        StoreBE(&framed[o], l);
        StoreBE(&framed[o + 4], r);
        prevL = l;
        prevR = r;
    }
    if (last != 100.0f) RaiseProgress(100.0f);
    byteArray = std::move(framed);
}

bool clsBlowfish::DecryptByte(Bytes& byteArray, std::string_view key) {
    UseKeyArgument(key);
    lastError_.clear();
    const std::size_t L = byteArray.size();
    if (L < 16 || L % 8 != 0) {
        lastError_ = "Incorrect length in Blowfish decryption";
        return false;
    }

    Bytes plain(byteArray);
    double threshold = 0;
    float last = -1;
    std::uint32_t prevL = 0, prevR = 0;
    for (std::size_t o = 0; o < L; o += 8) {
        if (static_cast<double>(o) >= threshold) {
            double p = std::floor(static_cast<double>(o) / static_cast<double>(L) * 100.0);
            last = static_cast<float>(p);
            RaiseProgress(last);
            threshold = std::nearbyint(static_cast<double>(L) * ((p + 1) / 100.0) + 1);
        }
        const std::uint32_t cl = LoadBE(&plain[o]);
        const std::uint32_t cr = LoadBE(&plain[o + 4]);
        std::uint32_t l = cl, r = cr;
        DecipherBlock(l, r);
        StoreBE(&plain[o], l ^ prevL);
        StoreBE(&plain[o + 4], r ^ prevR);
        prevL = cl;
        prevR = cr;
    }

    const std::uint64_t n = LoadLE(&plain[8]);
    const std::uint64_t slack = L >= n ? L - n : 0;
    if (n > L || slack < 12 || slack > 19) {
        lastError_ = "Incorrect size descriptor in Blowfish decryption";
        return false;
    }
    plain.erase(plain.begin(), plain.begin() + kFrameHeader);
    plain.resize(static_cast<std::size_t>(n));
    byteArray = std::move(plain);
    if (last != 100.0f) RaiseProgress(100.0f);
    return true;
}

std::string clsBlowfish::ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

clsBlowfish::Bytes clsBlowfish::FromHex(std::string_view hex) {
    Bytes out;
    out.reserve(hex.size() / 2 + 1);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (i + 1 < hex.size()) {
            out.push_back(static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
        } else {
            out.push_back(static_cast<std::uint8_t>(HexDigit(hex[i])));
        }
    }
    return out;
}

std::string clsBlowfish::EncryptString(std::string_view Text, std::string_view key, bool OutputInHex) {
    Bytes bytes = ToBytes(Text);
    EncryptByte(bytes, key);
    return OutputInHex ? ToHex(bytes) : ToText(bytes);
}

std::optional<std::string> clsBlowfish::DecryptString(std::string_view Text, std::string_view key,
                                                      bool IsTextInHex) {
    Bytes bytes = IsTextInHex ? FromHex(Text) : ToBytes(Text);
    if (!DecryptByte(bytes, key)) return std::nullopt;
    return ToText(bytes);
}

bool clsBlowfish::TransformFile(const std::filesystem::path& in, const std::filesystem::path& out,
                                bool overwrite, std::string_view key, bool encrypt) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(in, ec)) return false;
    if (!overwrite && std::filesystem::exists(out, ec)) return false;
    std::optional<std::string> content = platform::ReadFileBytes(in);
    if (!content || content->empty()) return false;
    Bytes bytes = ToBytes(*content);
    if (encrypt) {
        EncryptByte(bytes, key);
    } else if (!DecryptByte(bytes, key)) {
        return false;
    }
    // Written whole and renamed into place, so enciphering a file onto itself loses nothing
    // when the write fails.
    return platform::WriteFileAtomic(out, ToText(bytes));
}

bool clsBlowfish::EncryptFile(const std::filesystem::path& InFile, const std::filesystem::path& OutFile,
                              bool Overwrite, std::string_view key) {
    return TransformFile(InFile, OutFile, Overwrite, key, true);
}

bool clsBlowfish::DecryptFile(const std::filesystem::path& InFile, const std::filesystem::path& OutFile,
                              bool Overwrite, std::string_view key) {
    return TransformFile(InFile, OutFile, Overwrite, key, false);
}

}  // namespace commonkit
