/*
 * Runs one preference command from a list of argument words and returns its exit status: results
 * go to `out`, complaints to `err`. The folder option is separated from the command words, the
 * word count is checked, and a value for `set` is parsed in full, all before the store is opened.
 * Reads then go through a copy of the store's entries, while changes are made in memory and reach
 * the file through one commit at the end. Values pass between the parser, the store lookup and the
 * formatter as a PrefEntry, whose type says which of its fields counts.
 */
#include "platform/prefs/prefs_cli.h"

#include <charconv>
#include <cstring>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/prefs/prefs.h"
#include "platform/ui/utf8.h"

namespace zorv {

namespace {

constexpr const char* kUsage =
    "usage: zorv prefs [--data-dir DIR] COMMAND\n"
    "commands:\n"
    "  list                           every key, sorted: KEY<TAB>int|float|text<TAB>VALUE\n"
    "                                 (tab, newline, carriage return and backslash are written\n"
    "                                 as \\t \\n \\r \\\\)\n"
    "  get KEY                        print the value of KEY\n"
    "  set KEY int|float|text VALUE   store VALUE under KEY with that type\n"
    "  delete KEY                     remove KEY\n"
    "  reset                          remove every key\n"
    "DIR is the folder holding prefs.sqlite; by default $XDG_DATA_HOME/zorv or\n"
    "~/.local/share/zorv. A running game does not see changes until it is started again.\n"
    "exit status: 0 done, 1 missing key or unusable store, 2 bad arguments\n";

// Returns the status for bad arguments, so a caller can report the specific mistake and then
// `return usage(err)`.
int usage(std::ostream& err) {
    err << kUsage;
    return 2;
}

// These are the same words that parseValue() accepts, so the type column of `list` can be given
// back to `set`. Keep the two in step.
const char* typeName(PrefType t) {
    switch (t) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::Text: return "text";
    }
    // Reached only if the value is none of the enumerators.
    return "?";
}

// Shortest text that reads back as the same float.
std::string formatFloat(float f) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
    // The browser build's libc++ has no float to_chars: the fewest significant digits
    // that read back as the same float.
    char buf[64];
    // Tries 1 digit, then 2, and so on, stopping at the first text that reads back equal: 0.1f
    // stops at "0.1" in the first round. Nine significant digits are enough for any finite 32-bit
    // float, so the loop need not go further.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f || digits == 9) break;
    }
    return buf;
#else
    char buf[64];
    // Without a precision argument, to_chars picks the shortest form that round-trips. It writes
    // no terminating zero, so the string is built from the returned end pointer.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
#endif
}

std::string formatValue(const PrefEntry& e) {
    switch (e.type) {
        case PrefType::Int: return std::to_string(e.i);
        case PrefType::Float: return formatFloat(e.f);
        case PrefType::Text: return e.s;
    }
    return {};
}

