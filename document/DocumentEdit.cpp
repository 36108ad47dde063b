/*
 * Builds, merges and replays undo steps, each a sparse set of before and after values. An edit
 * comes either from comparing two whole states or from the recorder, which compares its copy of
 * the state with the live document, limited to what the reported change names. Merging joins
 * successive edits into one step, and undo and redo share one routine that differs just in which
 * side of each change it picks. Bytes go back first, then descriptors and layout, then the
 * settings and the record length.
 */
#include "document/DocumentEdit.h"

#include <vector>

#include "document/CQuarnelstoneDoc.h"

namespace {

// try_emplace inserts the whole change at a new address and otherwise leaves the entry alone, so
// the older before survives. A byte going 5 to 7 and then 7 to 9 becomes 5 to 9.
template <typename Map> void MergeInto(Map& target, const Map& later) {
    for (const auto& [nAddress, change] : later) {
        const auto [it, bNew] = target.try_emplace(nAddress, change);
        if (!bNew)
            it->second.after = change.after;
    }
}

template <typename T>
void MergeInto(std::optional<CDocumentEdit::Change<T>>& target,
               const std::optional<CDocumentEdit::Change<T>>& later) {
    if (!later)
        return;
    if (target)
        target->after = later->after;
    else
        target = later;
}

// Merging does not remove entries, so a value that went 5 to 7 and back to 5 stays in the edit
// with equal sides.
template <typename T> bool Unchanged(const CDocumentEdit::Change<T>& change) {
    return change.before == change.after;
}

} // namespace

CDocumentEdit CDocumentEdit::Between(const CDocumentState& before, const CDocumentState& after) {
    CDocumentEdit edit;
    // The size of before's image bounds the loop for both images and both format tables, so none
    // of them may be shorter.
    for (std::uint32_t nAddress = 0; nAddress < before.image.size(); ++nAddress) {
        if (before.image[nAddress] != after.image[nAddress])
            edit.m_bytes.emplace(
                nAddress, Change<std::uint8_t>{before.image[nAddress], after.image[nAddress]});
        if (!(before.formatTable[nAddress] == after.formatTable[nAddress]))
            edit.m_variables.emplace(nAddress,
                                     Change<VariableDescriptor>{before.formatTable[nAddress],
                                                                after.formatTable[nAddress]});
    }
    // Image size and start address are compared and kept as a pair: a change to one stores both.
    const WriterSettings settingsBefore{before.nImageSize, before.nStartAddress};
    const WriterSettings settingsAfter{after.nImageSize, after.nStartAddress};
    if (settingsBefore != settingsAfter)
        edit.m_settings = Change<WriterSettings>{settingsBefore, settingsAfter};
    if (before.nRecordLengthExponent != after.nRecordLengthExponent)
        edit.m_recordLength =
            Change<std::int32_t>{before.nRecordLengthExponent, after.nRecordLengthExponent};
    if (before.layout != after.layout)
        edit.m_layout = Change<CLayout>{before.layout, after.layout};
    return edit;
}

// The order matters: later must start from the state this edit ends in, or the joined before and
// after would not belong to one step.
void CDocumentEdit::Merge(const CDocumentEdit& later) {
    MergeInto(m_bytes, later.m_bytes);
    MergeInto(m_variables, later.m_variables);
    MergeInto(m_settings, later.m_settings);
    MergeInto(m_recordLength, later.m_recordLength);
    MergeInto(m_layout, later.m_layout);
}

bool CDocumentEdit::IsEmpty() const {
    for (const auto& [nAddress, change] : m_bytes)
        if (!Unchanged(change))
            return false;
    for (const auto& [nAddress, change] : m_variables)
        if (!Unchanged(change))
            return false;
    return (!m_settings || Unchanged(*m_settings)) &&
           (!m_recordLength || Unchanged(*m_recordLength)) && (!m_layout || Unchanged(*m_layout));
}

