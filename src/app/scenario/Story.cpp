/*
 * Turns log lines into a shorter account of a run. Line holds the latest line back so that
 * identical ones in a row become one with a count, and it drops Info lines whose shape recurs in
 * consecutive frames. AfterCommand adds the player's status when its text has changed. Whatever
 * else writes to the same output must call Flush first, or the held line comes out too late;
 * Finish writes the last held line and then totals for the dropped shapes.
 */
#include "app/scenario/Story.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "game/player/CharacterStatsSorviDev.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/inventory/CurrencyOwner.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::app {

namespace {
// Health, stamina and gold read as whole numbers: a fraction regained is not news.
std::string Whole(double value) {
    // AfterCommand compares the finished text, so rounding decides what counts as a change:
    // stamina going from 49.2 to 49.4 stays "49" and writes nothing.
    return std::to_string(std::lround(value));
}

const char* KindWord(runtime::LogKind kind) {
    switch (kind) {
        case runtime::LogKind::Warning:
            return "warning";
        case runtime::LogKind::Error:
            return "error";
        default:
            return "log";
    }
}

// The cast matters because isdigit is undefined for negative values, which bytes of non-English
// text can be where char is signed.
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The length of the number starting at `at` (an optional sign, digits, a fraction, an exponent), 0 when
// none starts there.
size_t NumberAt(const std::string& text, size_t at) {
    size_t j = at;
    // A sign belongs to the number only when no word character precedes it: " -5" is one number,
    // while in "x-5" the dash stays text and only the 5 is a number.
    if ((text[j] == '-' || text[j] == '+') && (j == 0 || !IsWordChar(text[j - 1]))) {
        ++j;
    }
    if (j >= text.size() || !IsDigit(text[j])) {
        return 0;
    }
    auto digits = [&](size_t from) {
        while (from < text.size() && IsDigit(text[from])) {
            ++from;
        }
        return from;
    };
    j = digits(j);
    // The dot needs a digit after it, so the full stop in "took 3." stays in the text.
    if (j + 1 < text.size() && text[j] == '.' && IsDigit(text[j + 1])) {
        j = digits(j + 1);
    }
    if (j + 1 < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        // An exponent needs a digit after the letter and its optional sign. "1e-5" is one number,
        // but "3eggs" ends its number at the 3.
        const size_t k = j + 1 < text.size() && (text[j + 1] == '-' || text[j + 1] == '+') ? j + 2 : j + 1;
        if (k < text.size() && IsDigit(text[k])) {
            j = digits(k);
        }
    }
    return j - at;
}

// The length of the word True or False standing alone at `at`, 0 otherwise.
size_t FlagAt(const std::string& text, size_t at) {
    if (at > 0 && IsWordChar(text[at - 1])) {
        return 0;
    }
    for (const std::string_view word : {std::string_view("True"), std::string_view("False")}) {
        const size_t end = at + word.size();
        // Both neighbours are checked, so "Trueish" is no match. Near the end of the text compare
        // simply sees fewer characters and reports a difference.
        if (text.compare(at, word.size(), word) == 0 && (end == text.size() || !IsWordChar(text[end]))) {
            return word.size();
        }
    }
    return 0;
}
}  // namespace

