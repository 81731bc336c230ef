#pragma once
// A table file that can't be ingested: bytes that are no AMF3 value, a value of the wrong shape,
// a repeated map key, an id list written with keys. The store passes it to whoever added the
// file (the loader reports a failed content load); the message names the file.

#include <stdexcept>
#include <string>

namespace ORV::Data {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ORV::Data
