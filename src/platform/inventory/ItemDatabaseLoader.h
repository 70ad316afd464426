#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inventory/ItemDatabase.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/Problems.h"

namespace sorvi::inventory {

// The outcome of reading an item database file: the database, or the reasons it was refused. A file
// with any problem is refused whole; `errors` then holds one line per problem, in the form every data
// file uses (docs/formats.md). The format is documented in docs/inventory.md.
struct ItemDatabaseLoad {
    std::shared_ptr<const ItemDatabase> database;  // null when refused
    std::vector<std::string> errors;

    bool Ok() const { return database != nullptr; }
};

// Checks and builds a database from a parsed item database file; null after adding each problem.
std::shared_ptr<const ItemDatabase> ReadItemDatabase(const reflect::Node& root, const std::string& file,
                                                     reflect::Problems& problems);
// Checks and builds a database from JSON text; `fileName` only names the file in error lines.
ItemDatabaseLoad ParseItemDatabase(std::string_view text, std::string_view fileName);
// Reads the file at `path` (named as given in error lines) and parses it.
ItemDatabaseLoad LoadItemDatabaseFile(const std::string& path);

}  // namespace sorvi::inventory
