#pragma once
// Cutting formula text into tokens and grouping tokens into additive terms. No arithmetic.
//
// Token and term lists are vectors whose element 0 is empty text; the entries stand at 1..n.
#include <string>
#include <string_view>
#include <vector>

#include "numcore/split/TokenSource.h"

namespace numcore {

// Splits at each of , ( ) + - * / \ ^, keeping every such character as a token of its own and
// dropping the empty texts between them. An en dash counts as "-". Empty text gives one empty
// token. A sign right after the "E" or "e" of a number ("1E-5", "2.5e+7") stays in the number
// when a digit follows it; after a name ("e-1", "x1e-2") it is an operator as anywhere else.
std::vector<std::string> SplitExpression(std::string_view Text);

// The same for the factor operators * / \ only.
std::vector<std::string> SplitFactors(std::string_view Text);

// Additive terms of tokens 1..Count: each "+" or "-" token is a term of its own, the tokens
// between two signs are joined into one term, and a leading sign leaves term 1 empty.
// No tokens give an empty vector (not even element 0).
std::vector<std::string> GroupTerms(const TokenSource& Evaluator);
std::vector<std::string> GroupTermsOfList(const std::vector<std::string>& List);

// Replaces every en dash by "-": U+2013 in UTF-8 text, byte 150 in text of the single-byte
// code page (any text that is not valid UTF-8).
std::string DashToMinus(std::string_view Text);

}  // namespace numcore
