#pragma once

#include <functional>
#include <string>

namespace leveldata {

// Tries names for a temporary file or folder beside its final place until `create` takes
// one: `create` gets six random letters for the name ".BASE.XXXXXX" and returns false only
// when something of that name exists already, true when it made it or failed for any other
// reason (which it keeps for its caller). Returns false when every name tried was taken.
bool CreateUnderFreshName(const std::function<bool(const std::string& letters)>& create);

}  // namespace leveldata
