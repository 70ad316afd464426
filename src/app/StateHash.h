#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/reflect/Value.h"

namespace sorvi::runtime {
class Engine;
}
namespace sorvi::storage {
class Database;
}

namespace sorvi::app {

// A 64-bit FNV-1a hash over a stream of tagged items, the same bytes on every platform: integers go in
// as 8 little-endian bytes, texts as their length and bytes, and each item starts with a tag byte of its
// type, so that "1" and 1, or [a, b] and [ab], never give the same stream. Floats go in by the exact
// bits of their double after -0 becomes +0 and every NaN the one quiet NaN (see docs/hash.md).
class StateHasher {
public:
    void Bool(bool value);
    void Int(int64_t value);
    void Float(double value);
    void Text(std::string_view value);
    // A reflected value: its type, then its contents (a list: its count, then each item).
    void Add(const reflect::Value& value);

    uint64_t Result() const { return mHash; }

private:
    void Tag(uint8_t tag);
    void Bytes(const void* data, size_t size);
    void Word(uint64_t value);

    uint64_t mHash = 14695981039346656037ull;
};

// The hash of the game state of `engine` that a scenario can tell apart: the loaded scene's name; every
// object of the loaded scene, then of the kept-alive one, depth first in child order (its path, tag,
// layer, active flag and local pose; each component's class, enabled flag and registered designer
// fields, and an inventory's stacks); every class-wide field the registry declares (classes by name);
// and save slot 0 as `saves` holds it (null: no storage). The order is written down in docs/hash.md.
uint64_t HashState(runtime::Engine& engine, storage::Database* saves);

// "0x0123456789abcdef": sixteen lowercase hex digits.
std::string HashText(uint64_t hash);

}  // namespace sorvi::app
