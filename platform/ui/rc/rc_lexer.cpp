#include "rc/rc_lexer.h"

#include <cctype>

namespace rc {
namespace {

// The cast matters: a UTF-8 byte above 0x7F may be a negative char, which the cctype functions do
// not accept.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::vector<Token> tokenize(const std::string& text, const std::string& fileName) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  int line = 1;
  bool lineStart = true;
  auto fail = [&](const std::string& why) { throw ScriptError(fileName + ":" + std::to_string(line) + ": " + why); };
  // A UTF-8 byte-order mark is allowed at the very start.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      std::size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) fail("comment is not closed");
      for (std::size_t k = i; k < end; ++k) line += text[k] == '\n' ? 1 : 0;
      i = end + 2;
      continue;
    }
    Token t;
    t.line = line;
    if (c == '#' && lineStart) {
      std::size_t end = text.find('\n', i);
      if (end == std::string::npos) end = text.size();
      t.kind = TokenKind::Directive;
      t.text = text.substr(i + 1, end - i - 1);
      while (!t.text.empty() && (t.text.back() == '\r' || t.text.back() == ' ')) t.text.pop_back();
      i = end;
    } else if (c == '"') {
      t.kind = TokenKind::String;
      ++i;
      for (;;) {
        if (i >= text.size() || text[i] == '\n') fail("string is not closed");
        char s = text[i];
        if (s == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            t.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (s == '\\' && i + 1 < text.size()) {
          char e = text[i + 1];
          switch (e) {
            case 'n':
              t.text += '\n';
              break;
            case 't':
              t.text += '\t';
              break;
            case '\\':
              t.text += '\\';
              break;
            case '"':
              t.text += '"';
              break;
            default:
              fail(std::string("unknown escape \\") + e + " in a string");
          }
          i += 2;
          continue;
        }
        t.text += s;
        ++i;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = TokenKind::Number;
      std::size_t start = i;
      int base = 10;
      if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
      }
      while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) ++i;
      std::string digits = text.substr(start, i - start);
      try {
        t.value = std::stoll(digits, nullptr, base);
      } catch (const std::exception&) {
        fail("bad number " + digits);
      }
      if (i < text.size() && (text[i] == 'L' || text[i] == 'l' || text[i] == 'U' || text[i] == 'u')) ++i;
      t.text = digits;
    } else if (isNameStart(c)) {
      t.kind = TokenKind::Name;
      while (i < text.size() && isNameChar(text[i])) t.text += text[i++];
    } else if (c == ',' || c == '|' || c == '(' || c == ')' || c == '-' || c == '+' || c == '{' || c == '}') {
      t.kind = TokenKind::Punct;
      t.text = std::string(1, c);
      ++i;
    } else {
      fail(std::string("unexpected character '") + c + "'");
    }
    lineStart = false;
    tokens.push_back(std::move(t));
  }
  Token end;
  end.line = line;
  tokens.push_back(end);
  return tokens;
}

}  // namespace rc
