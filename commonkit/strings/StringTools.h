#pragma once
// Text helpers the programs share: normalising number text that crosses interfaces (ToPoint,
// ToExtNum), a byte scanner over delimiters (ReadTo, ReadToEx, SkipString, SubString),
// environment and file helpers, and the writer of the hand-back file calcs.ini through which a
// component program hands its result to the calculator.
//
// Positions are 1-based and count bytes: the texts scanned (number text, file formats) are ASCII.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace commonkit {

class StringTools {
public:
    // Fixes the data folder (the per-user data folder). Raises error 76 when it cannot be made.
    StringTools();

    // Position of the first byte at or after Begins that is not one of Characters; the length
    // plus 1 when there is none. Begins below 1 raises error 9.
    std::size_t SkipString(std::string_view sText, std::size_t Begins, std::string_view Characters) const;

    // Value of the environment variable (case-sensitive); empty text when not set. Each entry is
    // cut with ReadToEx, so BeginEx and EndText change.
    std::string GetSystemVariable(std::string_view Variable);

    void ClearEndText() { endText_ = false; }
    std::size_t BeginEx() const { return beginEx_; }
    void BeginEx(std::size_t value) { beginEx_ = value; }
    bool EndText() const { return endText_; }
    void EndText(bool value) { endText_ = value; }

    // iLength bytes from the 1-based iBegin; only the part of that range inside sText is given.
    // iLength below 1 raises error 9.
    std::string SubString(std::string_view sText, long long iBegin, long long iLength) const;

    // True when FileName (a path, or a pattern with * and ? in its last part) names at least one
    // ordinary file that is not hidden (its name does not begin with ".").
    bool IsFile(const std::string& FileName) const;

    // The text after the last "\" or "/"; all of iFile when it holds neither.
    std::string OnlyFile(std::string_view iFile) const;

    // Exponent notation ("1E+16", "-1.5E-05") written out as plain digits. Empty text gives "0";
    // a text without a capital "E" comes back unchanged. An exponent that is not a finite
    // number raises error 6.
    std::string ToExtNum(std::string_view Num) const;

    // Trims spaces at both ends and turns every "," into "."; the result also goes back into Num.
    // An unexpected failure is reported through a TallixErrorsControl and gives empty text,
    // Num unchanged.
    std::string ToPoint(std::string& Num) const;
    std::string ToPoint(const std::string& Num) const;

    // Reads Text from Begins up to and including the Count-th Sepparator (compared whole with
    // each byte, so only a one-byte separator can match; Count 0 counts as 1) or to the end,
    // and moves Begins past what was read. With ReadItNoPast the separator is left off, but at
    // the end of the text the last byte goes only with ReadNoPastItEnd too. EndText becomes true
    // when Begins reaches the last byte or beyond. Begins below 1 raises error 9.
    std::string ReadTo(std::string_view Text, std::size_t& Begins, std::string_view Sepparator,
                       bool ReadItNoPast = false, std::size_t Count = 0, bool ReadNoPastItEnd = false);

    // Writes calcs.ini in the data folder with "Type=FromPlugins" and "Result=" + Num, replacing
    // it whole (a poller never sees half of it). Raises error 75 when it cannot be written.
    void RefreshResult(std::string_view Num) const;
    // The same with the hand-back kind of the sending program ("CalcMoreNum", "Drobs", "Tarifs",
    // "XResult"): "Type=" + Kind, then "Result=" + Num.
    void RefreshResult(std::string_view Num, std::string_view Kind) const;

    // Writes tunits.ini in the data folder: the source and target unit positions (from 0) and
    // the unit kind's key, one line each, replacing it whole. Raises error 75 when it cannot be
    // written.
    void RefreshUnits(std::size_t From, std::size_t To, std::string_view Kind) const;

    // ReadTo with a set of separator bytes (any one matches); Begins is only read and the next
    // position goes to BeginEx. Nothing is read from empty text or when Begins is at the last
    // byte or beyond.
    std::string ReadToEx(std::string_view Text, std::size_t Begins, std::string_view Sepparator,
                         bool ReadItNoPast = false, std::size_t Count = 0, bool ReadNoPastItEnd = false);

    const std::filesystem::path& DataFolder() const { return dataFolder_; }

private:
    // ToPoint's work; a failure is reported and gives false with empty text.
    static bool PointText(const std::string& Num, std::string& out);

    std::filesystem::path dataFolder_;
    bool endText_ = false;
    std::size_t beginEx_ = 0;
};

}  // namespace commonkit
