#include "editor/input_stream.h"

#include "editor/command_line.h"

namespace hostcad::editor {

InputStream& InputStream::instance() {
  static InputStream stream;
  return stream;
}

void InputStream::setSource(std::unique_ptr<LineSource> source) {
  // The rest of a line from the former source is dropped here, while injected answers stay queued.
  source_ = std::move(source);
  pending_.reset();
}

void InputStream::setWindowLineHandler(std::function<void(const std::string&)> handler) {
  windowLineHandler_ = std::move(handler);
}

namespace {

// Prompts often begin with a line feed to start a line of their own; the stream starts one anyway.
std::string shownPrompt(const std::string& prompt) {
  auto first = prompt.find_first_not_of('\n');
  return first == std::string::npos ? std::string() : prompt.substr(first);
}

}  // namespace

// Skips script comments and, when asked, hands window lines to the handler, until a line is left
// for the caller. The source is tested again on each pass, after the handler has run.
std::optional<std::string> InputStream::freshLine(const std::string& promptText, bool routeWindowLines) {
  std::string prompt = shownPrompt(promptText);
  while (source_ != nullptr) {
    startNewLine();
    std::optional<std::string> line = source_->readLine(prompt);
    if (!line) return std::nullopt;
    // Must come before the other tests, so that a blank line ending in CR LF counts as empty.
    if (!line->empty() && line->back() == '\r') line->pop_back();
    if (!line->empty() && (*line)[0] == ';') continue;  // a comment line of a script
    auto first = line->find_first_not_of(" \t");
    if (routeWindowLines && first != std::string::npos && (*line)[first] == '~' && windowLineHandler_) {
      if (!source_->showsTyping()) writeUtf8(prompt + *line + "\n");
      windowLineHandler_(*line);
      continue;
    }
    return line;
  }
  return std::nullopt;
}

void InputStream::inject(std::deque<std::string> answers) {
  // Walking backwards keeps the batch in order ahead of older answers: a, b injected before a
  // waiting c gives a, b, c.
  for (auto it = answers.rbegin(); it != answers.rend(); ++it) injected_.push_front(std::move(*it));
}

std::optional<std::string> InputStream::takeInjected() {
  if (injected_.empty()) return std::nullopt;
  std::string answer = std::move(injected_.front());
  injected_.pop_front();
  return answer;
}

void InputStream::setTransparentCommandHandler(std::function<void(const std::string& name)> handler) {
  transparentHandler_ = std::move(handler);
}

std::optional<std::string> InputStream::answer(const std::string& promptText, AnswerMode mode) {
  while (true) {
    std::optional<std::string> text = nextAnswer(promptText, mode);
    bool transparent =
        text && mode == AnswerMode::Word && text->size() > 1 && (*text)[0] == '\'' && transparentHandler_;
    if (!transparent) return text;
    transparentHandler_(text->substr(1));
  }
}

std::optional<std::string> InputStream::nextAnswer(const std::string& promptText, AnswerMode mode) {
  std::string prompt = shownPrompt(promptText);
  askingMode_ = mode;
  if (auto given = takeInjected()) {
    startNewLine();
    writeUtf8(prompt + *given + "\n");
    return given;
  }
  bool fresh = !pending_.has_value();
  if (fresh) {
    pending_ = freshLine(prompt, true);
    if (!pending_) return std::nullopt;
  }
  std::string& line = *pending_;
  std::string text;
  if (mode == AnswerMode::Line || (mode == AnswerMode::Command && !line.empty() && line[0] == '(')) {
    text = std::move(line);
    pending_.reset();
  } else {
    auto space = line.find(' ');
    text = line.substr(0, space);
    if (space == std::string::npos) {
      pending_.reset();
    } else {
      line.erase(0, space + 1);
    }
  }
  // The terminal showed a freshly typed line already; everything else is echoed after its prompt.
  if (!fresh || !source_->showsTyping()) {
    startNewLine();
    writeUtf8(prompt + text + "\n");
  }
  return text;
}

std::optional<std::string> InputStream::rawLine(const std::string& prompt) {
  askingMode_ = AnswerMode::Line;
  if (pending_) {
    std::string rest = std::move(*pending_);
    pending_.reset();
    return rest;
  }
  std::optional<std::string> line = freshLine(prompt, false);
  // A script's lines show in the transcript as typed ones would at the terminal.
  if (line && !source_->showsTyping()) writeUtf8(shownPrompt(prompt) + *line + "\n");
  return line;
}

void InputStream::discardPending() {
  pending_.reset();
  injected_.clear();
}

}  // namespace hostcad::editor
