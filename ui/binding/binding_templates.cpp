/*
 * Fills the interface's binding components from JSON template data. RegisterBindingTemplates ties
 * each component name to a pair of functions made by Kind, one that adds the component to an
 * object and one that reads its data. The readers check the allowed keys first and then take each
 * field through a TemplateReader, which is narrowed to the list and entry being read so that a
 * fault can be placed. Visual state changes are read by a function held in
 * InstalledStateChangeReader, which has to be set before a template with such changes is read.
 */
#include "ui/binding/binding_templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/sound/sound_assets.h"
#include "platform/engine/game_object.h"
#include "platform/types/type_name.h"
#include "ui/binding/button_sound_overrides.h"
#include "ui/binding/container_view.h"
#include "ui/binding/localizer.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/scroller_item_view.h"
#include "ui/binding/template_fields.h"

namespace Modules::UI {

namespace {

using nlohmann::json;
using Platform::UI::TemplateReader;

using TemplateFields::CheckKeys;
using TemplateFields::OptionalComponent;
using TemplateFields::ReadRole;

// Calls read(entryReader, entry) for every element of the list under key.
template <class Read>
void ForEach(const json& data, TemplateReader& reader, std::string_view key, Read&& read) {
    // A missing or null list counts as empty, while any other value that is not an array is a
    // fault.
    auto found = data.find(key);
    if (found == data.end() || found->is_null()) return;
    // The code after a Fail call here and below uses the value as if it were good, so it relies on
    // Fail not returning.
    if (!found->is_array()) reader.Fail(key, "expected a list");
    TemplateReader list = reader.At(key);
    for (std::size_t i = 0; i < found->size(); ++i) {
        const json& entry = (*found)[i];
        // The reader is narrowed by key and then by index, counted from 0, so a fault in the third
        // button belongs to entry 2 of "buttons".
        TemplateReader item = list.At(i);
        if (!entry.is_object()) item.Fail("", "expected an object");
        read(item, entry);
    }
}

// Reads a list of records that each have a Role, whose enum type is taken from the record itself.
// The caller names the other allowed fields and supplies a function that reads them; "role" is
// allowed without being named.
template <class Record, class Read>
void ReadList(std::vector<Record>& list, const json& data, TemplateReader& reader, std::string_view key,
              std::initializer_list<std::string_view> fields, Read&& read) {
    ForEach(data, reader, key, [&](TemplateReader& item, const json& entry) {
        for (const auto& [name, value] : entry.items()) {
            // Checked before anything is read, so a misspelled field is a fault instead of quietly
            // leaving its default in place.
            if (name != "role" && std::find(fields.begin(), fields.end(), name) == fields.end()) item.Fail(name, "unknown field");
        }
        Record record;
        record.Role = ReadRole<decltype(record.Role)>(entry, item);
        read(record, item, entry);
        // Added only once fully read, so a record whose reading fails never enters the list.
        list.push_back(std::move(record));
    });
}

// A cell template: a template of its own (a resource path) or an object of the view's tree.
void ReadCellTemplate(ScrollerItemReference& cell, TemplateReader& reader, const json& entry) {
    // A null value is treated like a missing key, so "template": null beside a templateObject is
    // accepted.
    const bool hasAsset = entry.contains("template") && !entry["template"].is_null();
    const bool hasObject = entry.contains("templateObject") && !entry["templateObject"].is_null();
    if (hasAsset && hasObject) reader.Fail("templateObject", "a cell has one template");
    if (hasObject) cell.Template = reader.Component<ScrollerItemView>(entry, "templateObject");
    // An entry with neither key is accepted too and leaves the cell without a template.
    if (!hasAsset) return;
    auto asset = reader.Asset<Platform::Engine::GameObject>(entry, "template");
    // The view is looked up while asset still holds the object, because asset is moved away below.
    // The cell keeps both: the view to use, and the asset the view belongs to.
    auto* view = asset->GetComponent<ScrollerItemView>();
    if (view == nullptr) reader.Fail("template", "the template has no ScrollerItemView on its root");
    cell.Template = view;
    cell.TemplateAsset = std::move(asset);
}

// Shared by the "states" list and "initialState", so both accept the same fields and follow the
// same rules.
StateReference ReadState(TemplateReader& reader, const json& entry) {
    CheckKeys(entry, reader, {"role", "parent", "position", "hasDuplicateRole", "changes"});
    StateReference state;
    state.Role = ReadRole<StateRole>(entry, reader);
    if (entry.contains("parent") && !entry["parent"].is_null()) {
        // HasParent tells a state with a parent from one without; ParentRole is set only together
        // with it.
        state.Node.HasParent = true;
        state.Node.ParentRole = ReadRole<StateRole>(entry, reader, "parent");
    }
    state.Node.Position = reader.Vec2(entry, "position", {});
    state.HasDuplicateRole = reader.Bool(entry, "hasDuplicateRole", false);
    ForEach(entry, reader, "changes", [&](TemplateReader& item, const json& change) {
        // The installed function is needed only when there is a change to read, so states without
        // changes load even if none was installed.
        auto& read = InstalledStateChangeReader();
        if (!read) item.Fail("", "visual state changes can't be read: no state kinds are installed");
        StateDescription description;
        read(description, change, item);
        state.Description.push_back(std::move(description));
    });
    return state;
}

void ReadView(ReferenceView& view, const json& data, TemplateReader& reader) {
    // A field read below must also be named in this list, or a template that uses it is refused.
    // The same goes for the field lists given to ReadList.
    CheckKeys(data, reader,
              {"setId", "setIdWhenEnabled", "localizeWhenEnabled", "applyInitialStateWhenEnabled", "debugMode", "tags",
               "buttons", "texts", "animators", "containers", "sliders", "toggles", "innerRefs", "images", "videoPlayers",
               "dropdowns", "textsInputs", "scrollers", "objects", "states", "initialState"});
    view.SetDesignerId(reader.String(data, "setId", ""));
    view.SetIdWhenEnabled = reader.Bool(data, "setIdWhenEnabled", false);
    view.LocalizeWhenEnabled = reader.Bool(data, "localizeWhenEnabled", false);
    view.ApplyInitialStateWhenEnabled = reader.Bool(data, "applyInitialStateWhenEnabled", false);
    view.DebugMode = reader.Bool(data, "debugMode", false);
    // Tags are plain texts, so they can't go through ForEach, which demands an object for every
    // entry. Missing and null tags are accepted as there.
    if (auto tags = data.find("tags"); tags != data.end() && tags->is_array()) {
        for (std::size_t i = 0; i < tags->size(); ++i) {
            if (!(*tags)[i].is_string()) reader.At("tags").At(i).Fail("", "a tag is a text");
            view.Tags.push_back((*tags)[i].get<std::string>());
        }
    } else if (tags != data.end() && !tags->is_null()) {
        reader.Fail("tags", "expected a list of texts");
    }

    ReadList(view.Buttons, data, reader, "buttons", {"button"}, [](ButtonReference& r, TemplateReader& item, const json& e) {
        r.Button = OptionalComponent<Platform::UI::Button>(item, e, "button");
    });
    // Both text and richText are read whatever isRichText says; the flag is stored beside them and
    // not checked against them. The dropdowns and text inputs treat isRich the same way.
    ReadList(view.Texts, data, reader, "texts", {"identificator", "isRichText", "text", "richText", "skipLocalization", "containsInInnerRef", "localizedTimes"}, [](TextReference& r, TemplateReader& item, const json& e) {
        r.Identificator = item.String(e, "identificator", "");
        r.IsRichText = item.Bool(e, "isRichText", false);
        r.Text = OptionalComponent<Platform::UI::Text>(item, e, "text");
        r.RichText = OptionalComponent<Platform::UI::RichText>(item, e, "richText");
        r.SkipLocalization = item.Bool(e, "skipLocalization", false);
        r.ContainsInInnerRef = item.Bool(e, "containsInInnerRef", false);
        r.LocalizedTimes = item.Int(e, "localizedTimes", 0);
    });
    ReadList(view.Animators, data, reader, "animators", {"animator"}, [](AnimatorReference& r, TemplateReader& item, const json& e) {
        r.Animator = OptionalComponent<Platform::Animation::Animator>(item, e, "animator");
    });
    ReadList(view.Containers, data, reader, "containers", {"container"}, [](ContainerReference& r, TemplateReader& item, const json& e) {
        r.Container = OptionalComponent<ContainerView>(item, e, "container");
    });
    ReadList(view.Sliders, data, reader, "sliders", {"slider"}, [](SliderReference& r, TemplateReader& item, const json& e) {
        r.Slider = OptionalComponent<Platform::UI::Slider>(item, e, "slider");
    });
    ReadList(view.Toggles, data, reader, "toggles", {"toggle"}, [](ToggleReference& r, TemplateReader& item, const json& e) {
        r.Toggle = OptionalComponent<Platform::UI::Toggle>(item, e, "toggle");
    });
    // This only links to another view; the fields of that view are not read here.
    ReadList(view.InnerRefs, data, reader, "innerRefs", {"innerRef"}, [](InnerRefReference& r, TemplateReader& item, const json& e) {
        r.InnerRef = OptionalComponent<ReferenceView>(item, e, "innerRef");
    });
    ReadList(view.Images, data, reader, "images", {"image"}, [](ImageReference& r, TemplateReader& item, const json& e) {
        r.Image = OptionalComponent<Platform::UI::Image>(item, e, "image");
    });
    ReadList(view.VideoPlayers, data, reader, "videoPlayers", {"videoPlayer"},
             [](VideoPlayerReference& r, TemplateReader& item, const json& e) {
                 r.VideoPlayer = OptionalComponent<Platform::UI::VideoPlayer>(item, e, "videoPlayer");
             });
    ReadList(view.Dropdowns, data, reader, "dropdowns", {"dropdownFieldRich", "dropdownField", "isRich"}, [](DropdownReference& r, TemplateReader& item, const json& e) {
        r.DropdownFieldRich = OptionalComponent<Platform::UI::RichDropdown>(item, e, "dropdownFieldRich");
        r.DropdownField = OptionalComponent<Platform::UI::Dropdown>(item, e, "dropdownField");
        r.IsRich = item.Bool(e, "isRich", false);
    });
    ReadList(view.TextsInputs, data, reader, "textsInputs", {"inputFieldRich", "inputField", "isRich"}, [](TextInputReference& r, TemplateReader& item, const json& e) {
        r.InputFieldRich = OptionalComponent<Platform::UI::RichInputField>(item, e, "inputFieldRich");
        r.InputField = OptionalComponent<Platform::UI::InputField>(item, e, "inputField");
        r.IsRich = item.Bool(e, "isRich", false);
    });
    // A scroller's items are a list within a list entry. The inner ReadList gets the entry's own
    // reader, so a fault in the first cell of the second scroller lies under scrollers, 1, items,
    // 0. The "role" of a scroller and that of its cell are separate values.
    ReadList(view.Scrollers, data, reader, "scrollers", {"listWidget", "items"}, [](ScrollerReference& r, TemplateReader& item, const json& e) {
        r.ListWidget = OptionalComponent<Platform::UI::ListView>(item, e, "listWidget");
        ReadList(r.Items, e, item, "items", {"template", "templateObject"}, [](ScrollerItemReference& cell, TemplateReader& at, const json& c) {
            ReadCellTemplate(cell, at, c);
        });
    });
    ReadList(view.Objects, data, reader, "objects", {"object"}, [](ObjectReference& r, TemplateReader& item, const json& e) {
        // Without a named object the pointer keeps the value the record was created with.
        if (e.contains("object") && !e["object"].is_null()) r.Object = &item.Object(e, "object");
    });
    // States use ForEach directly, because ReadState checks the keys and reads the role itself.
    ForEach(data, reader, "states", [&](TemplateReader& item, const json& entry) {
        view.States.push_back(ReadState(item, entry));
    });
    // The initial state is a complete state of its own, not the role of one in "states". When it
    // is missing or null, SetInitialState is not called.
    if (auto initial = data.find("initialState"); initial != data.end() && !initial->is_null()) {
        TemplateReader item = reader.At("initialState");
        if (!initial->is_object()) item.Fail("", "expected an object");
        view.SetInitialState(ReadState(item, *initial));
    }
}

void ReadContainer(ContainerView& container, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"template", "templateObject", "root"});
    const bool hasAsset = data.contains("template") && !data["template"].is_null();
    const bool hasObject = data.contains("templateObject") && !data["templateObject"].is_null();
    // An asset comes from a resource path and an object from the view's own tree. Only one may be
    // given; with neither, SetTemplate is not called.
    if (hasAsset && hasObject) reader.Fail("templateObject", "a container has one template");
    if (hasAsset) container.SetTemplate(reader.Asset<Platform::Engine::GameObject>(data, "template"));
    if (hasObject) container.SetTemplate(Platform::Engine::Ref<Platform::Engine::GameObject>(&reader.Object(data, "templateObject")));
    if (data.contains("root") && !data["root"].is_null()) {
        // The template names an object, but the container stores that object's transform.
        container.SetRoot(Platform::Engine::Ref<Platform::Engine::Transform>(&reader.Object(data, "root").GetTransform()));
    }
}

