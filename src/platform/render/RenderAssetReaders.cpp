/*
 * Turns parsed asset data into animator definitions, audio clips and materials. Each public reader
 * takes the file's name as the default asset name, then hands the top-level object to ReadMembers
 * with a table of key handlers; nested lists go through ForEachElement to the readers of states,
 * parameters, transitions and behaviours. Problems are collected in the shared ReadContext instead
 * of stopping at the first, so one load can report several. A public reader compares the error
 * count with its value on entry and returns nullptr if it grew, so a partly filled object never
 * reaches the caller.
 */
#include "platform/render/RenderAssetReaders.h"

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/reflect/CompositeKinds.h"
#include "platform/reflect/Registry.h"
#include "platform/render/StateBehaviourCatalog.h"
#include "platform/runtime/Vector4.h"

namespace sorvi::render {

namespace {

using reflect::Node;
using reflect::ReadContext;
using Handlers = std::vector<std::pair<std::string, std::function<void(const Node&)>>>;

// Reads the members of an object, one handler per known key; unknown keys are refused.
bool ReadMembers(const Node& node, ReadContext& ctx, const std::string& what, const Handlers& handlers) {
    // The result says only whether the node was an object, not whether its members were good.
    // Callers use it to avoid reporting missing keys on something already refused as a whole.
    if (!node.IsObject()) {
        ctx.Error(node, "expected an object (" + what + "), found " + node.TypeName());
        return false;
    }
    // Handlers run in the order the members are visited, not in table order, so a handler must not
    // rely on another key having been read.
    node.ForEachMember([&](const std::string& key, const Node& child) {
        for (const auto& [name, handler] : handlers) {
            if (name == key) {
                handler(child);
                return;
            }
        }
        std::string known;
        for (const auto& [name, handler] : handlers) {
            known += (known.empty() ? "" : ", ") + name;
        }
        ctx.Error(child, "unknown key '" + key + "' of " + what + "; expected one of: " + known);
    });
    return true;
}

// The C++ type of `value` picks the registered kind that reads it. Failure shows only in the
// context's error count, which is why callers compare counts.
template <class V>
void ReadValue(const Node& node, V& value, ReadContext& ctx) {
    ctx.GetRegistry().KindOf<V>().Read(node, &value, ctx, {});
}

void ReadName(const Node& node, std::string& name, ReadContext& ctx) {
    ReadValue(node, name, ctx);
    // The string check keeps a value of the wrong kind from also being reported as an empty name.
    if (node.IsString() && name.empty()) {
        ctx.Error(node, "a name must not be empty");
    }
}

// An asset without a "name" is named after its file ("assets/Hit.json" is "Hit").
std::string FileStem(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = stem.find_last_of('.');
    // Only the last extension goes: "Hit.loud.json" gives "Hit.loud". A name whose only dot comes
    // first, such as ".json", stays whole instead of becoming empty.
    return dot == std::string::npos || dot == 0 ? stem : stem.substr(0, dot);
}

// Visits elements in array order. `fn` reports its own problems and returns nothing, so one bad
// element does not stop the rest.
template <class F>
void ForEachElement(const Node& node, ReadContext& ctx, const std::string& what, F&& fn) {
    if (!node.IsArray()) {
        ctx.Error(node, "expected an array (" + what + "), found " + node.TypeName());
        return;
    }
    for (size_t i = 0; i < node.Size(); ++i) {
        fn(node.At(i));
    }
}

// Reads the designer fields of a behaviour written as {"class": NAME, FIELD: VALUE, ...}. The fields
// are those of the record kind the game registered for the behaviour's C++ class
// (registry.Record<T>(...)); behaviours hold no references into scenes.
void ReadBehaviourFields(const Node& node, StateBehaviour& behaviour, const std::string& name,
                         ReadContext& ctx) {
    // typeid looks through the reference to the class the catalog actually made, so the fields
    // found are those of the derived behaviour.
    const reflect::FieldKind* kind = ctx.GetRegistry().FindKind(std::type_index(typeid(behaviour)));
    // The result is null when the class has no registered kind or its kind is not a record. Every
    // key except "class" is then refused as unknown.
    const auto* record = dynamic_cast<const reflect::RecordFields*>(kind);
    node.ForEachMember([&](const std::string& key, const Node& child) {
        if (key == "class") {
            return;
        }
        if (record != nullptr) {
            for (const reflect::RecordFields::Member& m : record->Members()) {
                // A field that holds references fails this test and ends in the same unknown-field
                // error as a misspelt one.
                if (m.name == key && !m.kind->HasReferences()) {
                    m.kind->Read(child, m.access(&behaviour), ctx, {});
                    return;
                }
            }
        }
        ctx.Error(child, "unknown field '" + key + "' of state behaviour " + name);
    });
}

// Accepts two forms for an element: a plain name, or an object whose "class" gives the name and
// whose other keys set fields. Each accepted element makes a new behaviour, which the state then
// owns.
void ReadBehaviours(const Node& node, AnimatorStateDefinition& state, ReadContext& ctx) {
    const auto& catalog = ctx.GetRegistry().GetEngine().GetService<StateBehaviourCatalog>();
    ForEachElement(node, ctx, "list of state behaviours", [&](const Node& item) {
        std::optional<Node> className;
        if (item.IsObject()) {
            className = item.Find("class");
            if (!className) {
                ctx.Error(item, "missing field \"class\": the state behaviour's name");
                return;
            }
        } else {
            // Anything that is not an object is taken as the name itself; a number, for example,
            // is then refused by the string check below.
            className = item;
        }
        if (!className->IsString()) {
            ctx.Error(*className, "expected a state behaviour name, found " + className->TypeName());
            return;
        }
        const std::string& name = className->AsString();
        std::unique_ptr<StateBehaviour> behaviour = catalog.Make(name);
        if (behaviour == nullptr) {
            // Lists the registered names so that a typing slip is easy to spot; with none
            // registered, the message says where to register them.
            std::string known;
            for (const std::string& registered : catalog.Names()) {
                known += (known.empty() ? "" : ", ") + registered;
            }
            ctx.Error(*className,
                      "no state behaviour is registered as '" + name + "'" +
                          (known.empty() ? "; game code registers behaviours in StateBehaviourCatalog"
                                         : "; registered: " + known));
            return;
        }
        if (item.IsObject()) {
            ReadBehaviourFields(item, *behaviour, name, ctx);
        }
        state.behaviours.push_back(std::move(behaviour));
    });
}

void ReadTransitions(const Node& node, std::vector<AnimatorTransition>& out, ReadContext& ctx) {
    ForEachElement(node, ctx, "list of transitions", [&](const Node& item) {
        AnimatorTransition transition;
        // These flags tell an absent key from one that was given but left the field at its
        // default.
        bool sawTrigger = false;
        bool sawTo = false;
        const bool isObject = ReadMembers(item, ctx, "animator transition",
                                          {{"trigger",
                                            [&](const Node& n) {
                                                sawTrigger = true;
                                                ReadValue(n, transition.trigger, ctx);
                                            }},
                                           {"to", [&](const Node& n) {
                                                sawTo = true;
                                                ReadValue(n, transition.to, ctx);
                                            }}});
        if (isObject && !sawTrigger) {
            ctx.Error(item, "missing \"trigger\"");
        }
        if (isObject && !sawTo) {
            ctx.Error(item, "missing \"to\"");
        }
        // An incomplete transition is still added; the error already logged makes
        // ReadAnimatorDefinition discard the whole definition.
        out.push_back(std::move(transition));
    });
}

void ReadState(const Node& node, AnimatorDefinition& definition, ReadContext& ctx) {
    AnimatorStateDefinition state;
    // Held back until all members are read, because "transitions" may be visited before the "name"
    // that each one needs as its source.
    std::vector<AnimatorTransition> transitions;
    bool sawName = false;
    const bool isObject =
        ReadMembers(node, ctx, "animator state",
                    {{"name",
                      [&](const Node& n) {
                          sawName = true;
                          ReadName(n, state.name, ctx);
                      }},
                     {"clip", [&](const Node& n) { ReadValue(n, state.clipName, ctx); }},
                     {"length",
                      [&](const Node& n) {
                          ReadValue(n, state.clipLength, ctx);
                          // Checked only for numbers, so a value of the wrong kind gets one error.
                          // Zero is allowed.
                          if (n.IsNumber() && state.clipLength < 0.0f) {
                              ctx.Error(n, "a clip length must not be negative");
                          }
                      }},
                     {"loop", [&](const Node& n) { ReadValue(n, state.loop, ctx); }},
                     {"next", [&](const Node& n) { ReadValue(n, state.nextState, ctx); }},
                     {"behaviours", [&](const Node& n) { ReadBehaviours(n, state, ctx); }},
                     {"transitions", [&](const Node& n) { ReadTransitions(n, transitions, ctx); }}});
    if (isObject && !sawName) {
        ctx.Error(node, "missing \"name\"");
    }
    // The definition keeps one flat list for all states. A state "Run" with transitions to "Jump"
    // and "Idle" adds two entries, both from "Run".
    for (AnimatorTransition& t : transitions) {
        t.from = state.name;
        definition.transitions.push_back(std::move(t));
    }
    definition.states.push_back(std::move(state));
}

void ReadParameter(const Node& node, AnimatorDefinition& definition, ReadContext& ctx) {
    AnimatorParameterDefinition parameter;
    bool sawName = false;
    bool typeKnown = false;
    if (node.IsObject()) {
        // Looked up before the other members, because "default" cannot be read until the type is
        // known and may be visited first.
        if (std::optional<Node> type = node.Find("type")) {
            const size_t before = ctx.ErrorCount();
            ReadValue(*type, parameter.type, ctx);
            // An unchanged count means the type was read. If it went from 2 to 3, the type is bad
            // and "default" is skipped, so it is not judged against the wrong kind.
            typeKnown = ctx.ErrorCount() == before;
        } else {
            ctx.Error(node, "missing \"type\"; one of Bool, Int, Float, Trigger");
        }
    }
    const bool isObject =
        ReadMembers(node, ctx, "animator parameter",
                    {{"name",
                      [&](const Node& n) {
                          sawName = true;
                          ReadName(n, parameter.name, ctx);
                      }},
                     {"type", [](const Node&) {}},  // read above: the default's kind depends on it
                     {"default", [&](const Node& n) {
                          if (!typeKnown) {
                              return;
                          }
                          switch (parameter.type) {
                              case AnimatorParameterType::Bool:
                              // A trigger shares the bool default, so its "default" must be
                              // written as a bool.
                              case AnimatorParameterType::Trigger:
                                  ReadValue(n, parameter.defaultBool, ctx);
                                  break;
                              case AnimatorParameterType::Int:
                                  ReadValue(n, parameter.defaultInt, ctx);
                                  break;
                              case AnimatorParameterType::Float:
                                  ReadValue(n, parameter.defaultFloat, ctx);
                                  break;
                          }
                      }}});
    if (isObject && !sawName) {
        ctx.Error(node, "missing \"name\"");
    }
    definition.parameters.push_back(std::move(parameter));
}

}  // namespace

std::shared_ptr<AnimatorDefinition> ReadAnimatorDefinition(const Node& data, ReadContext& ctx) {
    // The context may already hold errors from before this call, so only growth from this count
    // matters.
    const size_t before = ctx.ErrorCount();
    auto definition = std::make_shared<AnimatorDefinition>();
    // Set before the members are read, so that a "name" in the data replaces it.
    definition->name = FileStem(ctx.File());
    bool sawStates = false;
    const bool isObject =
        ReadMembers(data, ctx, "animator definition",
                    {{"name", [&](const Node& n) { ReadName(n, definition->name, ctx); }},
                     {"states",
                      [&](const Node& n) {
                          sawStates = true;
                          ForEachElement(n, ctx, "list of animator states",
                                         [&](const Node& s) { ReadState(s, *definition, ctx); });
                      }},
                     {"parameters",
                      [&](const Node& n) {
                          ForEachElement(n, ctx, "list of animator parameters",
                                         [&](const Node& p) { ReadParameter(p, *definition, ctx); });
                      }},
                     {"defaultState", [&](const Node& n) { ReadValue(n, definition->defaultState, ctx); }}});
    if (isObject && !sawStates) {
        ctx.Error(data, "missing \"states\"");
    }
    // Stops before the checks across states, which would otherwise report follow-on problems of a
    // definition that was only partly read.
    if (ctx.ErrorCount() != before) {
        return nullptr;
    }
    // What the pieces cannot show alone: repeated names, unknown next or default states.
    for (const std::string& problem : definition->Problems()) {
        ctx.Error(data, problem);
    }
    // Compared again because the problems just found also count as errors.
    return ctx.ErrorCount() == before ? definition : nullptr;
}

std::shared_ptr<AudioClip> ReadAudioClip(const Node& data, ReadContext& ctx) {
    const size_t before = ctx.ErrorCount();
    auto clip = std::make_shared<AudioClip>();
    clip->name = FileStem(ctx.File());
    bool sawLength = false;
    const bool isObject = ReadMembers(data, ctx, "audio clip",
                                      {{"name", [&](const Node& n) { ReadName(n, clip->name, ctx); }},
                                       {"length", [&](const Node& n) {
                                            sawLength = true;
                                            ReadValue(n, clip->length, ctx);
                                            if (n.IsNumber() && clip->length < 0.0f) {
                                                ctx.Error(n, "a clip length must not be negative");
                                            }
                                        }}});
    if (isObject && !sawLength) {
        // Unlike the name, the length has no fallback and must be given.
        ctx.Error(data, "missing \"length\" (seconds)");
    }
    return ctx.ErrorCount() == before ? clip : nullptr;
}

std::shared_ptr<Material> ReadMaterial(const Node& data, ReadContext& ctx) {
    const size_t before = ctx.ErrorCount();
    auto material = std::make_shared<Material>();
    material->name = FileStem(ctx.File());
    std::set<std::string> seen;
    // Reads one section of properties of one kind; a name already given in any section is refused.
    auto section = [&](auto zero, auto set) {
        // `zero` and `set` are copied because the handler runs after section() has returned. The
        // rest is captured by reference and lives until ReadMembers is done.
        return [&, zero, set](const Node& n) {
            if (!n.IsObject()) {
                ctx.Error(n, "expected an object of properties, found " + n.TypeName());
                return;
            }
            n.ForEachMember([&](const std::string& property, const Node& value) {
                // The name is taken before its value is read, so it stays taken even if that value
                // turns out bad. A name under both "floats" and "colors" is refused at whichever
                // is visited second.
                if (!seen.insert(property).second) {
                    ctx.Error(value, "property '" + property + "' is given twice; a property has one kind");
                    return;
                }
                // A fresh start value for each property, so nothing carries over from the one
                // before.
                auto v = zero;
                const size_t errors = ctx.ErrorCount();
                ReadValue(value, v, ctx);
                // Only a value read without a new error is stored.
                if (ctx.ErrorCount() == errors) {
                    set(*material, property, std::move(v));
                }
            });
        };
    };
    // No key is required, so the result is not needed: an empty object gives a material with the
    // file's name and no properties.
    ReadMembers(
        data, ctx, "material",
        {{"name", [&](const Node& n) { ReadName(n, material->name, ctx); }},
         {"floats", section(0.0f, [](Material& m, const std::string& p, float v) { m.SetFloat(p, v); })},
         {"colors", section(runtime::Color{},
                            [](Material& m, const std::string& p, runtime::Color v) { m.SetColor(p, v); })},
         {"vectors", section(runtime::Vector4{}, [](Material& m, const std::string& p,
                                                    runtime::Vector4 v) { m.SetVector(p, v); })},
         {"vectorArrays", section(std::vector<runtime::Vector4>{},
                                  [](Material& m, const std::string& p, std::vector<runtime::Vector4> v) {
                                      m.SetVectorArray(p, std::move(v));
                                  })}});
    return ctx.ErrorCount() == before ? material : nullptr;
}

}  // namespace sorvi::render
