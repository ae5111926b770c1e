// The framework's wide string: UTF-16 text held by value.
#pragma once

#include <string>

#include "os/wintypes.h"

// Keeps UTF-16 text in one std::u16string member, which the inline readers, comparisons and edits
// all work on directly. Copies and moves are the defaulted ones, so each object has its own text
// and no handle to release. The text leaves either as a terminated pointer into that member or as
// a reference to it, and neither outlives the object.
class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const WCHAR* text);  // NOLINT: converts implicitly, as the framework's does
  CString(const WCHAR* text, int length);
  CString(WCHAR ch, int repeat = 1);
  explicit CString(std::u16string text);
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const WCHAR* text);
  CString& operator=(WCHAR ch);

  // A later change to the string can invalidate this pointer. The conversion is not applied to
  // arguments passed through "..." as in Format; pass GetString() there.
  operator const WCHAR*() const { return text_.c_str(); }  // NOLINT
  const WCHAR* GetString() const { return text_.c_str(); }
  const std::u16string& str() const { return text_; }

  // Counts UTF-16 units, so a character stored as a surrogate pair counts as 2.
  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  // at() throws std::out_of_range: with "abc", 0 to 2 are valid and 3 throws, as does -1, which
  // becomes a huge unsigned value.
  WCHAR GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, WCHAR ch) { text_.at(static_cast<std::size_t>(index)) = ch; }
  WCHAR operator[](int index) const { return GetAt(index); }

  // Direct access to the characters: GetBuffer gives room for at least minLength characters
  // and a terminator; ReleaseBuffer takes the new length (-1: up to the first zero).
  WCHAR* GetBuffer(int minLength = 0);
  WCHAR* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  void Format(const WCHAR* format, ...);
  void AppendFormat(const WCHAR* format, ...);

  CString& operator+=(const CString& other);
  CString& operator+=(const WCHAR* text);
  CString& operator+=(WCHAR ch);
  void Append(const WCHAR* text) { *this += text; }
  void AppendChar(WCHAR ch) { *this += ch; }

  int Compare(const WCHAR* other) const;
  int CompareNoCase(const WCHAR* other) const;

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  int Find(WCHAR ch, int start = 0) const;
  int Find(const WCHAR* sub, int start = 0) const;
  int ReverseFind(WCHAR ch) const;
  int Replace(const WCHAR* from, const WCHAR* to);
  int Replace(WCHAR from, WCHAR to);
  int Remove(WCHAR ch);
  int Insert(int index, const WCHAR* text);
  int Delete(int index, int count = 1);
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& MakeUpper();
  CString& MakeLower();

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const WCHAR* b);
  friend CString operator+(const WCHAR* a, const CString& b);
  friend CString operator+(const CString& a, WCHAR b);
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  // Without this overload, comparing with a literal would be ambiguous, since either side converts
  // to the other's type.
  friend bool operator==(const CString& a, const WCHAR* b);
  // Orders by unit value, so "Z" (0x5A) sorts before "a" (0x61).
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

 private:
  std::u16string text_;
};

using CStringW = CString;