void CDocumentEdit::Undo(CQuarnelstoneDoc& document) const {
    Apply(document, true);
}

void CDocumentEdit::Redo(CQuarnelstoneDoc& document) const {
    Apply(document, false);
}

// Undo passes true and gets the before values, redo false and the after values. The const edit is
// not used up, so it can be replayed in either direction again.
void CDocumentEdit::Apply(CQuarnelstoneDoc& document, bool bBefore) const {
    const auto pick = [bBefore](const auto& change) {
        return bBefore ? change.before : change.after;
    };
    // Runs of neighbouring bytes go in one change each: a value's bytes are one. The step
    // holds the checksums it changed as bytes of its own, so nothing is recomputed.
    std::vector<std::uint8_t> run;
    std::uint32_t nRunStart = 0;
    // Hands the collected run to the document as one change and empties it; the empty test spares
    // listeners a change without bytes.
    const auto flush = [&] {
        if (!run.empty())
            document.SetBytes(nRunStart, run, {}, CQuarnelstoneDoc::Checksums::Leave);
        run.clear();
    };
    for (const auto& [nAddress, change] : m_bytes) {
        // The map yields addresses in ascending order, so a gap shows as an address other than the
        // next expected one. With 4, 5 and 8, the run from 4 expects 6, so 4 and 5 go out together
        // and 8 starts a new run.
        if (!run.empty() && nAddress != nRunStart + run.size())
            flush();
        if (run.empty())
            nRunStart = nAddress;
        run.push_back(pick(change));
    }
    // The loop flushes at gaps, so the last run is still waiting here.
    flush();

    // A format and its layout go back together, as one change, as they came.
    if (m_layout && !m_variables.empty()) {
        // Starts from the document's present table, since the step holds just the descriptors it
        // touched and the others must stay as they are.
        CFormatTable table = document.FormatTable();
        for (const auto& [nAddress, change] : m_variables)
            table[nAddress] = pick(change);
        document.SetFormatTableAndLayout(table, pick(*m_layout));
    } else if (m_layout) {
        document.SetLayout(pick(*m_layout));
    } else if (m_variables.size() == 1) {
        // A single descriptor goes through its own mutator, so the whole table need not be copied
        // and replaced.
        const auto& [nAddress, change] = *m_variables.begin();
        document.SetVariable(nAddress, pick(change));
    } else if (!m_variables.empty()) {
        CFormatTable table = document.FormatTable();
        for (const auto& [nAddress, change] : m_variables)
            table[nAddress] = pick(change);
        document.SetFormatTable(table);
    }
    if (m_settings)
        document.SetWriterSettings(pick(*m_settings));
    if (m_recordLength)
        document.SetRecordLengthExponent(pick(*m_recordLength));
}

std::size_t CDocumentEdit::MemoryBytes() const {
    // A map node holds its pair and about four pointers' worth of tree and allocator.
    constexpr std::size_t kNodeOverhead = 4 * sizeof(void*);
    // A layout entry with its name and a few enumerators, roughly.
    constexpr std::size_t kLayoutEntryBytes = sizeof(CLayoutEntry) + 64;
    // A layout change holds two complete layouts, before and after, so the entries of both count,
    // however few differ.
    const std::size_t nLayoutEntries =
        m_layout ? m_layout->before.entries.size() + m_layout->after.entries.size() : 0;
    // An estimate: with 8-byte pointers, a changed byte costs 8 bytes for the pair and 32 for the
    // node, so ten come to 400 on top of the object itself.
    return sizeof(*this) + m_bytes.size() * (sizeof(ByteChanges::value_type) + kNodeOverhead) +
           m_variables.size() * (sizeof(VariableChanges::value_type) + kNodeOverhead) +
           nLayoutEntries * kLayoutEntryBytes;
}

