/*
 * Keeps track of the current document and of a stack of MFC resource handles. Both live in the
 * state of a single manager that callers share, so pushes and pops must be paired across all of
 * them.
 */
#include "cad/doc_manager.h"

#include <vector>

#include "gui/extension_module.h"
#include "rx/class_members.h"

// The database is only borrowed; the document does not delete it.
AcApDocument::AcApDocument(AcDbDatabase* database) : database_(database) {}
AcApDocument::~AcApDocument() = default;

HOSTCAD_DEFINE_MEMBERS(AcApDocument, AcRxObject)

struct AcApDocManager::State {
  std::vector<HINSTANCE> savedHandles;
  AcApDocument* current = nullptr;
};

AcApDocManager::AcApDocManager() : state_(std::make_unique<State>()) {}
AcApDocManager::~AcApDocManager() = default;

HOSTCAD_DEFINE_MEMBERS(AcApDocManager, AcRxObject)

void AcApDocManager::pushResourceHandle(HINSTANCE resourceHandle) {
  // Saves the handle in force before replacing it. With A in force, pushing B and then C saves A
  // and B; two pops bring back B, then A.
  state_->savedHandles.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(resourceHandle);
}

void AcApDocManager::popResourceHandle() {
  // A pop without a matching push is ignored and leaves the handle unchanged.
  if (state_->savedHandles.empty()) return;
  AfxSetResourceHandle(state_->savedHandles.back());
  state_->savedHandles.pop_back();
}

AcApDocument* AcApDocManager::curDocument() const { return state_->current; }

// Stores the bare pointer, so the owner must set another document or null before destroying this
// one.
void AcApDocManager::setCurDocument(AcApDocument* document) { state_->current = document; }

AcApDocManager* acDocManagerPtr() {
  static AcApDocManager manager;
  return &manager;
}
