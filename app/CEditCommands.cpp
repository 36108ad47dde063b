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
#include "codec/ByteText.h"
#include "rows/CValueCell.h"
#include "view/CQuarnelstoneView.h"

namespace {

// The keys of these commands that a focused line edit or text pane would otherwise
// keep for itself. They go to the commands instead, which know the document's history
// and the "whole text" rule.
bool IsEditKey(const QKeyEvent& event) {
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
          QKeySequence::Paste})
        if (event.matches(key))
            return true;
    return false;
}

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
    const qsizetype nEnd = strText.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return nEnd < 0 ? strText : strText.left(nEnd);
}

} // namespace

CEditCommands::CEditCommands(std::function<QWidget*()> activeWindow,
                             std::function<CDocumentHistory*()> activeHistory, QObject* pParent)
    : QObject(pParent), m_activeWindow(std::move(activeWindow)),
      m_activeHistory(std::move(activeHistory)) {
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
    if (!pWindow || !pFocus || !pWindow->isAncestorOf(pFocus) || !IsInView(pFocus))
        return nullptr;
    if (qobject_cast<QLineEdit*>(pFocus) || qobject_cast<CValueCell*>(pFocus) ||
        qobject_cast<QPlainTextEdit*>(pFocus))
        return pFocus;
    return nullptr;
}

QLineEdit* CEditCommands::EditableTarget() const {
    auto* pEdit = qobject_cast<QLineEdit*>(FocusTarget());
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
    return pEdit && !pEdit->text().isEmpty();
}

bool CEditCommands::CanCopy() const {
    return FocusTarget() != nullptr;
}

CQuarnelstoneView* CEditCommands::SelectingView() const {
    CQuarnelstoneView* pView = ViewOf(FocusTarget());
    return pView && pView->Selection() ? pView : nullptr;
}

bool CEditCommands::CanPaste() const {
    return (EditableTarget() || SelectingView()) && !QGuiApplication::clipboard()->text().isEmpty();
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

void CEditCommands::PasteBytes(CQuarnelstoneView& view) {
    // Hex text onto a selection overwrites from its first byte on; text that is no hex,
    // or that would run past the image's end, changes nothing at all.
    const HexBytesVerdict verdict =
        ReadHexBytes(QGuiApplication::clipboard()->text().toStdString());
    if (!verdict.bytes) {
        view.Say(tr("Nicht eingefügt: %1").arg(QString::fromStdString(verdict.strReason)));
        QApplication::beep();
        return;
    }
    const std::vector<std::uint8_t>& bytes = *verdict.bytes;
    const std::uint32_t nFirst = view.Selection()->First();
    if (nFirst + bytes.size() > kEepromBytes) {
        const auto hex = [](std::uint32_t nAddress) {
            return QStringLiteral("%1").arg(nAddress, 4, 16, QLatin1Char('0')).toUpper();
        };
        view.Say(tr("Nicht eingefügt: %1 Bytes ab %2 reichen über das Ende des "
                    "Abbilds bei %3 hinaus.")
                     .arg(bytes.size())
                     .arg(hex(nFirst), hex(kEepromBytes - 1)));
        QApplication::beep();
        return;
    }
    CQuarnelstoneDoc& document = view.GetDocument();
    const auto write = [&] { document.SetBytes(nFirst, bytes); };
    if (CDocumentHistory* pHistory = m_activeHistory())
        pHistory->RunNamedCommand(tr("%1 Bytes eingefügt").arg(bytes.size()), write);
    else
        write();
}

void CEditCommands::Cut() {
    QLineEdit* pEdit = EditableTarget();
    CDocumentHistory* pHistory = m_activeHistory();
    if (!pEdit || !pHistory)
        return;
    QGuiApplication::clipboard()->setText(WholeOrSelectedText(pEdit));
    pHistory->RunCommand([pEdit] {
        if (!pEdit->hasSelectedText())
            pEdit->selectAll();
        pEdit->del(); // counts as typing: the codec reads what is left
    });
}

void CEditCommands::Paste() {
    if (CQuarnelstoneView* pView = SelectingView()) {
        PasteBytes(*pView);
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
    if (pEvent->type() == QEvent::ShortcutOverride && pWatched == QApplication::focusWidget() &&
        IsEditKey(*static_cast<QKeyEvent*>(pEvent)) && FocusTarget()) {
        // Not taken by the widget: the shortcut reaches the command. Where the command
        // is disabled, the widget still gets the key as a key press.
        pEvent->ignore();
        return true;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
