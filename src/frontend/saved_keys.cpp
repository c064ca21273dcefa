/*
 * Walks kCatalogue in order, either to print each row as a Markdown table line or to match a
 * stored key back to its row.
 */
#include "frontend/saved_keys.h"

namespace keys {

std::string catalogueMarkdown() {
    std::string out = "| Key | Type | Starts as | Meaning |\n|---|---|---|---|\n";
    for (const KeyInfo& k : kCatalogue) {
        const char* type = k.type == zorv::PrefType::Int ? "int" : k.type == zorv::PrefType::Float ? "float" : "text";
        out += "| \"";
        out += k.text;
        out += k.indexed ? "\"+i" : "\"";
        out += " | ";
        out += type;
        out += " | ";
        out += k.initial;
        out += " | ";
        out += k.meaning;
        out += " |\n";
    }
    return out;
}

const KeyInfo* rowOf(std::string_view key) {
    for (const KeyInfo& k : kCatalogue) {
        if (!k.indexed) {
            if (key == k.text) return &k;
            continue;
        }
        if (!key.starts_with(k.text) || key.size() == k.text.size()) continue;
        std::string_view digits = key.substr(k.text.size());
        // Prefixes overlap: "haveTrail3" also starts with "have", but the rest, "Trail3", fails
        // here and the search goes on to "haveTrail".
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        // KeyText writes no leading zeros, so "d0" matches and "d07" does not.
        if (digits.size() > 1 && digits[0] == '0') continue;
        return &k;
    }
    return nullptr;
}

}  // namespace keys
