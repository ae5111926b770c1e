#include "gui/cstring.h"

#include <cstdarg>

#include "text/format.h"
#include "text/utf.h"

namespace {

std::u16string_view view(const WCHAR* text) {
  return text == nullptr ? std::u16string_view() : std::u16string_view(text);
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

}  // namespace

CString::CString(const WCHAR* text) : text_(view(text)) {}
CString::CString(const WCHAR* text, int length)
    : text_(text == nullptr || length <= 0 ? std::u16string()
                                           : std::u16string(text, static_cast<std::size_t>(length))) {}
CString::CString(WCHAR ch, int repeat) : text_(repeat > 0 ? static_cast<std::size_t>(repeat) : 0, ch) {}
CString::CString(std::u16string text) : text_(std::move(text)) {}

CString& CString::operator=(const WCHAR* text) {
  text_ = std::u16string(view(text));
  return *this;
}

CString& CString::operator=(WCHAR ch) {
  text_.assign(1, ch);
  return *this;
}

// Grows the string with zeros but never shrinks it. The pointer holds until the string is next
// resized or reassigned.
WCHAR* CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) text_.resize(static_cast<std::size_t>(minLength), u'\0');
  return text_.data();
}

WCHAR* CString::GetBufferSetLength(int length) {
  text_.resize(length > 0 ? static_cast<std::size_t>(length) : 0, u'\0');
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    // A negative length means up to the first zero: after GetBuffer(10) on a shorter string and a
    // write of "hello" with its terminator, the length goes from 10 to 5.
    text_.resize(std::u16string_view(text_.c_str()).size());
  } else if (static_cast<std::size_t>(newLength) <= text_.size()) {
    text_.resize(static_cast<std::size_t>(newLength));
  }
}

void CString::Format(const WCHAR* format, ...) {
  std::va_list args;
  va_start(args, format);
  // The result is built in full before text_ is replaced, so an argument may point into this
  // string.
  text_ = platform::formatWide(format, args);
  va_end(args);
}

void CString::AppendFormat(const WCHAR* format, ...) {
  std::va_list args;
  va_start(args, format);
  text_ += platform::formatWide(format, args);
  va_end(args);
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}

CString& CString::operator+=(const WCHAR* text) {
  text_ += view(text);
  return *this;
}

CString& CString::operator+=(WCHAR ch) {
  text_ += ch;
  return *this;
}

int CString::Compare(const WCHAR* other) const {
  int order = std::u16string_view(text_).compare(view(other));
  return (order > 0) - (order < 0);
}

int CString::CompareNoCase(const WCHAR* other) const { return platform::compareNoCase(text_, view(other)); }

CString CString::Left(int count) const {
  if (count <= 0) return {};
  return CString(text_.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return {};
  std::size_t n = static_cast<std::size_t>(count);
  return n >= text_.size() ? *this : CString(text_.substr(text_.size() - n));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  // substr throws when it starts past the end, so that case is answered first; a count that is too
  // long is cut by substr itself.
  if (count <= 0 || static_cast<std::size_t>(first) >= text_.size()) return {};
  return CString(text_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int CString::Find(WCHAR ch, int start) const {
  if (start < 0) start = 0;
  auto at = text_.find(ch, static_cast<std::size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const WCHAR* sub, int start) const {
  if (start < 0) start = 0;
  // An empty or null sub matches at start as long as start is within the string: on "abc", start 3
  // gives 3 and start 4 gives -1.
  auto at = text_.find(view(sub), static_cast<std::size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR ch) const {
  auto at = text_.rfind(ch);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(const WCHAR* from, const WCHAR* to) {
  std::u16string_view f = view(from);
  std::u16string_view t = view(to);
  // An empty search text would match without moving pos on, and the loop would never end.
  if (f.empty()) return 0;
  int count = 0;
  std::u16string out;
  std::size_t pos = 0;
  // The search resumes behind each match in the old text, so inserted text is not searched again:
  // replacing "a" with "aa" in "aba" gives "aabaa" and a count of 2.
  for (std::size_t at; (at = text_.find(f, pos)) != std::u16string::npos; pos = at + f.size(), ++count) {
    out.append(text_, pos, at - pos);
    out += t;
  }
  out.append(text_, pos, std::u16string::npos);
  text_ = std::move(out);
  return count;
}

int CString::Replace(WCHAR from, WCHAR to) {
  int count = 0;
  for (auto& c : text_) {
    if (c == from) c = to, ++count;
  }
  return count;
}

int CString::Remove(WCHAR ch) {
  auto before = text_.size();
  std::erase(text_, ch);
  return static_cast<int>(before - text_.size());
}

int CString::Insert(int index, const WCHAR* text) {
  if (index < 0) index = 0;
  if (static_cast<std::size_t>(index) > text_.size()) index = GetLength();
  text_.insert(static_cast<std::size_t>(index), view(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A bad index or count leaves the string unchanged; a count that runs past the end is cut there.
  if (index >= 0 && count > 0 && static_cast<std::size_t>(index) < text_.size())
    text_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
  std::size_t i = 0;
  while (i < text_.size() && isSpace(text_[i])) ++i;
  text_.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && isSpace(text_.back())) text_.pop_back();
  return *this;
}

CString& CString::MakeUpper() {
  // foldAscii touches a to z only, so accented letters keep their case.
  for (auto& c : text_) c = platform::foldAscii(c);
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : text_) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
CString operator+(const CString& a, const WCHAR* b) { return CString(a.text_ + std::u16string(view(b))); }
CString operator+(const WCHAR* a, const CString& b) { return CString(std::u16string(view(a)) + b.text_); }
CString operator+(const CString& a, WCHAR b) { return CString(a.text_ + b); }
bool operator==(const CString& a, const WCHAR* b) { return a.text_ == view(b); }
