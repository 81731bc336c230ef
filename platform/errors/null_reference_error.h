#pragma once
// The platform's null-reference error: reading a value out of an empty reference where a value
// is required (an untyped payload that holds nothing, read as a number, for instance).

#include <stdexcept>

namespace Platform {

class NullReferenceError : public std::runtime_error {
public:
    NullReferenceError() : std::runtime_error("Object reference not set to an instance of an object.") {}
};

}  // namespace Platform
