// The open drawing: its database, its document and the file it was read from or saved to.
// NEW and OPEN replace it; the one before goes only once the new one is in place, and a
// drawing that cannot be read leaves the open one as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/database.h"
#include "cad/doc_manager.h"

namespace hostcad::docs {

class Drawings {
 public:
  static Drawings& instance();

  // Whether a person answers at the terminal; only then is anything asked before changes
  // would be lost.
  void setInteractive(bool interactive) { interactive_ = interactive; }

  // A new, empty drawing becomes current.
  void startNew();
  // The drawing in the file becomes current; a message naming the file and the reason when it
  // cannot be read.
  std::optional<std::string> open(const std::string& path);
  // Saves to the drawing's file; the format follows its name.
  std::optional<std::string> save();
  // Saves to another file, which becomes the drawing's file.
  std::optional<std::string> saveAs(const std::string& path);
  // Ends the open drawing at the end of a session, while modules are still loaded. Modules hear
  // of it as of any close; its memory is left for the process's end to take back.
  void close();

  // Parts that keep something per document (its view, its coordinate system) forget it here,
  // before the document goes.
  using ClosingHook = void (*)(const AcApDocument* document);
  void addClosingHook(ClosingHook hook) { closingHooks_.push_back(hook); }

  AcDbDatabase* database() const { return database_.get(); }
  const std::string& fileName() const { return fileName_; }
  bool hasFileName() const { return !fileName_.empty(); }
  bool hasUnsavedChanges() const;
  // Interactively, asks what to do with unsaved changes before they would be lost: true when
  // the caller may go on (the changes were saved, or the person let them go). The end of the
  // input at the question counts as Cancel, or as No when the input ending is the way out.
  bool confirmDiscard(bool leavingAtInputEnd = false);

 private:
  void install(std::unique_ptr<AcDbDatabase> database, const std::string& fileName);
  void announceClosing();

  std::unique_ptr<AcDbDatabase> database_;
  std::unique_ptr<AcApDocument> document_;
  std::string fileName_;
  bool interactive_ = false;
  std::vector<ClosingHook> closingHooks_;
};

}  // namespace hostcad::docs