// Keeps `list` at one line per key with exactly three tab-separated fields.
std::string escapeField(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            // The backslash must be escaped too, or a text holding a backslash followed by "t"
            // would look the same as an escaped tab. With it doubled, the first prints as \\t and
            // the second as \t.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Goes through entries() because the typed getters give zero for a missing key or another type,
// which would hide both cases. The result carries the key's type along with its value.
std::optional<PrefEntry> lookup(const Prefs& store, const std::string& key) {
    if (!store.hasKey(key)) return std::nullopt;
    for (PrefEntry& e : store.entries()) {
        // entries() returns its vector by value, so moving out of an element takes from that copy
        // and leaves the store as it was.
        if (e.key == key) return std::move(e);
    }
    return std::nullopt;
}

// Parses VALUE for `set`; on failure *error says why.
std::optional<PrefEntry> parseValue(const std::string& key, std::string_view type, const std::string& text,
                                    std::string* error) {
    PrefEntry e;
    e.key = key;
    // Keys and texts end up in replay headers, reports and labels, which are all UTF-8.
    if (!isValidUtf8(key)) {
        *error = "bad key: it is not UTF-8 text";
        return std::nullopt;
    }
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (type == "int") {
        e.type = PrefType::Int;
        const auto r = std::from_chars(first, last, e.i);
        // from_chars stops at the first character it cannot use, so "12abc" gives 12 with r.ptr at
        // "a"; comparing with `last` refuses it. A number outside 32 bits, such as 2147483648, is
        // reported through r.ec.
        if (text.empty() || r.ec != std::errc() || r.ptr != last) {
            *error = "bad int value \"" + text + "\": expected a whole number from -2147483648 to 2147483647";
            return std::nullopt;
        }
    } else if (type == "float") {
        e.type = PrefType::Float;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
        // No float from_chars in the browser build's libc++: strtof over the whole text,
        // refusing what from_chars refuses (leading space or '+', hex, inf and nan words).
        char* end = nullptr;
        const std::string t(text);
        // Refused text leaves `end` null, which becomes invalid_argument below. "0x10" is caught
        // by its x, and "inf" and "nan" by their n.
        e.f = t.empty() || std::isspace(static_cast<unsigned char>(t[0])) || t[0] == '+' ||
                      t.find_first_of("xXnN") != std::string::npos
                  ? 0.0f
                  : std::strtof(t.c_str(), &end);
        // Has the same two members as from_chars_result, so the check after the #endif serves both
        // builds.
        struct {
            std::errc ec;
            const char* ptr;
        } r{end && end == t.c_str() + t.size() ? std::errc() : std::errc::invalid_argument,
            end == t.c_str() + t.size() ? last : first};
#else
        const auto r = std::from_chars(first, last, e.f);
#endif
        // The isfinite() test is needed besides the error code: from_chars accepts "inf" and "nan"
        // as successful parses, and strtof turns an overflow such as 1e99 into infinity without
        // setting `end` back.
        if (text.empty() || r.ec != std::errc() || r.ptr != last || !std::isfinite(e.f)) {
            *error = "bad float value \"" + text + "\": expected a finite decimal number such as 0.5 or -2e3";
            return std::nullopt;
        }
    } else if (type == "text") {
        e.type = PrefType::Text;
        if (!isValidUtf8(text)) {
            *error = "bad text value: it is not valid UTF-8 text";
            return std::nullopt;
        }
        e.s = text;
    } else {
        *error = "unknown type \"" + std::string(type) + "\": expected int, float or text";
        return std::nullopt;
    }
    return e;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> words;
    for (size_t n = 0; n < args.size(); ++n) {
        // The option is recognised at any position, before or after the command, and the last one
        // given wins.
        if (args[n] == "--data-dir") {
            if (n + 1 >= args.size() || args[n + 1].empty()) {
                err << "zorv prefs: --data-dir needs a folder\n";
                return usage(err);
            }
            dataDir = args[++n];
        } else {
            words.push_back(args[n]);
        }
    }
    if (words.empty()) return usage(err);
    const std::string& command = words[0];
    if (command == "help" || command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    // Counts include the command word itself: `set KEY int 5` is 4 words. 0 marks an unknown
    // command.
    const size_t wanted = command == "list" || command == "reset" ? 1
                          : command == "get" || command == "delete" ? 2
                          : command == "set"                        ? 4
                                                                    : 0;
    if (wanted == 0) {
        err << "zorv prefs: unknown command \"" << command << "\"\n";
        return usage(err);
    }
    if (words.size() != wanted) {
        err << "zorv prefs: wrong number of arguments for " << command << "\n";
        return usage(err);
    }

    // Check the input before the store is touched: a typo must not create or change files.
    std::optional<PrefEntry> newValue;
    if (command == "set") {
        std::string why;
        newValue = parseValue(words[1], words[2], words[3], &why);
        if (!newValue) {
            err << "zorv prefs: " << why << "\n";
            return 2;
        }
    }

    Prefs store;
    std::string message;
    const bool opened = store.open(dataDir ? *dataDir : defaultDataDir(), &message);
    // Printed even when open() succeeded, since a damaged file that was moved aside and replaced
    // also sets the message.
    if (!message.empty()) err << message << "\n";
    // A store that can only be read (read-only folder, the game running) still answers
    // list and get; changes are refused below.
    const bool reading = command == "list" || command == "get";
    if (!opened && !(reading && store.readOnly())) return 1;

    if (command == "list") {
        for (const PrefEntry& e : store.entries()) {
            out << escapeField(e.key) << '\t' << typeName(e.type) << '\t' << escapeField(formatValue(e)) << '\n';
        }
        return 0;
    }
    if (command == "get") {
        const std::optional<PrefEntry> e = lookup(store, words[1]);
        if (!e) {
            err << "zorv prefs: no key \"" << words[1] << "\"\n";
            return 1;
        }
        // Unlike `list`, the value is printed unescaped, so a text with newlines spans several
        // lines.
        out << formatValue(*e) << '\n';
        return 0;
    }

    if (command == "set") {
        switch (newValue->type) {
            case PrefType::Int: store.setInt(newValue->key, newValue->i); break;
            case PrefType::Float: store.setFloat(newValue->key, newValue->f); break;
            case PrefType::Text: store.setString(newValue->key, newValue->s); break;
        }
    } else if (command == "delete") {
        // Deleting a key that does not exist is reported as status 1, whereas `reset` on an empty
        // store succeeds.
        if (!store.hasKey(words[1])) {
            err << "zorv prefs: no key \"" << words[1] << "\"\n";
            return 1;
        }
        store.deleteKey(words[1]);
    } else {  // reset
        store.deleteAll();
    }
    // The calls above changed only memory. Committing here, rather than leaving it to the
    // destructor, lets a failed write show in the exit status. Setting a key to the value and type
    // it already holds leaves nothing to write and still counts as success.
    if (!store.commit()) {
        err << "zorv prefs: could not write " << store.file().string() << "; nothing was changed\n";
        return 1;
    }
    return 0;
}

}  // namespace zorv
