#pragma once
// A content source that cannot be compiled. The message names the source file and the JSON path
// of the faulty value ("ru/cards.json: $[2].id: ..."), so an author finds it without a debugger.

#include <stdexcept>
#include <string>

namespace ORV::Data::Sources {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ORV::Data::Sources
