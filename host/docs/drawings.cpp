#include "docs/drawings.h"

#include <utility>
#include <vector>

#include "cad/doc_manager.h"
#include "cad/host_app_services.h"
#include "db/database_state.h"
#include "db/leave_at_exit.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "editor/view_binding.h"
#include "files/drawing_files.h"
#include "rx/module_manager.h"
#include "text/utf.h"

namespace hostcad::docs {

namespace {

// Saves, and says which temporary files of earlier saves of the file that did not finish (a save
// killed midway) the save removed.
std::optional<std::string> saveAndTell(AcDbDatabase& database, const std::string& path) {
  std::vector<std::string> leftovers;
  if (auto error = files::saveDrawing(database, path, &leftovers)) return error;
  if (!leftovers.empty()) {
    std::string names;
    for (const std::string& name : leftovers) names += (names.empty() ? "" : ", ") + name;
    editor::startNewLine();
    editor::writeUtf8("Removed " + std::to_string(leftovers.size()) + " temporary file" +
                      (leftovers.size() == 1 ? "" : "s") + " that earlier saves of " + path +
                      " left unfinished: " + names + "\n");
  }
  return std::nullopt;
}

}  // namespace

Drawings& Drawings::instance() {
  static Drawings drawings;
  return drawings;
}

void Drawings::install(std::unique_ptr<AcDbDatabase> database, const std::string& fileName) {
  // Modules hear that the drawing goes, and then that the new one is loaded.
  announceClosing();
  auto document = std::make_unique<AcApDocument>(database.get());
  document->setFileName(platform::fromUtf8(fileName).c_str());
  acdbHostApplicationServices()->setWorkingDatabase(database.get());
  acDocManagerPtr()->setCurDocument(document.get());
  // The drawing before goes after the new one is current, so that nothing points at it.
  std::swap(database_, database);
  // After the swaps the parameter and the local hold the old drawing, while the members hold the
  // new one.
  std::swap(document_, document);
  fileName_ = fileName;
  // The document goes first because it holds a plain pointer to its database.
  document.reset();
  database.reset();
  // Sent last, so that modules which react to it find the new drawing in place.
  rx::ModuleManager::instance().broadcast(AcRx::kLoadDwgMsg);
}

void Drawings::announceClosing() {
  // Without a document there is nothing to announce, as at the first install or after close.
  if (!document_) return;
  rx::ModuleManager::instance().broadcast(AcRx::kUnloadDwgMsg);
  // The hooks run while the document and its database still exist, so they can still use both.
  for (ClosingHook hook : closingHooks_) hook(document_.get());
}

void Drawings::startNew() { install(std::make_unique<AcDbDatabase>(), std::string()); }

std::optional<std::string> Drawings::open(const std::string& path) {
  std::string error;
  std::unique_ptr<AcDbDatabase> read;
  {
    rx::ModuleManager::ReadingDrawing reading;
    read = files::openDrawing(path, error);
  }
  if (!read) {
    // A module loaded for the objects of a file that then failed hears of the drawing that stays.
    if (acDocManagerPtr()->curDocument() != nullptr) rx::ModuleManager::instance().broadcast(AcRx::kLoadDwgMsg);
    return error;
  }
  // What the reader kept otherwise than the file gave it is said once, as the drawing opens.
  for (const std::string& notice : std::exchange(db::DatabaseState::of(*read).readNotices, {})) {
    editor::startNewLine();
    editor::writeUtf8(path + ": " + notice + "\n");
  }
  install(std::move(read), path);
  editor::showOpenedDrawingAsSaved();
  return std::nullopt;
}

std::optional<std::string> Drawings::save() {
  if (!database_) return std::string("there is no drawing to save");
  if (fileName_.empty()) return std::string("the drawing has no file name yet; save it with SAVEAS");
  return saveAndTell(*database_, fileName_);
}

std::optional<std::string> Drawings::saveAs(const std::string& path) {
  if (!database_) return std::string("there is no drawing to save");
  if (auto error = saveAndTell(*database_, path)) return error;
  fileName_ = path;
  document_->setFileName(platform::fromUtf8(path).c_str());
  return std::nullopt;
}

void Drawings::close() {
  announceClosing();
  acDocManagerPtr()->setCurDocument(nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  document_.reset();
  db::leaveForExit(std::move(database_));
  fileName_.clear();
}

bool Drawings::hasUnsavedChanges() const { return database_ && db::DatabaseState::of(*database_).hasUnsavedChanges(); }

bool Drawings::confirmDiscard(bool leavingAtInputEnd) {
  // True means the caller may go on. Without an interactive session or unsaved changes the
  // question is skipped.
  if (!interactive_ || !hasUnsavedChanges()) return true;
  // The fallback is only shown in the question; fileName_ stays empty, so answering Yes leads to
  // the prompt for a path.
  std::string name = fileName_.empty() ? std::string("Drawing1.dwg") : fileName_;
  for (;;) {
    auto answer = editor::InputStream::instance().answer("\nSave changes to " + name + "? [Yes/No/Cancel] <Yes>: ",
                                                         editor::AnswerMode::Word);
    // No answer means the input has ended, so asking again would be pointless; the caller decides
    // what that means.
    if (!answer) return leavingAtInputEnd;
    std::u16string word = platform::fromUtf8(*answer);
    // An empty answer takes the default shown in the prompt, Yes.
    if (word.empty() || platform::equalsNoCase(word, u"Y") || platform::equalsNoCase(word, u"Yes")) {
      std::optional<std::string> error;
      if (fileName_.empty()) {
        auto path = editor::InputStream::instance().answer("\nSave drawing as: ", editor::AnswerMode::Line);
        // No path counts as cancelling, so the unsaved drawing is kept.
        if (!path || path->empty()) return false;
        error = saveAs(*path);
      } else {
        error = save();
      }
      if (error) editor::reportError(*error);
      // A failed save returns false, which keeps the changes from being discarded.
      return !error;
    }
    if (platform::equalsNoCase(word, u"N") || platform::equalsNoCase(word, u"No")) return true;
    // Any other word falls through to here and the question is asked again.
    if (platform::equalsNoCase(word, u"C") || platform::equalsNoCase(word, u"Cancel")) return false;
  }
}

}  // namespace hostcad::docs
