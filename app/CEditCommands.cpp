#include "app/CEditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QUndoStack>

#include "app/CDocumentHistory.h"
#include "codec/BytePaste.h"
#include "codec/ByteText.h"
#include "rows/CValueCell.h"
#include "rows/RowColumns.h"
#include "view/CQuarnelstoneView.h"

namespace {

// The keys of these commands that a focused line edit or text pane would otherwise
// keep for itself. They go to the commands instead, which know the document's history
// and the "whole text" rule.
bool IsEditKey(const QKeyEvent& event) {
    // matches() compares with the platform's bindings for a standard key, of which there can be
    // several, so alternative key combinations are caught too.
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
          QKeySequence::Paste})
        if (event.matches(key))
            return true;
    return false;
}

// Starts at the widget itself, so a view counts as well as anything nested in it at any depth.
// Null gives false.
bool IsInView(const QWidget* pWidget) {
    for (const QWidget* p = pWidget; p; p = p->parentWidget())
        if (qobject_cast<const CQuarnelstoneView*>(p))
            return true;
    return false;
}

CQuarnelstoneView* ViewOf(QWidget* pWidget) {
    for (QWidget* p = pWidget; p; p = p->parentWidget())
        if (auto* pView = qobject_cast<CQuarnelstoneView*>(p))
            return pView;
    return nullptr;
}

// A paste goes in as typing would, and a cell takes one line.
QString PasteText() {
    const QString strText = QGuiApplication::clipboard()->text();
    // Either character ends the line: "12\r\n34" gives "12". Text without a line break goes in
    // whole.
    const qsizetype nEnd = strText.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return nEnd < 0 ? strText : strText.left(nEnd);
}

} // namespace

// Both functions are called afresh for each query, so nothing here has to be told when another
// window becomes active. They may return null but must not be empty, as they are called without a
// test.
CEditCommands::CEditCommands(std::function<QWidget*()> activeWindow,
                             std::function<CDocumentHistory*()> activeHistory, QObject* pParent)
    : QObject(pParent), m_activeWindow(std::move(activeWindow)),
      m_activeHistory(std::move(activeHistory)) {
    // On the application object, the filter sees an event before the widget it is meant for does.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &CEditCommands::stateChanged);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &CEditCommands::stateChanged);
}

CEditCommands::~CEditCommands() {
    qApp->removeEventFilter(this);
}

QWidget* CEditCommands::FocusTarget() const {
    QWidget* pWindow = m_activeWindow();
    QWidget* pFocus = QApplication::focusWidget();
    // isAncestorOf() is true only within the same window, so a focus in a dialog above the
    // document window gives no target.
    if (!pWindow || !pFocus || !pWindow->isAncestorOf(pFocus) || !IsInView(pFocus))
        return nullptr;
    if (qobject_cast<QLineEdit*>(pFocus) || qobject_cast<CValueCell*>(pFocus) ||
        qobject_cast<QPlainTextEdit*>(pFocus))
        return pFocus;
    return nullptr;
}

QLineEdit* CEditCommands::EditableTarget() const {
    auto* pEdit = qobject_cast<QLineEdit*>(FocusTarget());
    // A read-only or disabled field remains a target for Copy() but not for anything that changes
    // text.
    return pEdit && !pEdit->isReadOnly() && pEdit->isEnabled() ? pEdit : nullptr;
}

QString CEditCommands::WholeOrSelectedText(QWidget* pTarget) {
    if (auto* pEdit = qobject_cast<QLineEdit*>(pTarget))
        return pEdit->hasSelectedText() ? pEdit->selectedText() : pEdit->text();
    if (auto* pPane = qobject_cast<QPlainTextEdit*>(pTarget)) {
        const QTextCursor cursor = pPane->textCursor();
        // The selection comes with paragraph separators; the clipboard wants line ends.
        return cursor.hasSelection()
                   ? cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n')
                   : pPane->toPlainText();
    }
    if (auto* pCell = qobject_cast<CValueCell*>(pTarget))
        return pCell->WholeText();
    return {};
}

// Asks in the same order as Undo() acts: the line edit first, then the document's stack.
bool CEditCommands::CanUndo() const {
    if (const QLineEdit* pEdit = EditableTarget(); pEdit && pEdit->isUndoAvailable())
        return true;
    const CDocumentHistory* pHistory = m_activeHistory();
    return pHistory && pHistory->Stack().canUndo();
}

