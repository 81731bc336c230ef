/*
 * Turns the JSON text of a template into a GameObject tree in two passes. ParseTemplate refuses
 * cycles, over-deep text and bad JSON, then hands the document to a Builder. The first pass walks
 * the entries depth first, creates objects and components and queues a PendingRead for each kind
 * that has a Read; the second pass runs that queue. A nested template comes through Resources,
 * whose loader leads back to LoadTemplate and a Builder of its own, so the per-thread list of open
 * files is what ties the levels together.
 */
#include "platform/ui/template_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/internal/template_build.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/template_reader.h"
#include "platform/text/json_depth.h"

namespace Platform::UI {

using nlohmann::json;

namespace {

// Deeper trees are refused: designer screens stay far below, and a file can't make the
// builder (or later copies) recurse without bound.
constexpr int MaxDepth = 64;

// The files being built on this thread, so that a template that includes itself (directly or
// through others) fails instead of recursing.
thread_local std::vector<std::string> building;

// Holds plain pointers, so the registry, the JSON document and the tree must stay in place until
// the second pass is over; ParseTemplate keeps the document alive around BuildRoot. The path is
// copied because the reader that made it is gone by then.
struct PendingRead {
    const TemplateComponentKind* Kind;
    Engine::Component* Component;
    const json* Entry;
    std::string Path;
};

class Builder {
public:
    Builder(Internal::TemplateBuild& build) : _build(build) {}

    std::shared_ptr<Engine::GameObject> BuildRoot(const json& entry, std::string defaultName) {
        TemplateReader reader(_build, "$");
        if (!entry.is_object()) reader.Fail("", "a template is an object entry");
        // CheckObjectFields lets "template" through because children may use it, so the root needs
        // its own refusal.
        if (entry.contains("template")) reader.Fail("template", "the root of a template can't be a nested template");
        CheckObjectFields(entry, reader);
        auto root = Engine::GameObject::CreateTemplate(reader.String(entry, "name", std::move(defaultName)));
        _build.Root = root.get();
        Fill(*root, entry, reader, 0);
        // Runs in the order of queuing: an object's components before those of its children.
        // Components copied in with a nested template aren't in the queue; they came with their
        // fields already set.
        for (const PendingRead& pending : _reads) {
            TemplateReader componentReader(_build, pending.Path);
            Guard(componentReader, [&] { pending.Kind->Read(*pending.Component, *pending.Entry, componentReader); });
        }
        // Waits for all the reads, because the check needs the fields of the parent's group and of
        // a LayoutElement that may stand after the fitter in the file.
        for (const PendingRead& pending : _reads) {
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(pending.Component)) CheckFitter(*fitter, TemplateReader(_build, pending.Path));
        }
        return root;
    }

private:
    // A registered kind may throw anything; the caller gets a TemplateError at its entry.
    template <class Action>
    void Guard(const TemplateReader& reader, Action&& action) {
        try {
            action();
        } catch (const TemplateError&) {
            // Already carries the path of the faulty field, which is more exact than the entry's
            // own.
            throw;
        } catch (const std::exception& e) {
            reader.Fail("", e.what());
        }
    }

    // A fitter under a group that sets the same size would size it by itself.
    static void CheckFitter(const ContentSizeFitter& fitter, const TemplateReader& reader) {
        const Engine::Transform* parent = fitter.GetTransform().Parent();
        if (parent == nullptr || !fitter.GetGameObject().ActiveSelf()) return;
        const auto* element = fitter.GetGameObject().GetComponent<LayoutElement>();
        // An element that opts out of layout isn't sized by the group, so the fitter has no rival
        // for its size.
        if (element != nullptr && element->Enabled() && element->IgnoreLayout) return;
        for (const LayoutGroup* group : parent->GetGameObject().GetComponents<LayoutGroup>()) {
            // Axis 0 is the width, axis 1 the height. With only verticalFit set to PreferredSize
            // under a group that controls heights, axis 0 passes as Unconstrained and axis 1 fails
            // at "verticalFit".
            for (int axis = 0; axis < 2; ++axis) {
                const auto fit = axis == 0 ? fitter.HorizontalFit : fitter.VerticalFit;
                if (fit == ContentSizeFitter::FitMode::Unconstrained || !group->ControlsChildSize(axis)) continue;
                reader.Fail(axis == 0 ? "horizontalFit" : "verticalFit",
                            "'" + fitter.GetGameObject().Name() + "' is sized by its parent's layout group '" +
                                parent->GetGameObject().Name() + "' already (a layout cycle)");
            }
        }
    }

    static void CheckObjectFields(const json& entry, const TemplateReader& reader) {
        static const char* const known[] = {"name", "active", "tag", "rect", "components", "children", "template"};
        for (const auto& [name, value] : entry.items()) {
            if (std::find(std::begin(known), std::end(known), name) == std::end(known)) reader.Fail(name, "unknown field");
        }
    }

    // The fallbacks are the object's present values, so on a nested copy a field the entry leaves
    // out keeps what the template gave it, while components and children are added to the copied
    // ones. A null "rect", "components" or "children" counts as left out.
    void Fill(Engine::GameObject& object, const json& entry, TemplateReader& reader, int depth) {
        object.SetActive(reader.Bool(entry, "active", object.ActiveSelf()));
        object.SetTag(reader.String(entry, "tag", object.Tag()));
        if (auto rect = entry.find("rect"); rect != entry.end() && !rect->is_null()) ReadRect(object, *rect, reader.At("rect"));
        if (auto components = entry.find("components"); components != entry.end() && !components->is_null()) {
            if (!components->is_array()) reader.Fail("components", "expected an array of component entries");
            TemplateReader list = reader.At("components");
            for (std::size_t i = 0; i < components->size(); ++i) AddComponent(object, (*components)[i], list.At(i));
        }
        if (auto children = entry.find("children"); children != entry.end() && !children->is_null()) {
            if (!children->is_array()) reader.Fail("children", "expected an array of object entries");
            TemplateReader list = reader.At("children");
            for (std::size_t i = 0; i < children->size(); ++i) AddChild(object, (*children)[i], list.At(i), depth + 1);
        }
    }

