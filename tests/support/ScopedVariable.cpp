/*
 * Swaps an environment variable's value on construction and puts the remembered one back on
 * destruction, so nested objects unwind in reverse order.
 */
#include "tests/support/ScopedVariable.h"

#include <cstdlib>

#include "tests/support/SystemFacilities.h"

namespace testsupport {

ScopedVariable::ScopedVariable(const std::string& name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name.c_str())) {
        old_ = old;
    }
    SetEnvironment(name_, value);
}

ScopedVariable::~ScopedVariable() {
    SetEnvironment(name_, old_);
}

}  // namespace testsupport
