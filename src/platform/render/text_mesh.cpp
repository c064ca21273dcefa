/*
 * Exposes the label's settings to scene data and keeps the label in the render world's text list
 * while it is live. The anchor is given as a name, which setAnchor parses into the enum, throwing
 * if the name is unknown.
 */
#include "platform/render/text_mesh.h"

#include <stdexcept>

#include "platform/content/registry.h"

namespace zorv {

namespace {
void setAnchor(TextMesh& t, std::string name) {
    if (!parseTextAlign(name, &t.anchor))
        throw std::runtime_error("TextMesh anchor: expected one of upperLeft, upperCenter, upperRight, middleLeft, "
                                 "middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight (got \"" +
                                 name + "\")");
}
}  // namespace

void TextMesh::describe(Fields<TextMesh>& f) {
    f("text", &TextMesh::text);
    f("fontSize", &TextMesh::fontSize);
    f("characterSize", &TextMesh::characterSize);
    f("color", &TextMesh::color);
    f.property("anchor", &setAnchor);
    f("bold", &TextMesh::bold);
    f("lineSpacing", &TextMesh::lineSpacing);
}

void TextMesh::onActivate() { renderWorld().texts.add(this, renderWorld().nextOrder()); }
void TextMesh::onDeactivate() { renderWorld().texts.remove(this); }
// After a deactivation this does nothing, since the first removal set the slot's index to -1.
TextMesh::~TextMesh() { renderWorld().texts.remove(this); }

}  // namespace zorv