void ReadSounds(ButtonSoundOverrides& sounds, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"view", "soundOverrides"});
    // Only a missing key falls back to the ReferenceView on the same object; "view": null goes
    // through OptionalComponent instead. The fallback can find only a view that is already on the
    // object at this moment.
    sounds.View = data.contains("view") ? OptionalComponent<ReferenceView>(reader, data, "view")
                                        : Platform::Engine::Ref<ReferenceView>(sounds.GetGameObject().GetComponent<ReferenceView>());
    ForEach(data, reader, "soundOverrides", [&](TemplateReader& item, const json& entry) {
        CheckKeys(entry, item, {"role", "clickSound"});
        ButtonSoundReference sound;
        sound.Role = ReadRole<ButtonRole>(entry, item);
        sound.ClickSound = ORV::Sound::SoundActionChainConfigLink(item.String(entry, "clickSound", ""));
        sounds.SoundOverrides.push_back(std::move(sound));
    });
}

// Builds the registration pair for one component type from its typed read function, so the readers
// above need no casts of their own.
template <class T>
Platform::UI::TemplateComponentKind Kind(void (*read)(T&, const json&, TemplateReader&)) {
    // The return type is spelled out because a deduced one would drop the reference and return by
    // value.
    return {[](Platform::Engine::GameObject& object) -> Platform::Engine::Component& { return object.AddComponent<T>(); },
            [read](Platform::Engine::Component& component, const json& data, TemplateReader& reader) {
                // The cast is unchecked: it holds because the component passed in must be one that
                // the function beside it created, and so is a T.
                read(static_cast<T&>(component), data, reader);
            }};
}

