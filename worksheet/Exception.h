#pragma once

#include <exception>
#include <string>

namespace kalvora {

// Base of every error the program reports to the user; carries the complete message.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// A text that is not an integer.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace kalvora
