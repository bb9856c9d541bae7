// What one change of the document touched, as its observers are told. A change may touch
// several parts at once: a New replaces the curve and the path, the first edit after a save
// changes the curve and the modified flag.
#pragma once

#include <cstdint>

enum class DocumentPart : unsigned {
    // The nodes (their selection marks with them) or the open/closed state.
    Curve = 1u << 0,
    // The selection marks alone.
    Selection = 1u << 1,
    // The settings the editor, the solids and the exports read were handed back (the settings
    // sheet) or switched (Flip Normals).
    Settings = 1u << 2,
    // The path or the modified flag.
    File = 1u << 3,
    // File New or Open gave the document contents that have nothing to do with the ones before.
    New = 1u << 4,
    Opened = 1u << 5,
};

struct DocumentChange {
    unsigned parts = 0;
    // The document's revision once the change is made.
    std::uint64_t revision = 0;

    bool Has(DocumentPart part) const { return (parts & static_cast<unsigned>(part)) != 0; }
    bool Replaced() const { return Has(DocumentPart::New) || Has(DocumentPart::Opened); }
    // Whether what the solids and the measurements are made from may differ.
    bool AffectsSolid() const { return Has(DocumentPart::Curve) || Has(DocumentPart::Settings); }
    void Add(DocumentPart part) { parts |= static_cast<unsigned>(part); }
};
