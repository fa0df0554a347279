#pragma once
// An exact number as two digit texts (integer and fraction part) and a sign, with the
// bookkeeping to split one joined digit text back at a remembered point. The digit texts are
// opaque here: the base-256 arithmetic keeps one byte per digit, most significant first.
#include <cstddef>
#include <string>

namespace commonkit {

class ExtremNum {
public:
    // Whether writing StringExpression is allowed.
    bool ExtremChange() const { return extremChange_; }
    void ExtremChange(bool value) { extremChange_ = value; }
    // False: the split counts IndexPos characters from the left; true: IndexDePos from the right.
    bool DePos() const { return dePos_; }
    void DePos(bool value) { dePos_ = value; }
    std::size_t IndexDePos() const { return indexDePos_; }
    void IndexDePos(std::size_t value) { indexDePos_ = value; }
    // Length of IntNum as last recorded; writing it directly overrides the record.
    std::size_t IndexPos() const { return indexPos_; }
    void IndexPos(std::size_t value) { indexPos_ = value; }

    // IntNum followed by Devided.
    std::string StringExpression() const { return intNum_ + devided_; }
    // Splits Text into IntNum and Devided, only while ExtremChange is set. IndexPos is not
    // recomputed. A split point past the end of Text raises error 5 and changes nothing.
    void StringExpression(const std::string& Text);

    // Empties both digit texts and makes the number non-negative; the split fields stay.
    void Clear();

    // True for a number that is not negative.
    bool Sign() const { return sign_; }
    void Sign(bool value) { sign_ = value; }
    // Writing either digit text records the length of IntNum in IndexPos.
    const std::string& Devided() const { return devided_; }
    void Devided(std::string value);
    const std::string& IntNum() const { return intNum_; }
    void IntNum(std::string value);

private:
    std::string intNum_;
    std::string devided_;
    bool sign_ = true;
    std::size_t indexPos_ = 0;
    std::size_t indexDePos_ = 0;
    bool dePos_ = false;
    bool extremChange_ = false;
};

}  // namespace commonkit
