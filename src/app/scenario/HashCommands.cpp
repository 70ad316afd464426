/*
 * Prints the hash of the session's state and checks it against a value written in the scenario.
 * Parsing only checks the words; the hash is taken when the command runs, so its place in the
 * scenario matters. Values are compared as 64-bit numbers, so letter case and leading zeros make
 * no difference. With updateHashes on, the expectation notes the seen hash and passes without
 * comparing.
 */
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "app/StateHash.h"
#include "app/scenario/CommandHelpers.h"

namespace sorvi::app::commands {

namespace {

// "0x" and one to sixteen hex digits, either case.
std::optional<uint64_t> ParseHash(const std::string& text) {
    // At most 18 characters leaves 16 digits of 4 bits each, which just fills the 64-bit value
    // without overflow.
    if (text.size() < 3 || text.size() > 18 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        // The ctype functions require a value in the unsigned char range, and a plain char may be
        // negative.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c)) {
            return std::nullopt;
        }
        // Each digit shifts the value by one hex place: "0x1f" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<uint64_t>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

// `hash`: prints "hash 0x..." of the state as it is now.
std::unique_ptr<Command> ParseHashPrint(const CommandInput& in, std::string& problem) {
    if (!Count(in, 0, problem)) {
        return nullptr;
    }
    return Make([](Session& session) {
        session.Print("hash " + HashText(session.StateHash()));
        return Outcome::Ok();
    });
}

}  // namespace

std::unique_ptr<Command> ParseHashExpectation(const CommandInput& in, std::string& problem) {
    const std::optional<uint64_t> expected =
        in.args.size() == 2 && !in.args[1].quoted ? ParseHash(in.args[1].text) : std::nullopt;
    if (!expected) {
        problem = "expected hash 0x followed by up to 16 hex digits";
        return nullptr;
    }
    return Make([expected = *expected](Session& session) {
        const uint64_t seen = session.StateHash();
        if (session.Options().updateHashes) {
            session.NoteHash(seen);
            return Outcome::Ok();
        }
        if (seen != expected) {
            return Outcome::Failed("hash == " + HashText(expected) + ", seen " + HashText(seen));
        }
        return Outcome::Ok();
    });
}

void AddHashCommands(CommandTable& table) {
    table.Add("hash", "hash", ParseHashPrint);
}

}  // namespace sorvi::app::commands
