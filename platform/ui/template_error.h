#pragma once
// What a malformed UI template throws: the file, the JSON path of the faulty value
// ("$.children[2].components[0].color") and what is wrong, joined in what() as
// "<file>: <json path>: <message>".

#include <stdexcept>
#include <string>

namespace Platform::UI {

class TemplateError : public std::runtime_error {
public:
    TemplateError(std::string file, std::string jsonPath, std::string message)
        : std::runtime_error(file + ": " + jsonPath + ": " + message),
          _file(std::move(file)),
          _jsonPath(std::move(jsonPath)),
          _message(std::move(message)) {}

    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Message() const { return _message; }

private:
    std::string _file;
    std::string _jsonPath;
    std::string _message;
};

}  // namespace Platform::UI
