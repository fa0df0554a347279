#pragma once
// Small procedures the whole main program shares: the tokenizer that reads action texts,
// name=value lines and coordinate lists, a prefix reader, a file-name extractor and a file test.
// Widget helpers live in app/gui/HelpersForm.h.
#include <cstddef>
#include <string>
#include <string_view>

namespace tallixp {

// Reads one token of `text` from the 1-based byte `position` up to the `count`-th delimiter
// (0 counts as 1); each character of `delimiters` is a delimiter of its own. On return
// `position` is just past the last character taken, delimiter included.
//
// dropDelimiter removes the closing delimiter from the token, except when the scan ended at
// the end of the text: there the last character goes only with dropAtEnd as well (so "a=b="
// read twice at "=" gives "a" and "b="). A position past the end gives an empty token and
// leaves the position alone. Text is UTF-8; a multi-byte character is taken whole, and
// positions count bytes. A position below 1 raises RuntimeError 5.
std::string NextToken(std::string_view text, std::size_t& position, std::string_view delimiters,
                      bool dropDelimiter, int count = 0, bool dropAtEnd = false);

// True when the last NextToken call on this thread used up its text.
bool TokenEnd();

// The text up to and including the first `delimiter`, or without it when dropDelimiter is set.
// A text without the delimiter comes back whole.
std::string TextUpTo(std::string_view text, char delimiter, bool dropDelimiter);

// The part of `path` after its last separator ("\" as the panel and settings files write
// paths, or "/"). A path that ends with a separator, has none, or is empty gives empty text,
// so "path less name less one character" never reaches before the start of the text.
std::string ExtractFileName(std::string_view path);

// True when `path` names an ordinary, visible file. Folders and hidden files (names starting
// with ".") count as missing. Wildcards "*" and "?" in the last part match any such file of
// the folder.
bool FileExists(const std::string& path);

}  // namespace tallixp
