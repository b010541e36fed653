#pragma once

#include <stdexcept>
#include <string>

namespace rules {

// The one family of errors the game reports to the player; anything else reaching the
// application's edge is reported as an empty message.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) { }
};

// A text that is not an integer; the message quotes the text as it was read.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace rules
