#include "db/entities/mtext_layout.h"

#include <algorithm>

namespace hostcad::db {

namespace {

// Lines stand this many times their tallest text apart, as CAD programs space them; the box
// reaches this part of the last line's height below its baseline, for the descenders.
constexpr double kLineSpacing = 5.0 / 3.0;
constexpr double kDescent = 1.0 / 3.0;

struct Word {
  MTextRun run;
  double width = 0.0;
  bool spaceBefore = false;
};

struct Line {
  std::vector<Word> words;
  double width = 0.0;
  double height = 0.0;
};

double measure(const AcGiTextStyle& style, const MTextRun& run) {
  if (run.text.empty()) return 0.0;
  return runStyle(style, run.look).extents(run.text.c_str(), Adesk::kTrue, -1, Adesk::kTrue).x;
}

// The paragraph's runs cut at spaces (a non-breaking space holds its words together).
std::vector<Word> wordsOf(const MTextParagraph& paragraph, const AcGiTextStyle& style) {
  std::vector<Word> words;
  bool space = false;
  for (const MTextRun& run : paragraph) {
    std::u16string piece;
    auto finish = [&] {
      if (piece.empty()) return;
      Word word{{piece, run.look}, 0.0, space};
      word.width = measure(style, word.run);
      words.push_back(std::move(word));
      piece.clear();
      space = false;
    };
    for (char16_t c : run.text) {
      if (c == u' ') {
        finish();
        space = true;
      } else {
        piece += c;
      }
    }
    finish();
  }
  return words;
}

}  // namespace

AcGiTextStyle runStyle(const AcGiTextStyle& style, const MTextLook& look) {
  AcGiTextStyle out = style;
  out.setTextSize(look.height);
  out.setXScale(look.widthFactor);
  out.setObliqueAngle(look.oblique);
  if (!look.typeface.empty()) out.setFont(look.typeface.c_str(), look.bold, look.italic, 0, 0);
  return out;
}

MTextBlock layOutMText(const std::vector<MTextParagraph>& paragraphs, double width, int attachment,
                       double spacingFactor, const AcGiTextStyle& style) {
  std::vector<Line> lines;
  MTextRun space{u" ", {}};
  for (const MTextParagraph& paragraph : paragraphs) {
    Line line;
    for (const Word& word : wordsOf(paragraph, style)) {
      space.look = word.run.look;
      double gap = word.spaceBefore && !line.words.empty() ? measure(style, space) : 0.0;
      if (width > 0 && !line.words.empty() && line.width + gap + word.width > width) {
        lines.push_back(std::move(line));
        line = {};
        gap = 0.0;
      }
      line.width += gap + word.width;
      line.height = std::max(line.height, word.run.look.height);
      Word placed = word;
      placed.spaceBefore = gap > 0;
      line.words.push_back(std::move(placed));
    }
    // An empty paragraph still takes a line of the text's size.
    if (line.words.empty()) line.height = paragraph.empty() ? 0.0 : paragraph.front().look.height;
    lines.push_back(std::move(line));
  }
  double blockWidth = width;
  for (const Line& line : lines) blockWidth = std::max(blockWidth, line.width);
  double base = 0.0;
  double fallbackHeight = 0.0;
  for (const Line& line : lines) fallbackHeight = std::max(fallbackHeight, line.height);
  std::vector<double> baselines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double height = lines[i].height > 0 ? lines[i].height : fallbackHeight;
    base -= i == 0 ? height : height * kLineSpacing * spacingFactor;
    baselines.push_back(base);
  }
  double lastHeight = lines.empty() || lines.back().height <= 0 ? fallbackHeight : lines.back().height;
  double blockHeight = lines.empty() ? 0.0 : -base + lastHeight * kDescent;
  int column = (std::clamp(attachment, 1, 9) - 1) % 3;
  int row = (std::clamp(attachment, 1, 9) - 1) / 3;
  double left = column == 0 ? 0.0 : column == 1 ? -blockWidth / 2 : -blockWidth;
  double top = row == 0 ? 0.0 : row == 1 ? blockHeight / 2 : blockHeight;
  MTextBlock block;
  block.min.set(left, top - blockHeight);
  block.max.set(left + blockWidth, top);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    double x = left + (column == 0 ? 0.0 : column == 1 ? (blockWidth - line.width) / 2 : blockWidth - line.width);
    for (const Word& word : line.words) {
      if (word.spaceBefore) {
        space.look = word.run.look;
        x += measure(style, space);
      }
      block.runs.push_back({word.run, {x, top + baselines[i]}, word.width});
      x += word.width;
    }
  }
  return block;
}

}  // namespace hostcad::db
