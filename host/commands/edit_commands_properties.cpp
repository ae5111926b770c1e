// CHPROP: colour, layer, linetype, linetype scale and line weight of the selected entities,
// each set through the entity's own setter.
#include <cmath>
#include <cstdlib>
#include <string>

#include "cad/ed_input.h"
#include "commands/command_group.h"
#include "commands/edit_commands.h"
#include "editor/selection_prompt.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

// Must stay in ascending order, because parseLineWeight keeps the last entry that fits. The values
// are hundredths of a millimetre.
constexpr AcDb::LineWeight kLineWeights[] = {
    AcDb::kLnWt000, AcDb::kLnWt005, AcDb::kLnWt009, AcDb::kLnWt013, AcDb::kLnWt015, AcDb::kLnWt018,
    AcDb::kLnWt020, AcDb::kLnWt025, AcDb::kLnWt030, AcDb::kLnWt035, AcDb::kLnWt040, AcDb::kLnWt050,
    AcDb::kLnWt053, AcDb::kLnWt060, AcDb::kLnWt070, AcDb::kLnWt080, AcDb::kLnWt090, AcDb::kLnWt100,
    AcDb::kLnWt106, AcDb::kLnWt120, AcDb::kLnWt140, AcDb::kLnWt158, AcDb::kLnWt200, AcDb::kLnWt211};

// An empty answer gives none. Color and lineweight then fall back to ByLayer, while layer and
// linetype change nothing.
std::optional<std::u16string> askText(const ACHAR* prompt) {
  ACHAR answer[256];
  if (acedGetString(0, prompt, answer, 256) != RTNORM || answer[0] == 0) return std::nullopt;
  return std::u16string(answer);
}

// A colour number 0-256, or BYLAYER or BYBLOCK.
std::optional<Adesk::UInt16> parseColor(const std::u16string& text) {
  // 256 and 0 are the colour numbers for ByLayer and ByBlock, so typing the number does the same
  // as typing the word.
  if (platform::equalsNoCase(text, u"BYLAYER")) return 256;
  if (platform::equalsNoCase(text, u"BYBLOCK")) return 0;
  std::string narrow = platform::toUtf8(text);
  char* end = nullptr;
  long n = std::strtol(narrow.c_str(), &end, 10);
  // Refuses text without a number, trailing characters as in "12x", and values out of range,
  // before the cast could cut them short.
  if (end == narrow.c_str() || *end != 0 || n < 0 || n > 256) return std::nullopt;
  return static_cast<Adesk::UInt16>(n);
}

// A weight in millimetres ("0.25"), or ByLayer, ByBlock or Default; the nearest standard
// weight that is not heavier.
std::optional<AcDb::LineWeight> parseLineWeight(const std::u16string& text) {
  if (platform::equalsNoCase(text, u"BYLAYER")) return AcDb::kLnWtByLayer;
  if (platform::equalsNoCase(text, u"BYBLOCK")) return AcDb::kLnWtByBlock;
  if (platform::equalsNoCase(text, u"DEFAULT")) return AcDb::kLnWtByLwDefault;
  std::string narrow = platform::toUtf8(text);
  char* end = nullptr;
  double mm = std::strtod(narrow.c_str(), &end);
  // The small allowance keeps rounding from refusing 2.11, the heaviest weight in the table.
  if (end == narrow.c_str() || *end != 0 || mm < 0 || mm > 2.11 + 1e-9) return std::nullopt;
  // Rounded, not truncated, because a product such as 0.29 * 100 can fall just below the whole
  // number.
  int hundredths = static_cast<int>(std::lround(mm * 100));
  AcDb::LineWeight chosen = AcDb::kLnWt000;
  // "0.28" becomes 28: 25 still fits and 30 does not, so the result is kLnWt025. "0.04" fits only
  // the zero weight.
  for (AcDb::LineWeight w : kLineWeights)
    if (w <= hundredths) chosen = w;
  return chosen;
}

void changeColor(const editor::Selection& members) {
  auto text = askText(u"\nEnter new color <BYLAYER>: ");
  auto color = parseColor(text.value_or(u"BYLAYER"));
  if (!color) {
    acutPrintf(u"\nInvalid color.");
    return;
  }
  // The setter's status goes back to changeEach, which counts any member that did not answer eOk
  // and reports the total once.
  changeEach(members, [&](AcDbEntity& e) { return e.setColorIndex(*color); });
}

void changeLayer(const editor::Selection& members) {
  auto name = askText(u"\nEnter new layer name: ");
  if (!name) return;
  changeEach(members, [&](AcDbEntity& e) { return e.setLayer(name->c_str()); });
}

void changeLinetype(const editor::Selection& members) {
  auto name = askText(u"\nEnter new linetype name: ");
  if (!name) return;
  changeEach(members, [&](AcDbEntity& e) { return e.setLinetype(name->c_str()); });
}

void changeLinetypeScale(const editor::Selection& members) {
  ads_real scale = 1.0;
  // Zero and negative scales are refused at the prompt itself.
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetReal(u"\nSpecify new linetype scale: ", &scale) != RTNORM) return;
  changeEach(members, [&](AcDbEntity& e) { return e.setLinetypeScale(scale); });
}

void changeLineWeight(const editor::Selection& members) {
  auto text = askText(u"\nEnter new lineweight <ByLayer>: ");
  auto weight = parseLineWeight(text.value_or(u"BYLAYER"));
  if (!weight) {
    acutPrintf(u"\nInvalid lineweight.");
    return;
  }
  changeEach(members, [&](AcDbEntity& e) { return e.setLineWeight(*weight); });
}

void chpropCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  while (true) {
    acedInitGet(0, u"Color LAyer LType ltScale LWeight");
    ACHAR option[32];
    if (acedGetKword(u"\nEnter property to change [Color/LAyer/LType/ltScale/LWeight]: ", option, 32) != RTNORM) return;
    std::u16string chosen = option;
    if (chosen == u"Color") changeColor(members);
    if (chosen == u"LAyer") changeLayer(members);
    if (chosen == u"LType") changeLinetype(members);
    if (chosen == u"ltScale") changeLinetypeScale(members);
    if (chosen == u"LWeight") changeLineWeight(members);
  }
}

}  // namespace

void registerPropertyCommands() { addHostCommand(u"CHPROP", chpropCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET); }

}  // namespace hostcad::commands
