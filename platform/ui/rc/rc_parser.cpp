#include "rc/rc_parser.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gui/win_styles.h"
#include "rc/rc_lexer.h"
#include "rc/rc_symbols.h"
#include "ui/resources/template_codec.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr std::uint16_t kTypeBitmap = 2;
constexpr std::uint16_t kTypeDialog = 5;
constexpr std::uint16_t kTypeGroupIcon = 14;

std::string readFile(const fs::path& path, const std::string& where) {
  std::ifstream in(path, std::ios::binary);
  // The message starts with where, the place that asked for the file, and not with the file that
  // could not be read.
  if (!in) throw ScriptError(where + ": cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Parser {
 public:
  // dir_ is computed from script_, not from the moved-from parameter, which works because script_
  // is declared first and so initialised first.
  explicit Parser(fs::path script) : script_(std::move(script)), dir_(script_.parent_path()) {}

  std::vector<CompiledResource> run() {
    tokens_ = tokenize(readFile(script_, script_.string()), script_.string());
    while (peek().kind != TokenKind::End) statement();
    // Moves the results out, so a Parser serves for one run.
    return std::move(resources_);
  }

 private:
  // Clamped to the last token, so looking past the end yields End and not an invalid index.
  const Token& peek(std::size_t ahead = 0) const {
    std::size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
  // End is returned but not stepped over, so repeated calls at the end keep giving it. The
  // reference stays valid after the step because tokens_ does not change while it is being parsed.
  const Token& next() {
    const Token& t = peek();
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
  }
  // A negative line means the line of the current token; callers that have already moved on pass
  // the line they mean.
  [[noreturn]] void fail(const std::string& why, int line = -1) const {
    throw ScriptError(script_.string() + ":" + std::to_string(line < 0 ? peek().line : line) + ": " + why);
  }
  bool isPunct(const char* p) const { return peek().kind == TokenKind::Punct && peek().text == p; }
  bool isName(const char* n) const { return peek().kind == TokenKind::Name && peek().text == n; }
  void expectPunct(const char* p) {
    if (!isPunct(p)) fail(std::string("expected '") + p + "'");
    next();
  }
  bool skipComma() {
    if (!isPunct(",")) return false;
    next();
    return true;
  }
  std::string expectString() {
    if (peek().kind != TokenKind::String) fail("expected a quoted string");
    return next().text;
  }

  std::int64_t symbol(const Token& t) const {
    // The script's own definitions are looked up first and so override a built-in name.
    auto defined = defines_.find(t.text);
    if (defined != defines_.end()) return defined->second;
    if (auto builtin = builtinSymbol(t.text)) return *builtin;
    fail("unknown name " + t.text, t.line);
  }

  // Reads one signed term: a number, a name, or a term in parentheses, which recurses. Signs may
  // repeat and each minus flips the result, so "- -5" gives 5 and "-(3)" gives -3. There is no
  // addition or subtraction between terms.
  std::int64_t number() {
    bool negative = false;
    while (isPunct("-") || isPunct("+")) negative ^= next().text == "-";
    const Token& t = next();
    std::int64_t v = 0;
    if (t.kind == TokenKind::Number) {
      v = t.value;
    } else if (t.kind == TokenKind::Name) {
      v = symbol(t);
    } else if (t.kind == TokenKind::Punct && t.text == "(") {
      v = number();
      expectPunct(")");
    } else {
      fail("expected a number", t.line);
    }
    return negative ? -v : v;
  }

  // Style expression: terms joined by '|'; "NOT x" clears bits of the default instead.
  std::uint32_t style(std::uint32_t start) {
    std::uint32_t bits = start;
    for (;;) {
      bool clear = false;
      if (isName("NOT")) {
        next();
        clear = true;
      }
      auto v = static_cast<std::uint32_t>(number());
      // NOT covers only the term right after it, and terms apply from left to right. Starting from
      // 7, "NOT 2 | 8" first gives 5 and then 13.
      bits = clear ? (bits & ~v) : (bits | v);
      if (!isPunct("|")) break;
      next();
    }
    return bits;
  }

  std::uint16_t resourceId(const Token& t) const {
    std::int64_t v = t.kind == TokenKind::Number ? t.value : symbol(t);
    // Ids are stored in 16 bits and 0 is not allowed; without this check 65537 would be cut to 1
    // and could collide with another resource.
    if (v < 1 || v > 0xFFFF) fail("resource id " + std::to_string(v) + " is out of range", t.line);
    return static_cast<std::uint16_t>(v);
  }

  void directive(const Token& t, const fs::path& file) {
    std::istringstream line(t.text);
    std::string word;
    line >> word;
    if (word == "include") {
      std::string name;
      line >> std::ws;
      std::getline(line, name);
      if (name.size() < 2 || name.front() != '"' || name.back() != '"')
        fail("#include needs a quoted file name", t.line);
      fs::path included = dir_ / name.substr(1, name.size() - 2);
      for (const Token& d : tokenize(readFile(included, file.string()), included.string())) {
        if (d.kind == TokenKind::Directive) {
          directive(d, included);
        } else if (d.kind != TokenKind::End) {
          throw ScriptError(included.string() + ":" + std::to_string(d.line) + ": only #define lines may stand here");
        }
      }
    } else if (word == "define") {
      std::string name, value;
      line >> name >> std::ws;
      std::getline(line, value);
      if (value.empty()) return;  // an include guard
      auto valueTokens = tokenize(value, file.string());
      Parser sub(*this);
      sub.tokens_ = valueTokens;
      sub.pos_ = 0;
      defines_[name] = sub.number();
    } else if (word == "pragma") {
      std::string rest;
      std::getline(line, rest);
      if (rest.find("code_page") != std::string::npos && rest.find("65001") == std::string::npos) {
        fail("only UTF-8 scripts (code_page 65001) are read", t.line);
      }
    } else if (word == "ifndef" || word == "endif" || word == "ifdef") {
      // Include guards only; the script has no other conditional parts.
    } else {
      fail("unknown directive #" + word, t.line);
    }
  }

  void statement() {
    const Token& t = peek();
    if (t.kind == TokenKind::Directive) {
      next();
      directive(t, script_);
      return;
    }
    if (isName("LANGUAGE")) {
      next();
      std::int64_t primary = number();
      expectPunct(",");
      std::int64_t sub = number();
      // The sublanguage sits above the low ten bits: primary 4 with sublanguage 2 gives 2048 + 4 =
      // 0x0804.
      language_ = static_cast<std::uint16_t>((sub << 10) | primary);
      return;
    }
    if (t.kind != TokenKind::Name && t.kind != TokenKind::Number) fail("expected a resource");
    // The id is kept until the kind is known, and its line is the one reported for errors in the
    // whole statement.
    const Token idToken = next();
    if (peek().kind != TokenKind::Name) fail("expected a resource kind after the id");
    std::string kind = next().text;
    std::uint16_t id = resourceId(idToken);
    if (kind == "DIALOG" || kind == "DIALOGEX") {
      add(kTypeDialog, id, platform::ui::encodeDialogTemplate(dialog()), idToken.line);
    } else if (kind == "BITMAP") {
      add(kTypeBitmap, id, imageFile(idToken.line, "BM", "a BMP file"), idToken.line);
    } else if (kind == "ICON") {
      // The explicit length is needed because the signature contains zero bytes, at which a plain
      // literal would end.
      add(kTypeGroupIcon, id, imageFile(idToken.line, std::string("\0\0\1\0", 4), "an ICO file"), idToken.line);
    } else {
      fail("unknown resource kind " + kind, idToken.line);
    }
  }

  std::vector<unsigned char> imageFile(int line, const std::string& magic, const char* what) {
    fs::path path = dir_ / expectString();
    std::string bytes = readFile(path, script_.string() + ":" + std::to_string(line));
    // Compares only the leading bytes; a file shorter than the signature fails too. The whole
    // file, header included, becomes the resource's data.
    if (bytes.compare(0, magic.size(), magic) != 0) fail(path.string() + " is not " + what, line);
    return {bytes.begin(), bytes.end()};
  }

  // Type, id and language together must be unique: a dialog 100 may exist once in each language
  // and beside a bitmap 100, but not twice in the same language.
  void add(std::uint16_t type, std::uint16_t id, std::vector<unsigned char> data, int line) {
    for (const auto& r : resources_) {
      if (r.type == type && r.id == id && r.language == language_) {
        fail("resource " + std::to_string(id) + " is defined twice", line);
      }
    }
    resources_.push_back({type, id, language_, std::move(data)});
  }

  DialogTemplate dialog() {
    DialogTemplate d;
    d.x = static_cast<std::int16_t>(number());
    expectPunct(",");
    d.y = static_cast<std::int16_t>(number());
    expectPunct(",");
    d.cx = static_cast<std::int16_t>(number());
    expectPunct(",");
    d.cy = static_cast<std::int16_t>(number());
    // The help id is read to keep the position right, and its value is dropped.
    if (skipComma()) number();  // help id
    // These defaults hold only when there is no STYLE line, which replaces them entirely because
    // it starts from 0.
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool hasFont = false;
    bool hasCaption = false;
    for (;;) {
      if (isName("STYLE")) {
        next();
        d.style = style(0);
      } else if (isName("EXSTYLE")) {
        next();
        d.exStyle = style(0);
      } else if (isName("CAPTION")) {
        next();
        d.caption = expectString();
        hasCaption = true;
      } else if (isName("FONT")) {
        next();
        d.pointSize = static_cast<std::uint16_t>(number());
        expectPunct(",");
        d.typeface = expectString();
        // Weight, italic and charset are optional but positional, so a later one can be given only
        // after those before it.
        if (skipComma()) d.weight = static_cast<std::uint16_t>(number());
        if (skipComma()) d.italic = number() != 0;
        if (skipComma()) d.charset = static_cast<std::uint8_t>(number());
        hasFont = true;
      } else if (isName("LANGUAGE")) {
        // A LANGUAGE line inside the dialog is parsed and dropped; the resource keeps the language
        // set by the last LANGUAGE statement outside.
        next();
        number();
        expectPunct(",");
        number();
      } else {
        break;
      }
    }
    // Added after the loop because a STYLE line that follows FONT or CAPTION would otherwise
    // overwrite these bits.
    if (hasFont) d.style |= DS_SETFONT;
    if (hasCaption) d.style |= WS_CAPTION;
    if (isName("BEGIN") || isPunct("{")) {
      next();
    } else {
      fail("expected BEGIN");
    }
    while (!(isName("END") || isPunct("}"))) {
      if (peek().kind == TokenKind::End) fail("dialog is not closed with END");
      d.items.push_back(control());
    }
    next();
    return d;
  }

  // The text is either a quoted string or a resource id given as a number or name. The comma after
  // it is consumed too, so the caller continues at the next field.
  void readText(DialogItemTemplate& item) {
    if (peek().kind == TokenKind::String) {
      item.text = next().text;
    } else {
      item.textResource = resourceId(next());
    }
    expectPunct(",");
  }

  void readBox(DialogItemTemplate& item) {
    item.x = static_cast<std::int16_t>(number());
    expectPunct(",");
    item.y = static_cast<std::int16_t>(number());
    expectPunct(",");
    item.cx = static_cast<std::int16_t>(number());
    expectPunct(",");
    item.cy = static_cast<std::int16_t>(number());
  }

  // Optional trailing ", style [, exstyle]" of the short control forms.
  void readTrailingStyles(DialogItemTemplate& item) {
    // Starting from the control's defaults lets a script remove one of them, as in "NOT
    // WS_TABSTOP". Without a first comma the second test fails as well, and both styles stay as
    // they are.
    if (skipComma()) item.style = style(item.style);
    if (skipComma()) item.exStyle = style(0);
  }

  // The short forms read text, id, box and then optional styles, with EDITTEXT having no text.
  // CONTROL has its own order: text, id, class, style, box and an optional extended style, so it
  // returns early.
  DialogItemTemplate control() {
    const Token& kindToken = next();
    if (kindToken.kind != TokenKind::Name) fail("expected a control", kindToken.line);
    const std::string& kind = kindToken.text;
    DialogItemTemplate item;
    const std::uint32_t child = WS_CHILD | WS_VISIBLE;
    if (kind == "LTEXT" || kind == "RTEXT" || kind == "CTEXT") {
      item.className = "Static";
      item.style = child | WS_GROUP | (kind == "LTEXT" ? SS_LEFT : kind == "RTEXT" ? SS_RIGHT : SS_CENTER);
      readText(item);
    } else if (kind == "PUSHBUTTON" || kind == "DEFPUSHBUTTON") {
      item.className = "Button";
      item.style = child | WS_TABSTOP | (kind == "DEFPUSHBUTTON" ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      readText(item);
    } else if (kind == "EDITTEXT") {
      item.className = "Edit";
      item.style = child | WS_TABSTOP | WS_BORDER | ES_LEFT;
    } else if (kind == "CONTROL") {
      readText(item);
      item.id = static_cast<std::int32_t>(number());
      expectPunct(",");
      item.className = expectString();
      // The comparison is exact, so "button" in lower case is refused.
      if (item.className != "Static" && item.className != "Button" && item.className != "Edit") {
        fail("control class \"" + item.className + "\" is not Static, Button or Edit", kindToken.line);
      }
      expectPunct(",");
      // The script's style is added to WS_CHILD and WS_VISIBLE; a control that should start hidden
      // needs "NOT WS_VISIBLE".
      item.style = style(child);
      expectPunct(",");
      readBox(item);
      if (skipComma()) item.exStyle = style(0);
      return item;
    } else {
      fail("unknown control kind " + kind, kindToken.line);
    }
    item.id = static_cast<std::int32_t>(number());
    expectPunct(",");
    readBox(item);
    readTrailingStyles(item);
    return item;
  }

  fs::path script_;
  fs::path dir_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  std::map<std::string, std::int64_t> defines_;
  std::uint16_t language_ = 0;
  std::vector<CompiledResource> resources_;
};

}  // namespace

std::vector<CompiledResource> compileScript(const std::string& scriptPath) { return Parser(scriptPath).run(); }

}  // namespace rc
