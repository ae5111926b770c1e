#include <cmath>
#include <optional>
#include <string>

#include "cad/ed_input.h"
#include "cad/ed_output.h"
#include "editor/coordinate_systems.h"
#include "editor/input_stream.h"
#include "editor/object_snap.h"
#include "editor/point_parser.h"
#include "editor/prompt_context.h"
#include "editor/prompt_state.h"
#include "editor/system_variables.h"
#include "text/utf.h"

namespace hostcad::editor {

PromptState& promptState() {
  static PromptState state;
  return state;
}

// Hands over a copy and clears the bits and keywords at once, so they cannot reach a later call.
// lastKeyword stays, because acedGetInput reads it after the input call has returned.
PromptState takeInitGet() {
  PromptState taken = promptState();
  promptState().controlBits = 0;
  promptState().keywords = KeywordList();
  return taken;
}

namespace {

// "^C" in a script, or the end of the input, is Esc.
constexpr std::string_view kEscape = "^C";

std::string narrow(const ACHAR* text) { return text == nullptr ? std::string() : platform::toUtf8(text); }

AcGePoint3d lastPoint() {
  auto value = sysVar(u"LASTPOINT");
  // The variable may be missing or hold another type; the origin then stands in.
  const AcGePoint3d* p = value ? std::get_if<AcGePoint3d>(&*value) : nullptr;
  return p != nullptr ? *p : AcGePoint3d(0, 0, 0);
}

void rememberPoint(const AcGePoint3d& p) { setSysVar(u"LASTPOINT", p); }

void copyPoint(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// One answer with the checks every input call makes; the parse callback says whether the text
// is an answer of the call's kind.
enum class Outcome { Value, Keyword, Enter, Cancel, Retry };

struct Asked {
  Outcome outcome;
  std::string text;
};

Asked askOnce(const std::string& prompt, const PromptState& rules, AnswerMode mode) {
  auto answer = InputStream::instance().answer(prompt, mode);
  if (!answer || *answer == kEscape) return {Outcome::Cancel, {}};
  if (answer->empty()) {
    // Only a bare Enter is refused. The end of the input has already counted as Cancel, so ask()
    // does not repeat the question forever once the input has run out.
    if (rules.controlBits & RSG_NONULL) {
      acutPrintf(u"\nAn answer is required.");
      return {Outcome::Retry, {}};
    }
    return {Outcome::Enter, {}};
  }
  return {Outcome::Value, *answer};
}

int keywordOrOther(const PromptState& rules, const std::string& text, bool& handled) {
  handled = true;
  std::u16string typed = platform::fromUtf8(text);
  // A keyword match wins over RSG_OTHER, under which any text is passed on just as it was typed.
  if (auto keyword = rules.keywords.match(typed)) {
    promptState().lastKeyword = *keyword;
    return RTKWORD;
  }
  if (rules.controlBits & RSG_OTHER) {
    promptState().lastKeyword = typed;
    return RTKWORD;
  }
  handled = false;
  return RTERROR;
}

bool refusedNumber(const PromptState& rules, double value) {
  if ((rules.controlBits & RSG_NOZERO) && value == 0) {
    acutPrintf(u"\nValue must be nonzero.");
    return true;
  }
  // Zero passes this test: with RSG_NONEG alone, 0 is accepted and -1 is refused.
  if ((rules.controlBits & RSG_NONEG) && value < 0) {
    acutPrintf(u"\nValue must be positive.");
    return true;
  }
  return false;
}

int copyOut(const std::u16string& text, ACHAR* result, std::size_t size) {
  if (result == nullptr || size == 0) return RTERROR;
  // One place is kept for the terminator. With size 4, "abc" fits and gives RTNORM, while "abcd"
  // is cut to "abc" and gives RTINPUTTRUNCATED.
  std::size_t n = text.size() < size ? text.size() : size - 1;
  text.copy(result, n);
  result[n] = 0;
  return n == text.size() ? RTNORM : RTINPUTTRUNCATED;
}

// The classic buffer of a string answer: 132 characters and the terminator.
constexpr std::size_t kClassicBuffer = 133;

// What an input call makes of a typed answer.
enum class Reading { Accepted, Refused, NotMine };

// The loop every input call runs: ask, then let the call read the answer, then keywords and
// other text; anything else is refused with the call's message and asked for again.
template <typename Read>
int ask(const ACHAR* prompt, const char16_t* invalid, Read read) {
  // Taken once before the loop, so the same rules hold each time the question is repeated.
  PromptState rules = takeInitGet();
  std::string text = narrow(prompt);
  while (true) {
    Asked asked = askOnce(text, rules, AnswerMode::Word);
    if (asked.outcome == Outcome::Retry) continue;
    if (asked.outcome == Outcome::Cancel) return RTCAN;
    if (asked.outcome == Outcome::Enter) return RTNONE;
    // The call's own reading comes before the keywords, so in acedGetReal a typed 5 is the number
    // even if a keyword would match it.
    Reading reading = read(asked.text, rules);
    if (reading == Reading::Accepted) return RTNORM;
    // The reader has already printed the reason, so neither keywords nor the general message
    // follow.
    if (reading == Reading::Refused) continue;
    bool handled = false;
    int code = keywordOrOther(rules, asked.text, handled);
    if (handled) return code;
    acutPrintf(invalid);
  }
}

}  // namespace

}  // namespace hostcad::editor

using namespace hostcad::editor;

int acedInitGet(int controlBits, const ACHAR* keywords) {
  promptState().controlBits = controlBits;
  promptState().keywords = KeywordList(keywords != nullptr ? std::u16string_view(keywords) : std::u16string_view());
  return RTNORM;
}

int acedGetInput(ACHAR* result, std::size_t size) { return copyOut(promptState().lastKeyword, result, size); }
int acedGetInput(ACHAR* result) { return acedGetInput(result, kClassicBuffer); }

namespace {

// A base point is given in the current UCS; the pointer's rubber band is drawn from it.
PromptContext pointContext(const ads_point basePoint) {
  PromptContext context{PromptKind::Point, std::nullopt};
  if (basePoint != nullptr) context.baseWorld = ucsToWorld(AcGePoint3d(basePoint[0], basePoint[1], basePoint[2]));
  return context;
}

}  // namespace

int acedGetPoint(const ads_point basePoint, const ACHAR* prompt, ads_point result) {
  ScopedPromptContext pointer(pointContext(basePoint));
  bool cancelled = false;
  int code = ask(prompt, u"\nInvalid point.", [&](const std::string& text, const PromptState& rules) {
    // The caller's keywords come before the names of object snap modes.
    if (rules.keywords.match(platform::fromUtf8(text))) return Reading::NotMine;
    AcGePoint3d last = basePoint != nullptr ? AcGePoint3d(basePoint[0], basePoint[1], basePoint[2]) : lastPoint();
    AcGePoint3d point;
    PointRead read = readPointAnswer(text, last, point);
    if (read == PointRead::NotAPoint) return Reading::NotMine;
    if (read == PointRead::Cancelled) {
      cancelled = true;
      return Reading::Accepted;
    }
    rememberPoint(point);
    copyPoint(point, result);
    return Reading::Accepted;
  });
  return cancelled ? RTCAN : code;
}

int acedGetDist(const ads_point basePoint, const ACHAR* prompt, ads_real* result) {
  ScopedPromptContext pointer(pointContext(basePoint));
  bool cancelled = false;
  int code = ask(
      prompt, u"\nRequires numeric distance or two points.", [&](const std::string& text, const PromptState& rules) {
        std::optional<double> distance = parseReal(text);
        if (!distance) {
          auto first = parsePoint(text, lastPoint());
          if (!first) return Reading::NotMine;
          AcGePoint3d from = basePoint != nullptr ? AcGePoint3d(basePoint[0], basePoint[1], basePoint[2]) : *first;
          AcGePoint3d to = *first;
          if (basePoint == nullptr) {
            auto second = InputStream::instance().answer("Second point: ", AnswerMode::Word);
            if (!second || *second == kEscape) {
              cancelled = true;
              return Reading::Accepted;
            }
            auto p = parsePoint(*second, *first);
            if (!p) {
              acutPrintf(u"\nInvalid point.");
              return Reading::Refused;
            }
            to = *p;
          }
          rememberPoint(to);
          distance = from.distanceTo(to);
        }
        if (refusedNumber(rules, *distance)) return Reading::Refused;
        *result = *distance;
        return Reading::Accepted;
      });
  return cancelled ? RTCAN : code;
}

int acedGetInt(const ACHAR* prompt, int* result) {
  return ask(prompt, u"\nRequires an integer between -32768 and 32767.",
             [&](const std::string& text, const PromptState& rules) {
               auto value = parseInteger(text);
               if (!value || *value < -32768 || *value > 32767) return Reading::NotMine;
               if (refusedNumber(rules, *value)) return Reading::Refused;
               *result = *value;
               return Reading::Accepted;
             });
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
  return ask(prompt, u"\nRequires numeric value.", [&](const std::string& text, const PromptState& rules) {
    auto value = parseReal(text);
    if (!value) return Reading::NotMine;
    if (refusedNumber(rules, *value)) return Reading::Refused;
    *result = *value;
    return Reading::Accepted;
  });
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t size) {
  // The result is dropped because bits and keywords have no effect on a string, but they must
  // still be cleared or they would reach the next call.
  takeInitGet();
  auto answer = InputStream::instance().answer(narrow(prompt), cronly != 0 ? AnswerMode::Line : AnswerMode::Word);
  if (!answer || *answer == kEscape) return RTCAN;
  // A bare Enter is an answer here: it gives an empty string, not RTNONE.
  return copyOut(platform::fromUtf8(*answer), result, size);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetString(cronly, prompt, result, kClassicBuffer);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result, std::size_t size) {
  // Only keywords (and, with control bit 128, other text) answer this call.
  int code = ask(prompt, u"\nInvalid option keyword.",
                 [](const std::string&, const PromptState&) { return Reading::NotMine; });
  if (code == RTKWORD) return copyOut(promptState().lastKeyword, result, size);
  if (code == RTNONE && result != nullptr && size > 0) result[0] = 0;
  return code;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) { return acedGetKword(prompt, result, kClassicBuffer); }
