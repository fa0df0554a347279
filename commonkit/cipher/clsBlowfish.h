#pragma once
// A 64-bit block cipher of the Blowfish construction in CBC mode behind the suite's own framing:
// an 8-byte random first block, a 4-byte length descriptor, the data and zero fill to a whole
// block. The suite's layout fills the S-boxes interleaved and ORs the key bytes into the key
// words, which the stored script-function list depends on; that layout is weaker than the
// published cipher, so the class obscures files, it does not protect secrets.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace commonkit {

class clsBlowfish {
public:
    using Bytes = std::vector<std::uint8_t>;
    // The two words of the random first block.
    using FillerSource = std::function<std::pair<std::uint32_t, std::uint32_t>()>;
    using ProgressHandler = std::function<void(float Percent)>;

    // Suite: the layout of the suite's files. Published: the published Blowfish tables and key
    // expansion, for checking the cipher core against its test vectors.
    enum class TableLayout { Suite, Published };

    explicit clsBlowfish(TableLayout layout = TableLayout::Suite);

    // Frames and enciphers in place; the array grows to the framed length.
    void EncryptByte(Bytes& byteArray, std::string_view Key = {});
    // The text's bytes enciphered; one character per byte, or two upper-case hex digits a byte.
    std::string EncryptString(std::string_view Text, std::string_view Key = {},
                              bool OutputInHex = false);
    // Nothing when the text is no enciphered frame (bad length or size descriptor).
    std::optional<std::string> DecryptString(std::string_view Text, std::string_view Key = {},
                                             bool IsTextInHex = false);
    // Deciphers in place and shrinks the array to the enciphered length. False, with the array
    // untouched and the reason in LastError(), when the input is no enciphered frame.
    bool DecryptByte(Bytes& byteArray, std::string_view Key = {});

    // Expands a key onto the arrays as they are; the same key again costs nothing. An empty key
    // cannot be expanded: setting one after another key throws RuntimeError 5.
    void Key(std::string_view key);
    const std::string& Key() const { return key_; }

    // Whole-file helpers: false for a missing or empty input, an existing output without
    // Overwrite, input that does not decipher, and any read or write failure.
    bool EncryptFile(const std::filesystem::path& InFile, const std::filesystem::path& OutFile,
                     bool Overwrite, std::string_view Key = {});
    bool DecryptFile(const std::filesystem::path& InFile, const std::filesystem::path& OutFile,
                     bool Overwrite, std::string_view Key = {});

    // The Progress event: about once per percent of the data, ending with 100.
    void SetProgressHandler(ProgressHandler handler) { progress_ = std::move(handler); }

    // Why the last decipherment failed; empty after a success.
    const std::string& LastError() const { return lastError_; }

    // Test seam: a fixed first block instead of random filler. An empty source restores it.
    void SetFillerSource(FillerSource source) { filler_ = std::move(source); }

    // The bare block cipher on a left and right half.
    void EncipherBlock(std::uint32_t& xL, std::uint32_t& xR) const;
    void DecipherBlock(std::uint32_t& xL, std::uint32_t& xR) const;

    static std::string ToHex(const Bytes& bytes);
    // Pairs of hex digits to bytes; a last single digit is read alone, other characters read as 0.
    static Bytes FromHex(std::string_view hex);

private:
    std::uint32_t F(std::uint32_t x) const;
    void ExpandKey(std::string_view key);
    void UseKeyArgument(std::string_view key);
    std::pair<std::uint32_t, std::uint32_t> NextFiller();
    void RaiseProgress(float percent);
    bool TransformFile(const std::filesystem::path& in, const std::filesystem::path& out,
                       bool overwrite, std::string_view key, bool encrypt);

    TableLayout layout_;
    std::string key_;
    std::array<std::uint32_t, 18> p_{};
    std::array<std::array<std::uint32_t, 256>, 4> s_{};
    FillerSource filler_;
    ProgressHandler progress_;
    std::string lastError_;
};

}  // namespace commonkit