    void AddChild(Engine::GameObject& parent, const json& entry, TemplateReader reader, int depth) {
        if (!entry.is_object()) reader.Fail("", "expected an object entry");
        // The root is depth 0 and its children depth 1, so a file may have 64 levels below its
        // root; an entry at depth 65 fails before its object is created.
        if (depth > MaxDepth) reader.Fail("", "objects nest deeper than " + std::to_string(MaxDepth) + " levels");
        CheckObjectFields(entry, reader);
        Engine::GameObject* child = nullptr;
        if (auto nested = entry.find("template"); nested != entry.end()) {
            auto original = reader.Asset<Engine::GameObject>(entry, "template");
            if (original == nullptr) reader.Fail("template", "expected a template path");
            child = &Engine::Instantiate(*original, &parent.GetTransform());
            child->SetName(reader.String(entry, "name", original->Name()));
        } else {
            child = &Engine::GameObject::Create(reader.String(entry, "name", "GameObject"), &parent.GetTransform());
        }
        Fill(*child, entry, reader, depth);
    }

    void AddComponent(Engine::GameObject& object, const json& entry, TemplateReader reader) {
        if (!entry.is_object()) reader.Fail("", "expected a component entry");
        auto type = entry.find("type");
        if (type == entry.end()) reader.Fail("type", "missing");
        if (!type->is_string()) reader.Fail("type", "expected a component type name");
        const std::string& name = type->get_ref<const std::string&>();
        const TemplateComponentKind* kind = _build.Components->Find(name);
        if (kind == nullptr || !kind->Add) reader.Fail("type", "unknown component type '" + name + "'");
        Engine::Component* component = nullptr;
        Guard(reader, [&] { component = &kind->Add(object); });
        component->SetEnabled(reader.Bool(entry, "enabled", component->Enabled()));
        if (kind->Read) _reads.push_back({kind, component, &entry, reader.Path()});
    }

    static void ReadRect(Engine::GameObject& object, const json& rect, TemplateReader reader) {
        if (!rect.is_object()) reader.Fail("", "expected a rect entry");
        static const char* const known[] = {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"};
        for (const auto& [name, value] : rect.items()) {
            if (std::find(std::begin(known), std::end(known), name) == std::end(known)) reader.Fail(name, "unknown field");
        }
        auto* transform = dynamic_cast<RectTransform*>(&object.GetTransform());
        if (transform == nullptr) transform = &object.AddComponent<RectTransform>();
        transform->SetAnchorMin(reader.Vec2(rect, "anchorMin", transform->AnchorMin()));
        transform->SetAnchorMax(reader.Vec2(rect, "anchorMax", transform->AnchorMax()));
        transform->SetPivot(reader.Vec2(rect, "pivot", transform->Pivot()));
        transform->SetAnchoredPosition(reader.Vec2(rect, "anchoredPosition", transform->AnchoredPosition()));
        transform->SetSizeDelta(reader.Vec2(rect, "sizeDelta", transform->SizeDelta()));
    }

    Internal::TemplateBuild& _build;
    std::vector<PendingRead> _reads;
};

std::string Stem(std::string_view fileName) {
    // "ui/test.json" gives "test"; a name without a stem gives "Template", so the root has a name
    // in either case.
    std::string stem = std::filesystem::path(fileName).stem().string();
    return stem.empty() ? std::string("Template") : stem;
}

}  // namespace

std::shared_ptr<Engine::GameObject> ParseTemplate(std::string_view text, std::string_view fileName,
                                                  Engine::Resources& resources, const TemplateComponents& components) {
    Internal::TemplateBuild build{std::string(fileName), nullptr, &resources, &components};
    // Names are compared as spelled. If a.json includes b.json and b.json includes a.json, the
    // list holds both when a.json comes round again, and that third call throws.
    if (std::find(building.begin(), building.end(), build.File) != building.end()) {
        throw TemplateError(build.File, "$", "the template includes itself");
    }
    // Has to come before json::parse, so that over-deep text never becomes a document; MaxDepth
    // limits only the objects and is checked later.
    if (Text::JsonTooDeep(text)) throw TemplateError(build.File, "$", Text::JsonTooDeepMessage());
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        throw TemplateError(build.File, "$", std::string("invalid JSON: ") + e.what());
    }
    building.push_back(build.File);
    // Takes the name off on every way out, exceptions included; a name left behind would make the
    // next load of the same file look like a cycle.
    struct Leave {
        ~Leave() { building.pop_back(); }
    } leave;
    return Builder(build).BuildRoot(document, Stem(fileName));
}

std::shared_ptr<Engine::GameObject> LoadTemplate(const std::filesystem::path& file, Engine::Resources& resources,
                                                 const TemplateComponents& components) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TemplateError(file.generic_string(), "$", "the file can't be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseTemplate(text.str(), file.generic_string(), resources, components);
}

// The loader keeps references to both arguments. Nested templates come through it too, so they are
// built with this registry, whatever registry the outer LoadTemplate call was given.
void RegisterTemplateLoader(Engine::Resources& resources, const TemplateComponents& components) {
    resources.RegisterLoader<Engine::GameObject>({".json"}, [&resources, &components](const std::filesystem::path& file) {
        return LoadTemplate(file, resources, components);
    });
    Sprite::RegisterLoader(resources);
    Material::RegisterLoader(resources);
}

}  // namespace Platform::UI