bool CEditCommands::CanRedo() const {
    if (const QLineEdit* pEdit = EditableTarget(); pEdit && pEdit->isRedoAvailable())
        return true;
    const CDocumentHistory* pHistory = m_activeHistory();
    return pHistory && pHistory->Stack().canRedo();
}

QString CEditCommands::UndoText() const {
    const CDocumentHistory* pHistory = m_activeHistory();
    return pHistory ? pHistory->Stack().undoText() : QString();
}

QString CEditCommands::RedoText() const {
    const CDocumentHistory* pHistory = m_activeHistory();
    return pHistory ? pHistory->Stack().redoText() : QString();
}

void CEditCommands::Undo() {
    // One call takes one step from one place. With two typing steps left in the field, the first
    // two calls undo those and the third reaches the document's stack.
    if (QLineEdit* pEdit = EditableTarget(); pEdit && pEdit->isUndoAvailable()) {
        pEdit->undo(); // counts as typing: the document follows the text
        return;
    }
    if (CDocumentHistory* pHistory = m_activeHistory())
        pHistory->Stack().undo();
}

void CEditCommands::Redo() {
    if (QLineEdit* pEdit = EditableTarget(); pEdit && pEdit->isRedoAvailable()) {
        pEdit->redo();
        return;
    }
    if (CDocumentHistory* pHistory = m_activeHistory())
        pHistory->Stack().redo();
}

bool CEditCommands::CanCut() const {
    const QLineEdit* pEdit = EditableTarget();
    // Tests the whole text, not the selection, because Cut() takes everything when nothing is
    // selected.
    return pEdit && !pEdit->text().isEmpty();
}

bool CEditCommands::CanCopy() const {
    // Value cells, text panes and read-only fields count here, since copying changes nothing in
    // them.
    return FocusTarget() != nullptr;
}

CQuarnelstoneView* CEditCommands::SelectingView() const {
    CQuarnelstoneView* pView = ViewOf(FocusTarget());
    return pView && pView->Selection() ? pView : nullptr;
}

std::optional<std::uint32_t> CEditCommands::BytePasteAddress() const {
    QWidget* pFocus = FocusTarget();
    CQuarnelstoneView* pView = ViewOf(pFocus);
    if (!pView)
        return std::nullopt;
    if (pView->Selection())
        return pView->Selection()->First();
    if (!pView->IsRowCell(pFocus))
        return std::nullopt;
    // The address cell stands for the row's address, as a hex editor's offset does, and
    // the "Byte hex" cell, the one that shows the byte in hex, takes more than its one
    // byte as bytes from its address on; every other cell takes a paste as typing (or,
    // painted, none at all).
    const int nColumn = RowCellOfId(pFocus->objectName().toInt())->nColumn;
    if (nColumn == kColHexByte) {
        const HexBytesVerdict verdict =
            ReadHexBytes(QGuiApplication::clipboard()->text().toStdString());
        if (!verdict.bytes || verdict.bytes->size() < 2)
            return std::nullopt;
    } else if (nColumn != kColAddress) {
        return std::nullopt;
    }
    return pView->FocusedAddress();
}

bool CEditCommands::CanPaste() const {
    return (EditableTarget() || BytePasteAddress()) &&
           !QGuiApplication::clipboard()->text().isEmpty();
}

void CEditCommands::Copy() {
    if (CQuarnelstoneView* pView = SelectingView()) {
        // A selection of bytes is copied as a hex editor copies it, as hex text.
        const CAddressSelection& selection = *pView->Selection();
        const CEepromImage& image = pView->GetDocument().Image();
        QGuiApplication::clipboard()->setText(QString::fromStdString(
            HexBytesText(std::span(image).subspan(selection.First(), selection.Count()))));
        return;
    }
    if (QWidget* pTarget = FocusTarget())
        QGuiApplication::clipboard()->setText(WholeOrSelectedText(pTarget));
}

