#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/ItemDatabase.h"

namespace sorvi::inventory {

// The outcome of reading an item database file: the database, or the reasons it was refused. A file
// with any problem is refused whole; `errors` then holds one line per problem, in the form
// "<file>: <JSON pointer>: <problem>[; <how to fix>]" ("<file>:<line>:<column>: <message>" when the
// text is not JSON). The format is documented in docs/inventory.md.
struct ItemDatabaseLoad {
    std::shared_ptr<const ItemDatabase> database;  // null when refused
    std::vector<std::string> errors;

    bool Ok() const { return database != nullptr; }
};

// Checks and builds a database from JSON text; `fileName` only names the file in error lines.
ItemDatabaseLoad ParseItemDatabase(std::string_view text, std::string_view fileName);
// Reads the file at `path` (named as given in error lines) and parses it.
ItemDatabaseLoad LoadItemDatabaseFile(const std::string& path);

}  // namespace sorvi::inventory
