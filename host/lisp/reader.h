// Reads LISP text into values: numbers, strings with escapes, symbols, lists and 'quote.
#pragma once

#include <optional>
#include <string_view>

#include "lisp/value.h"

namespace hostcad::lisp {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // The next expression, or none at the end of the text; throws LispError on malformed text.
  std::optional<ValuePtr> next();

 private:
  void skipBlanks();
  ValuePtr readExpression();
  ValuePtr readString();
  ValuePtr readAtom();
  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

// Whether the parentheses of the text close (outside strings and comments), so that a
// command line knows to read on.
bool isComplete(std::string_view text);

}  // namespace hostcad::lisp
