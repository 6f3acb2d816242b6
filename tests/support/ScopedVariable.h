#pragma once

#include <string>

namespace testsupport {

// Sets an environment variable of this process for the lifetime of the object; programs the
// test starts inherit it. An empty value stands for an unset variable, and a variable that
// was unset is left empty afterwards.
class ScopedVariable {
public:
    ScopedVariable(const std::string& name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::string old_;
};

}  // namespace testsupport
