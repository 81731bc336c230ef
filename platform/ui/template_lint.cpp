/*
 * Collects the ".json" files below a resource folder, sorts them and puts each one through
 * LoadTemplate, keeping the text of whatever that throws. Folders on the skip list and assets with
 * a top-level "Kind" are passed over before loading. The tree a good file gives is dropped at
 * once; only the error lines are returned.
 */
#include "platform/ui/template_lint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ui/template_loader.h"

namespace Platform::UI {

namespace {

// Assets of other kinds may sit beside templates (a scene's screen list): their top level
// names their "Kind", which no template has.
bool IsOtherAsset(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a malformed file parses to a discarded value, which is no object, so it
    // still reaches LoadTemplate and its error is reported.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    return document.is_object() && document.contains("Kind");
}

}  // namespace

std::vector<std::string> LintTemplates(std::string_view folder, const TemplateComponents& registry,
                                       Engine::Resources& resources, const std::vector<std::string>& skip) {
    const std::filesystem::path start = resources.Root() / std::filesystem::path(folder);
    const auto skipped = [&](const std::filesystem::path& file) {
        const std::string relative = file.lexically_relative(resources.Root()).generic_string();
        return std::any_of(skip.begin(), skip.end(), [&](const std::string& prefix) {
            // The closing slash keeps folder names whole: "ui/shop" skips "ui/shop/a.json" but not
            // "ui/shopping/a.json".
            return relative.starts_with(prefix.ends_with('/') ? prefix : prefix + "/");
        });
    };
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(start, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) return {start.generic_string() + ": the folder can't be read: " + error.message()};
    // Directory iteration has no fixed order.
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    for (const auto& file : files) {
        if (skipped(file) || IsOtherAsset(file)) continue;
        try {
            LoadTemplate(file, resources, registry);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    }
    return errors;
}

}  // namespace Platform::UI
