// Tokens of a resource script: names, numbers, quoted strings, punctuation, and preprocessor
// lines (one token each, from the '#' to the end of the line).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

enum class TokenKind { Name, Number, String, Punct, Directive, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;        // name, punctuation, string contents (UTF-8) or directive line
  std::int64_t value = 0;  // numbers
  int line = 0;
};

// A mistake in a script, naming the file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<Token> tokenize(const std::string& text, const std::string& fileName);

}  // namespace rc