// The document is held by reference and must outlive the recorder. The state captured here is the
// before side of the first recorded change.
CDocumentEditRecorder::CDocumentEditRecorder(const CQuarnelstoneDoc& document)
    : m_document(document), m_state(CaptureState(document)) {}

// Call it once for each change, after the document has taken it. A skipped call leaves the copy
// behind, and a later edit would then start from a value that is too old.
CDocumentEdit CDocumentEditRecorder::Record(const CDocumentChange& change) {
    CDocumentEdit edit;
    const auto recordBytes = [&](std::uint32_t nFirst, std::uint32_t nCount) {
        for (std::uint32_t nAddress = nFirst; nAddress < nFirst + nCount; ++nAddress) {
            // kept refers into the copy, so the old value must go into the edit before it is
            // overwritten below. A byte written with the value it already had adds nothing.
            std::uint8_t& kept = m_state.image[nAddress];
            const std::uint8_t now = m_document.Image()[nAddress];
            if (kept != now)
                edit.m_bytes.emplace(nAddress, CDocumentEdit::Change<std::uint8_t>{kept, now});
            kept = now;
        }
    };
    const auto recordVariables = [&](std::uint32_t nFirst, std::uint32_t nCount) {
        for (std::uint32_t nAddress = nFirst; nAddress < nFirst + nCount; ++nAddress) {
            VariableDescriptor& kept = m_state.formatTable[nAddress];
            // A reference into the document is enough here, as the Change stores its own copy of
            // the descriptor.
            const VariableDescriptor& now = m_document.Variable(nAddress);
            if (!(kept == now))
                edit.m_variables.emplace(nAddress,
                                         CDocumentEdit::Change<VariableDescriptor>{kept, now});
            kept = now;
        }
    };
    const auto recordSettings = [&] {
        const WriterSettings kept{m_state.nImageSize, m_state.nStartAddress};
        const WriterSettings now = m_document.GetWriterSettings();
        if (kept != now)
            edit.m_settings = CDocumentEdit::Change<WriterSettings>{kept, now};
        m_state.nImageSize = now.nImageSize;
        m_state.nStartAddress = now.nStartAddress;
    };
    const auto recordRecordLength = [&] {
        const std::int32_t now = m_document.RecordLengthExponent();
        if (m_state.nRecordLengthExponent != now)
            edit.m_recordLength =
                CDocumentEdit::Change<std::int32_t>{m_state.nRecordLengthExponent, now};
        m_state.nRecordLengthExponent = now;
    };

    const auto recordLayout = [&] {
        if (m_state.layout != m_document.Layout())
            edit.m_layout = CDocumentEdit::Change<CLayout>{m_state.layout, m_document.Layout()};
        m_state.layout = m_document.Layout();
    };

    // The kind decides what is compared, so a change must be reported under a kind that covers all
    // it altered; anything else would stay stale in the copy.
    switch (change.kind) {
    case DocumentChangeKind::Layout:
        recordLayout();
        break;
    case DocumentChangeKind::Bytes:
        recordBytes(change.nFirst, change.nCount);
        break;
    case DocumentChangeKind::Variable:
        recordVariables(change.nFirst, 1);
        break;
    case DocumentChangeKind::Format:
        recordVariables(0, kEepromBytes);
        // A new format may bring its layout along under this one kind; recording both lets Apply
        // put them back together.
        recordLayout();
        break;
    case DocumentChangeKind::WriterSettings:
        recordSettings();
        break;
    case DocumentChangeKind::RecordLength:
        recordRecordLength();
        break;
    case DocumentChangeKind::UnionView:
        break; // how the document is looked at, not what it holds: no step

    case DocumentChangeKind::Everything:
        // The whole image and table are compared, yet the edit takes in just the addresses that
        // differ.
        recordBytes(0, kEepromBytes);
        recordVariables(0, kEepromBytes);
        recordSettings();
        recordRecordLength();
        recordLayout();
        break;
    }
    return edit;
}
