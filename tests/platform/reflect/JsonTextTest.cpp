// The small text helpers every data reader shares: pointer steps and whole-file reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/reflect/JsonPointer.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::reflect {
namespace {

TEST(JsonPointerTest, EscapesTildeAndSlash) {
    // The "~/" case fixes the order of the replacements: the tilde has to be escaped first.
    // Escaping the slash first would give "~~1" and then "~0~01" instead of "~0~1".
    const std::pair<const char*, const char*> cases[] = {
        {"HP", "HP"}, {"a/b", "a~1b"}, {"~x", "~0x"}, {"~/", "~0~1"}, {"", ""}};
    for (const auto& [key, step] : cases) {
        EXPECT_EQ(PointerSegment(key), step) << key;
    }
}

TEST(TextFileTest, ReadsEveryByteOrNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sorvi-textfile-test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "data.json";
    {
        // Binary mode keeps "\r\n" as two bytes on each platform, and the block closes the file
        // before it is read.
        std::ofstream out(file, std::ios::binary);
        out << "{\"a\": 1}\r\n";
    }
    EXPECT_EQ(ReadTextFile(file.string()), std::optional<std::string>("{\"a\": 1}\r\n"));
    // The second argument caps the bytes read: 4 gives {"a" and 0 gives an empty string, which
    // differs from the nullopt of a failed read.
    EXPECT_EQ(ReadTextFile(file.string(), 4), std::optional<std::string>("{\"a\""));
    EXPECT_EQ(ReadTextFile(file.string(), 0), std::optional<std::string>(""));
    const std::string big(70000, 'x');  // beyond the first reads' sizes
    // The temporary stream is closed at the end of the statement, so all 70000 bytes are written
    // before the next line reads them.
    std::ofstream(dir / "big.json", std::ios::binary) << big;
    EXPECT_EQ(ReadTextFile((dir / "big.json").string()), std::optional<std::string>(big));
    EXPECT_EQ(ReadTextFile((dir / "big.json").string(), 20000),
              std::optional<std::string>(big.substr(0, 20000)));
    EXPECT_EQ(ReadTextFile((dir / "missing.json").string()), std::nullopt);
    EXPECT_EQ(ReadTextFile(dir.string()), std::nullopt) << "a folder is not a file";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sorvi::reflect
