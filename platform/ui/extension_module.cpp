#include "ui/extension_module.h"

#include <algorithm>
#include <memory>

#include "gui/extension_module.h"
#include "ui/module_instance.h"

namespace {

struct ChainState {
  HINSTANCE resourceHandle = nullptr;
  std::vector<std::unique_ptr<CDynLinkLibrary>> links;
};

ChainState& chain() {
  static ChainState state;
  return state;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (module == nullptr) return FALSE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  auto& links = chain().links;
  // Erasing the unique_ptr deletes the link, so the module must not delete it or use it
  // afterwards.
  std::erase_if(links, [&](const std::unique_ptr<CDynLinkLibrary>& link) { return link->m_hModule == state.hModule; });
  // Without this the default would stay on the ended module; null makes AfxGetResourceHandle fall
  // back to the host.
  if (chain().resourceHandle == state.hResource) chain().resourceHandle = nullptr;
  state.bInitialized = FALSE;
}

HINSTANCE AfxGetResourceHandle() {
  return chain().resourceHandle != nullptr ? chain().resourceHandle : platform::hostInstance();
}

void AfxSetResourceHandle(HINSTANCE instance) { chain().resourceHandle = instance; }

HINSTANCE AfxGetInstanceHandle() { return platform::hostInstance(); }

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(system) {
  // The framework takes ownership of every link made on the heap, as the module expects.
  chain().links.emplace_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() = default;

namespace platform {

std::vector<HINSTANCE> resourceSearchChain() {
  std::vector<HINSTANCE> order{AfxGetResourceHandle()};
  for (const auto& link : chain().links) {
    // Links that share a resource handle are searched once, at the earliest place.
    if (std::find(order.begin(), order.end(), link->m_hResource) == order.end()) order.push_back(link->m_hResource);
  }
  return order;
}

}  // namespace platform
