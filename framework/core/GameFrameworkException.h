#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace GameFramework {

// Thrown for misuse of the framework: invalid arguments and invalid states.
class GameFrameworkException : public std::runtime_error {
public:
    explicit GameFrameworkException(const std::string& message) : std::runtime_error(message) {}
    GameFrameworkException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

}  // namespace GameFramework