void CEditCommands::PasteBytes(CQuarnelstoneView& view, std::uint32_t nFirst) {
    // Hex text overwrites from nFirst on, all of it or, when any of it may not be
    // written, nothing at all.
    const HexBytesVerdict verdict =
        ReadHexBytes(QGuiApplication::clipboard()->text().toStdString());
    const auto refuse = [&view](const QString& strReason) {
        view.Say(strReason);
        QApplication::beep();
    };
    if (!verdict.bytes) {
        refuse(tr("Nicht eingefügt: %1").arg(QString::fromStdString(verdict.strReason)));
        return;
    }
    const std::vector<std::uint8_t>& bytes = *verdict.bytes;
    CQuarnelstoneDoc& document = view.GetDocument();
    const auto nImageEnd = static_cast<std::uint32_t>(std::min<std::int64_t>(
        std::int64_t{document.StartAddress()} + document.ImageSize(), kEepromBytes));
    const CBytePasteVerdict judged = JudgeBytePaste(document.Variables(), document.Layout(),
                                                    document.Image(), nImageEnd, nFirst, bytes);
    const auto hex = [](std::uint32_t nAddress) {
        return QStringLiteral("%1").arg(nAddress, 4, 16, QLatin1Char('0')).toUpper();
    };
    switch (judged.refusal) {
    case CBytePasteVerdict::Refusal::None:
        break;
    case CBytePasteVerdict::Refusal::PastTheEnd:
        refuse(judged.nEnd == 0
                   ? tr("Nicht eingefügt: Das Abbild hat die Größe 0, es nimmt keine Bytes auf.")
                   : tr("Nicht eingefügt: %1 Bytes ab %2 reichen über das Ende des "
                        "Abbilds bei %3 hinaus.")
                         .arg(bytes.size())
                         .arg(hex(nFirst), hex(judged.nEnd - 1)));
        return;
    case CBytePasteVerdict::Refusal::OutsideLimits:
        refuse(tr("Nicht eingefügt: „%1“ bei %2: %3.")
                   .arg(QString::fromStdString(judged.pVariable->FullName()),
                        hex(judged.pVariable->Address()), QString::fromStdString(judged.strFault)));
        return;
    case CBytePasteVerdict::Refusal::Checksum:
        refuse(tr("Nicht eingefügt: Die Prüfsumme „%1“ bei %2 wird berechnet, nicht "
                  "eingefügt, und die Bytes für sie passen nicht zu dem, was sie abdeckt.")
                   .arg(QString::fromStdString(judged.pVariable->FullName()),
                        hex(judged.pVariable->Address())));
        return;
    }
    // One step for the bytes and the checksums the document keeps true over them.
    const auto write = [&] { document.SetBytes(nFirst, bytes); };
    if (CDocumentHistory* pHistory = m_activeHistory())
        pHistory->RunNamedCommand(tr("%1 Bytes eingefügt").arg(bytes.size()), write);
    else
        write();
    view.Say(tr("%1 Bytes ab %2 eingefügt.").arg(bytes.size()).arg(hex(nFirst)));
}

void CEditCommands::Cut() {
    QLineEdit* pEdit = EditableTarget();
    CDocumentHistory* pHistory = m_activeHistory();
    if (!pEdit || !pHistory)
        return;
    // Must come before the deletion, which removes both the text and the selection it is read
    // from.
    QGuiApplication::clipboard()->setText(WholeOrSelectedText(pEdit));
    pHistory->RunCommand([pEdit] {
        // Without a selection del() would remove just the character after the cursor.
        if (!pEdit->hasSelectedText())
            pEdit->selectAll();
        pEdit->del(); // counts as typing: the codec reads what is left
    });
}

void CEditCommands::Paste() {
    if (const std::optional<std::uint32_t> nAddress = BytePasteAddress()) {
        PasteBytes(*ViewOf(FocusTarget()), *nAddress);
        return;
    }
    QLineEdit* pEdit = EditableTarget();
    CDocumentHistory* pHistory = m_activeHistory();
    if (!pEdit || !pHistory)
        return;
    const QString strText = PasteText();
    pHistory->RunCommand([pEdit, &strText] {
        if (!pEdit->hasSelectedText())
            pEdit->selectAll();
        pEdit->insert(strText); // counts as typing: the codec reads the new text
    });
}

bool CEditCommands::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // Qt sends ShortcutOverride to the focused widget before it tries any shortcut, and a widget
    // that accepts it gets the key for itself. The type is tested first because only then is the
    // cast to QKeyEvent valid.
    if (pEvent->type() == QEvent::ShortcutOverride && pWatched == QApplication::focusWidget() &&
        IsEditKey(*static_cast<QKeyEvent*>(pEvent)) && FocusTarget()) {
        // Not taken by the widget: the shortcut reaches the command. Where the command
        // is disabled, the widget still gets the key as a key press.
        pEvent->ignore();
        // Ends the delivery, so the widget's own handler never gets to accept the event.
        return true;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
