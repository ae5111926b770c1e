#include "lisp/reader.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace hostcad::lisp {

namespace {

// Deep nesting is refused rather than followed down the stack.
constexpr int kMaxDepth = 200;

bool isDelimiter(char c) {
  return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '"' || c == ';' || c == '\'';
}

}  // namespace

void Reader::skipBlanks() {
  while (at_ < text_.size()) {
    char c = text_[at_];
    if (c == ';') {
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at_;
    } else {
      break;
    }
  }
}

std::optional<ValuePtr> Reader::next() {
  skipBlanks();
  // Running out of text is a normal end only here, between expressions. Inside a list or after a
  // quote, readExpression treats it as an error.
  if (at_ >= text_.size()) return std::nullopt;
  return readExpression();
}

ValuePtr Reader::readExpression() {
  skipBlanks();
  if (at_ >= text_.size()) throw LispError{"malformed list on input"};
  char c = text_[at_];
  if (c == '(') {
    // 200 open lists are accepted and the 201st throws; closing a list gives its level back.
    if (++depth_ > kMaxDepth) throw LispError{"expression nested too deeply"};
    ++at_;
    List items;
    while (true) {
      skipBlanks();
      if (at_ >= text_.size()) throw LispError{"malformed list on input"};
      if (text_[at_] == ')') {
        ++at_;
        break;
      }
      items.push_back(readExpression());
    }
    --depth_;
    return makeList(std::move(items));
  }
  if (c == ')') {
    ++at_;
    throw LispError{"extra right paren on input"};
  }
  if (c == '\'') {
    ++at_;
    // 'x becomes (QUOTE x), so the evaluator needs no separate case for the short form.
    return makeList({makeSymbol("QUOTE"), readExpression()});
  }
  if (c == '"') return readString();
  return readAtom();
}

ValuePtr Reader::readString() {
  ++at_;
  std::string text;
  while (at_ < text_.size() && text_[at_] != '"') {
    char c = text_[at_++];
    if (c != '\\' || at_ >= text_.size()) {
      text += c;
      continue;
    }
    char e = text_[at_++];
    switch (e) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'e':
        text += '\x1b';
        break;
      default:
        if (e >= '0' && e <= '7') {
          int code = e - '0';
          for (int k = 0; k < 2 && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '7'; ++k)
            code = code * 8 + (text_[at_++] - '0');
          text += static_cast<char>(code);
        } else {
          text += e;  // \" and \\ and anything else stand for the character
        }
    }
  }
  if (at_ >= text_.size()) throw LispError{"malformed string on input"};
  ++at_;
  return makeString(std::move(text));
}

ValuePtr Reader::readAtom() {
  std::size_t start = at_;
  while (at_ < text_.size() && !isDelimiter(text_[at_])) ++at_;
  std::string_view word = text_.substr(start, at_ - start);
  long integer = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), integer);
  // The whole word must be used up, so 1.5 goes on to the real parse and 1+ ends as a symbol. An
  // integer too large for long also goes on and becomes a real.
  if (ec == std::errc() && end == word.data() + word.size()) return makeInteger(integer);
  double real = 0;
  auto [rend, rec] = std::from_chars(word.data(), word.data() + word.size(), real);
  // from_chars accepts inf and nan as numbers; the finite check leaves them as ordinary symbols.
  if (rec == std::errc() && rend == word.data() + word.size() && std::isfinite(real)) return makeReal(real);
  std::string name;
  for (char ch : word) name += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // NIL and T become values while reading, so setq refuses them as names.
  if (name == "NIL") return nil();
  if (name == "T") return truth();
  return makeSymbol(std::move(name));
}

bool isComplete(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ';') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
  // A surplus ")" makes the depth negative and counts as complete: further lines could not mend
  // it, and the reader reports it.
  return depth <= 0 && !inString;
}

}  // namespace hostcad::lisp