// Unlike the sound overrides, a localizer gets no fallback to the view on its own object.
void ReadLocalizer(Localizer& localizer, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"ref"});
    localizer.Ref = OptionalComponent<ReferenceView>(reader, data, "ref");
}

// The empty key list means a template may name this component but give it no fields. The cell
// parameter stays because Kind expects that signature.
void ReadCellView(ScrollerItemView& cell, const json& data, TemplateReader& reader) {
    // The identifier is the adapter's (the row's item role), never the designer's.
    CheckKeys(data, reader, {});
    (void)cell;
}

}  // namespace

// The texts are the names under which templates refer to the components, so changing one breaks
// the templates that use it. A new component type needs a read function and a line here.
void RegisterBindingTemplates(Platform::UI::TemplateComponents& components) {
    components.Register("ReferenceView", Kind<ReferenceView>(&ReadView));
    components.Register("ContainerView", Kind<ContainerView>(&ReadContainer));
    components.Register("ButtonSoundOverrides", Kind<ButtonSoundOverrides>(&ReadSounds));
    components.Register("Localizer", Kind<Localizer>(&ReadLocalizer));
    components.Register("ScrollerItemView", Kind<ScrollerItemView>(&ReadCellView));
}

// Returned by reference so that the same call serves to install the function and to use it. The
// static is created on the first call, so installing works even during the start-up of another
// unit. Until then it is empty, which ReadState tests before calling it.
StateChangeReader& InstalledStateChangeReader() {
    static StateChangeReader reader;
    return reader;
}

}  // namespace Modules::UI
