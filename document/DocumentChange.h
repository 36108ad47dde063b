#pragma once

#include <cstdint>

class CView;

// What one change to a document concerns, so that every listener refreshes only that.
enum class DocumentChangeKind {
    Everything,     // read from a file as a whole
    Bytes,          // image bytes from nFirst, nCount of them
    Variable,       // the descriptor at nFirst
    Format,         // the whole format table
    WriterSettings, // image size and start address
    RecordLength,   // bytes per HEX record
    Layout,         // the layout beside the format: full names and firmware types
    UnionView,      // which alternative of a union the rows show, over its bytes nFirst, nCount
};

// Where a change was typed: keystrokes with the same key make one undo step. A view
// gives each visit of the focus to one of its cells or fields a new number, so typing
// in one cell, leaving it and coming back makes two steps. Visit 0 is no typing at all
// (a click, a menu command, an undo): each such change is a step of its own.
struct CEditKey {
    static constexpr std::uint32_t kNoAddress = 0xFFFFFFFF;

    std::uint32_t nVisit = 0;
    std::uint32_t nAddress = kNoAddress; // a row cell's variable; kNoAddress for a field
    int nColumn = -1;                    // the row column, or the field's number

    bool IsTyping() const { return nVisit != 0; }
    friend bool operator==(const CEditKey&, const CEditKey&) = default;
};

// Who made a change: the view it was made in keeps the text being typed there, and the
// key says which typing it belongs to. Empty for changes from no view.
struct CChangeOrigin {
    const CView* pSender = nullptr;
    CEditKey key;
};

struct CDocumentChange {
    DocumentChangeKind kind = DocumentChangeKind::Everything;
    std::uint32_t nFirst = 0;
    std::uint32_t nCount = 0;
    CChangeOrigin origin;

    // Whether the change may alter what a row at nAddress shows: its own descriptor, or
    // a byte it reads (a row reads up to 8 bytes from its address, as a double).
    bool ConcernsRow(std::uint32_t nAddress, std::uint32_t nBytesRead) const;
};

// Anything that follows a document: views, the undo history. Told once per change,
// after the document holds the new state.
class CDocumentListener {
public:
    virtual void OnDocumentChanged(const CDocumentChange& change) = 0;

protected:
    ~CDocumentListener() = default;
};
