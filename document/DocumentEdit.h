#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "document/DocumentChange.h"
#include "document/DocumentState.h"
#include "document/VariableDescriptor.h"
#include "document/WriterSettings.h"

class CQuarnelstoneDoc;

// What one undo step changed: each byte, descriptor and setting it touched, as it was
// before the step and as it is after it. A step keeps only what it touched, so a
// keystroke costs a few bytes of history, not a copy of the document.
class CDocumentEdit {
public:
    template <typename T> struct Change {
        T before;
        T after;
    };
    using ByteChanges = std::map<std::uint32_t, Change<std::uint8_t>>;
    using VariableChanges = std::map<std::uint32_t, Change<VariableDescriptor>>;

    // Everything that differs between two states of a document.
    static CDocumentEdit Between(const CDocumentState& before, const CDocumentState& after);

    // Takes in a later edit: what both touched keeps this edit's before and takes the
    // later one's after.
    void Merge(const CDocumentEdit& later);
    // Nothing differs between before and after: the step has undone itself.
    bool IsEmpty() const;

    // Puts the document back to before the step, or forward to after it, through its
    // mutators, so every listener hears of it.
    void Undo(CQuarnelstoneDoc& document) const;
    void Redo(CQuarnelstoneDoc& document) const;

    const ByteChanges& Bytes() const { return m_bytes; }
    const VariableChanges& Variables() const { return m_variables; }
    const std::optional<Change<WriterSettings>>& Settings() const { return m_settings; }
    const std::optional<Change<std::int32_t>>& RecordLength() const { return m_recordLength; }
    const std::optional<Change<CLayout>>& LayoutChange() const { return m_layout; }

    // About what the step holds in memory, for the history's budget.
    std::size_t MemoryBytes() const;

private:
    friend class CDocumentEditRecorder;
    void Apply(CQuarnelstoneDoc& document, bool bBefore) const;

    ByteChanges m_bytes;
    VariableChanges m_variables;
    std::optional<Change<WriterSettings>> m_settings;
    std::optional<Change<std::int32_t>> m_recordLength;
    std::optional<Change<CLayout>> m_layout;
};

// Turns each change of a document into the edit it made. It keeps one copy of the
// document's state as it was before the change, and moves it on with every change,
// recorded or not.
class CDocumentEditRecorder {
public:
    explicit CDocumentEditRecorder(const CQuarnelstoneDoc& document);

    // The edit the change made; afterwards the copy holds the document as it is now.
    CDocumentEdit Record(const CDocumentChange& change);

    // The copy the recorder keeps: the document as of its last change.
    const CDocumentState& State() const { return m_state; }

private:
    const CQuarnelstoneDoc& m_document;
    CDocumentState m_state;
};