// Gives lines that differ only in their values the same key: "Pos -1.5 grounded True" becomes "Pos
// # grounded #". Digits within a word count too, so "Map1" and "Map2" both give "Map#".
std::string Story::Shape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t value = NumberAt(text, i);
        if (value == 0) {
            value = FlagAt(text, i);
        }
        if (value > 0) {
            out += '#';
            i += value;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Without a tagged player or its motor there is no status at all. Level and gold are optional
// parts, left out when their component is not found.
std::optional<std::string> Story::PlayerStatus(runtime::Engine& engine) {
    runtime::GameObject* player = engine.FindWithTag("Player");
    controller::PlayerMotor* motor =
        player != nullptr ? player->GetComponent<controller::PlayerMotor>() : nullptr;
    if (motor == nullptr) {
        return std::nullopt;
    }
    std::string status;
    if (const auto* hub = engine.FindObjectOfType<game::CharacterStatsSorviDev>()) {
        status += "level " + std::to_string(hub->IDLevelSekarang + 1) + ", ";  // the index is shown plus 1
    }
    status += "health " + Whole(motor->CurrentHealth()) + "/" + std::to_string(motor->MaxHealth()) +
              ", stamina " + Whole(motor->CurrentStamina()) + "/" + Whole(motor->MaxStamina());
    if (const auto* owner = player->GetComponent<inventory::CurrencyOwner>()) {
        status += ", gold " + Whole(owner->GetAmount(game::CharacterStatsSorviDev::kGoldName));
    }
    return status;
}

void Story::Write(double time, const char* kind, const std::string& text) {
    std::fprintf(mOut, "  %8.3f  %-7s  %s\n", time, kind, text.c_str());
    std::fflush(mOut);
}

// `repeats` counts the extra copies, so three identical lines hold 2 and print "(3 times)". The
// held line is emptied before writing, which makes a second call do nothing.
void Story::Flush() {
    if (!mHeld) {
        return;
    }
    std::string text = mHeld->text;
    if (mHeld->repeats > 0) {
        text += " (" + std::to_string(mHeld->repeats + 1) + " times)";
    }
    const Held held = *std::exchange(mHeld, std::nullopt);
    Write(held.time, held.kind.c_str(), text);
}

std::string Story::StepLine(runtime::Engine& engine, const std::string& text) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", engine.GetTime().NowPrecise());
    return "== " + engine.GetLoadedScene().GetName() + ", " + time + " s: " + text;
}

void Story::Step(runtime::Engine& engine, const std::string& text) {
    Flush();
    std::fprintf(mOut, "\n%s\n", StepLine(engine, text).c_str());
    std::fflush(mOut);
}

void Story::AfterCommand(runtime::Engine& engine) {
    std::optional<std::string> status = PlayerStatus(engine);
    if (status && status != mStatus) {
        // The held line was logged before this status, so it goes out first.
        Flush();
        Write(engine.GetTime().NowPrecise(), "player", *status);
    }
    mStatus = std::move(status);  // a scene without a player shows the next one's at once
}

void Story::Line(const runtime::LogLine& line, const std::string& text, int64_t frame) {
    if (line.kind == runtime::LogKind::Info) {
        const std::string shape = Shape(text);
        ShapeSeen& seen = mShapes[shape];
        // Only directly following frames count. A shape seen in frames 10 and 11 is shown once and
        // flagged at 11; two lines in the same frame do not flag it. Once flagged, a shape stays
        // left out even after a pause. Warnings and errors skip this test.
        if (!seen.everyFrame && seen.lastFrame >= 0 && seen.lastFrame + 1 == frame) {
            seen.everyFrame = true;
            mEveryFrameOrder.push_back(shape);
        }
        seen.lastFrame = frame;
        if (seen.everyFrame) {
            ++seen.leftOut;
            return;
        }
    }
    const char* kind = KindWord(line.kind);
    // Dropped lines return earlier, so two equal lines with only dropped ones between them still
    // merge. The time shown is that of the first.
    if (mHeld && mHeld->kind == kind && mHeld->text == text) {
        ++mHeld->repeats;
        return;
    }
    Flush();
    mHeld = Held{line.time, kind, text, 0};
}

void Story::Finish() {
    Flush();
    // Shapes appear in the order they were flagged. One line per frame for 60 consecutive frames
    // reports 59, because the first was shown.
    for (const std::string& shape : mEveryFrameOrder) {
        std::fprintf(mOut, "left out: %lld lines written frame after frame, of the form \"%s\"\n",
                     static_cast<long long>(mShapes[shape].leftOut), shape.c_str());
    }
    std::fflush(mOut);
}

}  // namespace sorvi::app
