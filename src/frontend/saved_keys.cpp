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

}  // namespace keys
