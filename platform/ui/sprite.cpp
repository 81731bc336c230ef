/*
 * Teaches the resource system to load sprites from two kinds of file. A PNG becomes a sprite
 * covering the whole picture, while a JSON file describes the rectangle, borders and texture
 * itself and may name a picture beside it. Either way the sprite ends up with a resource path, a
 * name and a texture. Malformed JSON fields end the load with an exception, so no half-filled
 * sprite is handed out.
 */
#include "platform/ui/sprite.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/ui/internal/json_file.h"

namespace Platform::UI {

namespace {

// Gives the path relative to the root, without extension and with forward slashes: root "assets"
// and file "assets/ui/icon.png" give "ui/icon". A JSON file and a PNG with the same stem therefore
// share one path.
std::string ResourcePath(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::filesystem::path relative = file.lexically_relative(root);
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace

void Sprite::RegisterLoader(Engine::Resources& resources) {
    // The loader keeps a reference to the resources, so it may run only while they exist.
    resources.RegisterLoader<Sprite>({".json", ".png"}, [&resources](const std::filesystem::path& file) {
        auto sprite = std::make_shared<Sprite>();
        sprite->Path = ResourcePath(file, resources.Root());
        if (file.extension() == ".png") {
            sprite->Name = file.stem().string();
            sprite->File = file;
            auto texture = std::make_shared<UI::Texture>(UI::Texture{sprite->Name, 0, 0});
            // Fills in the zero width and height given above, so it has to come before the
            // rectangle is made from them.
            ReadPngSize(file, texture->Width, texture->Height);
            sprite->Rect = {0.0f, 0.0f, static_cast<float>(texture->Width), static_cast<float>(texture->Height)};
            sprite->Texture = std::move(texture);
            return sprite;
        }
        const nlohmann::json json = Internal::ReadJsonFile(file);
        if (!json.is_object()) throw std::runtime_error("a sprite file holds an object");
        sprite->Name = Internal::StringField(json, "name", file.stem().string());
        if (auto rect = json.find("rect"); rect != json.end()) {
            if (!rect->is_array() || rect->size() != 4) throw std::runtime_error("\"rect\" is [x, y, width, height]");
            sprite->Rect = {Internal::FloatValue((*rect)[0], "rect[0]"), Internal::FloatValue((*rect)[1], "rect[1]"),
                            Internal::FloatValue((*rect)[2], "rect[2]"), Internal::FloatValue((*rect)[3], "rect[3]")};
        }
        if (auto border = json.find("border"); border != json.end()) {
            if (!border->is_array() || border->size() != 4) throw std::runtime_error("\"border\" is [left, bottom, right, top]");
            sprite->Border = {Internal::FloatValue((*border)[0], "border[0]"), Internal::FloatValue((*border)[1], "border[1]"),
                              Internal::FloatValue((*border)[2], "border[2]"), Internal::FloatValue((*border)[3], "border[3]")};
        }
        // A texture is made even when the file describes none; it then carries the sprite's name.
        auto texture = std::make_shared<UI::Texture>();
        texture->Name = sprite->Name;
        if (auto found = json.find("texture"); found != json.end()) {
            if (!found->is_object()) throw std::runtime_error("\"texture\" is an object");
            texture->Name = Internal::StringField(*found, "name", texture->Name);
            texture->Width = Internal::IntField(*found, "width");
            texture->Height = Internal::IntField(*found, "height");
            // The picture beside the sprite file, when it names one.
            const std::string picture = Internal::StringField(*found, "file", "");
            if (!picture.empty()) {
                // The picture's path counts from the sprite file's folder, not from the resource
                // root. Its real pixel size replaces the width and height read from the JSON.
                sprite->File = file.parent_path() / picture;
                ReadPngSize(sprite->File, texture->Width, texture->Height);
            }
        }
        sprite->Texture = std::move(texture);
        return sprite;
    });
}

}  // namespace Platform::UI
