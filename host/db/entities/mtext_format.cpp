#include "db/entities/mtext_format.h"

#include <cstdlib>
#include <string>

namespace hostcad::db {

namespace {

constexpr double kDegrees = 180.0 / 3.141592653589793;

class Parser {
 public:
  Parser(const std::u16string& text, const MTextLook& base) : text_(text) { looks_.push_back(base); }

  std::vector<MTextParagraph> run() {
    paragraphs_.emplace_back();
    while (i_ < text_.size()) {
      char16_t c = text_[i_++];
      if (c == u'{') {
        flush();
        looks_.push_back(looks_.back());
      } else if (c == u'}') {
        flush();
        if (looks_.size() > 1) looks_.pop_back();
      } else if (c == u'\\' && i_ < text_.size()) {
        code(text_[i_++]);
      } else if (c == u'^' && i_ < text_.size() && text_[i_] == u'I') {
        ++i_;
        current_ += u' ';
      } else if (c == u'^' && i_ < text_.size() && text_[i_] == u'J') {
        ++i_;
        newParagraph();
      } else {
        current_ += c;
      }
    }
    flush();
    return paragraphs_;
  }

 private:
  MTextLook& look() { return looks_.back(); }

  // The value of a code, up to its semicolon (which is taken too).
  std::u16string value() {
    std::u16string out;
    while (i_ < text_.size() && text_[i_] != u';') out += text_[i_++];
    if (i_ < text_.size()) ++i_;
    return out;
  }

  static double number(const std::u16string& text) {
    std::string narrow;
    for (char16_t c : text)
      if (c < 128) narrow += static_cast<char>(c);
    return std::strtod(narrow.c_str(), nullptr);
  }

  void flush() {
    if (current_.empty()) return;
    paragraphs_.back().push_back({current_, look()});
    current_.clear();
  }

  void newParagraph() {
    flush();
    paragraphs_.emplace_back();
  }

  void code(char16_t c) {
    switch (c) {
      case u'P':
      case u'N':
        newParagraph();
        break;
      case u'~':
        current_ += u'\u00A0';
        break;
      case u'\\':
      case u'{':
      case u'}':
        current_ += c;
        break;
      case u'L':
      case u'l':
      case u'O':
      case u'o':
      case u'K':
      case u'k':
        flush();
        (c == u'L' || c == u'l'   ? look().underline
         : c == u'O' || c == u'o' ? look().overline
                                  : look().strike) = c == u'L' || c == u'O' || c == u'K';
        break;
      case u'H': {
        flush();
        std::u16string h = value();
        bool relative = !h.empty() && (h.back() == u'x' || h.back() == u'X');
        double v = number(relative ? h.substr(0, h.size() - 1) : h);
        if (v > 0) look().height = relative ? look().height * v : v;
        break;
      }
      case u'W': {
        flush();
        double v = number(value());
        if (v > 0) look().widthFactor = v;
        break;
      }
      case u'Q':
        flush();
        look().oblique = number(value()) / kDegrees;
        break;
      case u'C':
        flush();
        look().colorIndex = static_cast<int>(number(value()));
        look().trueColor.reset();
        break;
      case u'c':
        flush();
        look().trueColor = static_cast<int>(number(value()));
        break;
      case u'f':
      case u'F':
        font(value());
        break;
      case u'S':
        stacked();
        break;
      case u'A':
      case u'T':
      case u'p':
      case u'X':
        value();
        break;
      default:
        current_ += c;
        break;
    }
  }

  // \fArial|b1|i0|c0|p34; — the typeface and its bold and italic switches.
  void font(const std::u16string& code) {
    flush();
    std::size_t bar = code.find(u'|');
    look().typeface = code.substr(0, bar);
    for (std::size_t at = bar; at != std::u16string::npos && at + 2 < code.size(); at = code.find(u'|', at + 1)) {
      if (code[at + 1] == u'b') look().bold = code[at + 2] == u'1';
      if (code[at + 1] == u'i') look().italic = code[at + 2] == u'1';
    }
  }

  // \Sa^b; \Sa/b; \Sa#b; — drawn on one line as a/b.
  void stacked() {
    std::u16string parts;
    while (i_ < text_.size() && text_[i_] != u';') {
      char16_t c = text_[i_++];
      if (c == u'\\' && i_ < text_.size()) c = text_[i_++];
      parts += c == u'^' || c == u'#' ? u'/' : c;
    }
    if (i_ < text_.size()) ++i_;
    current_ += parts;
  }

  const std::u16string& text_;
  std::size_t i_ = 0;
  std::vector<MTextLook> looks_;
  std::u16string current_;
  std::vector<MTextParagraph> paragraphs_;
};

}  // namespace

std::vector<MTextParagraph> parseMText(const std::u16string& text, const MTextLook& base) {
  return Parser(text, base).run();
}

}  // namespace hostcad::db
