#include "rx/module_calls.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace hostcad::rx {

namespace {

std::string currentTypeName() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (type == nullptr) return "an unknown exception";
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type->name());
}

}  // namespace

std::string describeCurrentException() {
  std::string type = currentTypeName();
  try {
    throw;
  } catch (const std::exception& e) {
    return type + ": " + e.what();
  } catch (int value) {
    return "int " + std::to_string(value);
  } catch (const std::string& text) {
    return "std::string \"" + text + "\"";
  } catch (const char* text) {
    return "const char* \"" + std::string(text != nullptr ? text : "") + "\"";
  } catch (...) {
    return type;
  }
}

}  // namespace hostcad::rx
