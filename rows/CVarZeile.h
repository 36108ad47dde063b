#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QCompleter>
#include <QFont>
#include <QPointer>
#include <QString>

#include "codec/VariableCodec.h"
#include "codec/VariableRules.h"
#include "codec/VariableTypes.h"
#include "document/VariableDescriptor.h"
#include "document/VariableList.h"
#include "rows/RowColumns.h"

class CCompletionPopupWidth;
class CRowContextMenu;
class QAction;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QWidget;

// Where the cells of a row report what the user did, by control id. The form that holds
// the rows routes each report back to the row and column the id names.
class CRowCellSink {
public:
    virtual void OnRowCellClicked(int nId) = 0;
    virtual void OnRowCellChanged(int nId) = 0;
    // The user left an edit cell (or pressed Return in it): typing there is over.
    virtual void OnRowCellLeft(int nId) = 0;
    // From the context menu of the cell nId: the rows are to show this alternative of
    // the union.
    virtual void OnRowUnionChosen(int nId, const std::string& strUnion,
                                  std::uint32_t nAlternative) = 0;

protected:
    ~CRowCellSink() = default;
};

// The source column of a show that comes from no cell: every cell is written.
inline constexpr int kNoSourceColumn = -1;

// What the user's input in a row asks of the document: the variable's descriptor and
// the bytes from its address as they would be after it. The row changes neither; the
// form that holds it hands them to the document.
struct CRowEdit {
    VariableDescriptor descriptor;
    // The bytes from the address that lie inside the image: a format type's up to 8, a
    // layout text's as many as it has.
    std::vector<std::uint8_t> bytes;
    bool bDescriptorChanged = false;
    bool bBytesChanged = false;
    // Why the value rule refuses the typed text, UTF-8; judged once per keystroke. The
    // document then keeps what the visit began with, and the cell shows the reason.
    std::optional<std::string> refusal;
    // Accepted: what was stored when it reads otherwise than typed ("gespeichert als
    // 21.5 °C"), UTF-8, for the status bar; empty otherwise.
    std::string strNote;

    std::span<const std::uint8_t> Bytes() const { return bytes; }
    bool ChangesDocument() const { return bDescriptorChanged || bBytesChanged; }
};

// One row of 23 cells showing the variable at one address. The row only moves texts
// and check states between its cells and the codec; the codec decides, and the
// document, told by the form, changes.
class CVarZeile {
public:
    CVarZeile() = default;
    CVarZeile(const CVarZeile&) = delete;
    CVarZeile& operator=(const CVarZeile&) = delete;
    virtual ~CVarZeile();

    // Creates the cells at (x, y) in pParent's coordinates; column c gets the id
    // nFirstId + kRowsPerPage * c. Cells report to sink, which must outlive them.
    void Create(QWidget* pParent, CRowCellSink& sink, int nFirstId, int x, int y);
    // The window's commands that the cells' context menu offers for the row's variable.
    void SetRowCommands(std::function<std::vector<QAction*>()> commands);

    // Points the row at its bytes (from the address to the end of the image) and its
    // descriptor, both the document's; shows nothing.
    // pVariables is the document's variable list, which says whether the layout
    // describes the address; null for a row of the format's own types only.
    void Bind(ConstVariableBytes bytes, const VariableDescriptor* pDescriptor,
              std::uint16_t nAddress, const CVariableList* pVariables = nullptr);

    // Gives each cell its accessible name, address and column ("0004 dez"), unless
    // the cells already carry the names of the row's address.
    void NameCells();

    // Places the cells anew, as wide as places says; values fitted to the old widths are
    // fitted again, except in the cell the user is typing in.
    void PlaceCells(const RowColumnPlaces& places);

    // Writes the cells from the descriptor and bytes, all but the source column's
    // (kNoSourceColumn: none), so the cell being typed in keeps the user's text.
    void Show(int nSourceColumn);

    // What a click on the button cell in nColumn asks for; nothing when it changes
    // nothing.
    std::optional<CRowEdit> OnCellClicked(int nColumn);

    // What the text of an edit cell asks for, with the value rule's one verdict on it:
    // the bytes and descriptor as they would be, or the reason the text is refused.
    CRowEdit OnCellChanged(int nColumn);
    // Shows the cell the user leaves (or takes back with Escape) as the document holds it.
    void OnCellLeft(int nColumn);
    // Marks a cell whose text is refused, with the reason in its tooltip and for a
    // screen reader, or takes the mark away again.
    void ShowRefused(int nColumn, const QString& strReason);
    void ClearRefused(int nColumn);
    // Marks the row while its variable differs from the image it is compared with:
    // inB is the value there as the row would show it; nothing takes the mark away.
    void ShowDifference(const std::optional<QString>& inB);
    const std::optional<QString>& Difference() const { return m_difference; }
    // Marks the row's address while the user's selection of bytes holds it, in the
    // theme's own selection colours, so a dark theme keeps it readable.
    void ShowSelected(bool bSelected);
    bool IsSelected() const { return m_bSelected; }

    QWidget* Cell(int nColumn) const { return m_cells[static_cast<std::size_t>(nColumn)]; }
    // The widget the cells lie on, at the row's origin.
    QWidget* RowWidget() const { return m_pRowWidget; }
    std::uint16_t Address() const { return m_nAddress; }
    // The descriptor the row is bound to; null before the first Bind.
    const VariableDescriptor* Descriptor() const { return m_pDescriptor; }
    // How many bytes from its address the row reads at least: a double's worth.
    static constexpr std::uint32_t kBytesRead = kWidestVariableBytes;
    // How many it reads as bound: a layout text may hold more than a double.
    std::uint32_t BytesRead() const;
    // The layout's variables at the row's address (one, or a unit's bit fields); empty
    // for a variable of the format's own types.
    RowVariables LayoutVariables() const;
    bool HasLayout() const { return !LayoutVariables().empty(); }
    // The variable's full name as the firmware spells it, or the fields of a storage
    // unit; empty without a layout.
    QString FullName() const;
    // For a layout variable: the descriptor a click on the type radio, "s" or "E" in
    // nColumn asks for once the variable leaves the layout, starting from the type the
    // cells show; nothing when the click changes nothing they show.
    std::optional<VariableDescriptor> DescriptorLeavingLayout(int nColumn) const;
    const VariableValues& Values() const { return m_values; }

private:
    QLineEdit* Edit(int nColumn) const;
    QAbstractButton* Button(int nColumn) const;
    void SetCellText(int nColumn, const std::string& text);
    void SetCellQText(int nColumn, const QString& text);
    void SetCheckStates(const RowCellTexts& texts);
    // Writes a value cell; a float or double text that is too wide is shortened to fit,
    // with the full text in the tooltip.
    void ShowValueText(int nColumn, const RowCellTexts& texts);
    QString FittingFloatText(int nColumn, const QString& full, double value) const;
    // Whether the hex cell follows the layout's variable rather than the descriptor.
    bool HasLayoutHex() const;

    // The cells marked as refused, by column.
    std::array<bool, kRowColumns> m_refused{};
    // B's value while the row differs from it; the refusal's mark goes over it.
    std::optional<QString> m_difference;
    void PaintDifference(int nColumn);
    bool m_bSelected = false;

    CRowEdit NewEdit() const;
    // The name cell: the firmware's full name where it fits and the cell is not typed
    // in, else the stored name.
    void ShowName(const std::string& strStored);
    // The layout's part of Show for the "dez" and "hex" cells.
    void ShowLayout(int nSourceColumn);
    // The descriptor with the layout's type, as the radios, "s" and "E" show it: no
    // radio for a type the format has none for (a text, a 64-bit integer).
    VariableDescriptor ShownDescriptor() const;
    // Completion of enumerator names in the "dez" cell, for an enumeration only.
    void OfferEnumerators();

    ConstVariableBytes m_bytes;
    const VariableDescriptor* m_pDescriptor = nullptr;
    const CVariableList* m_pVariables = nullptr;
    std::uint16_t m_nAddress = 0;
    // Owned by the "dez" cell, which may delete it once it is taken away.
    QPointer<QCompleter> m_pEnumCompleter;
    // Owned by the row's widget.
    CRowContextMenu* m_pContextMenu = nullptr;
    // Owned by the completer's list.
    QPointer<CCompletionPopupWidth> m_pPopupWidth;
    // The enumerators the completer offers, so a page of rows does not rebuild it.
    std::optional<std::vector<CLayoutEnumerator>> m_offeredEnumerators;
    CRowCellSink* m_pSink = nullptr;
    int m_nFirstId = 0;
    VariableValues m_values;
    // The address the cells are named after; none before the first naming.
    int m_nNamedAddress = -1;
    QWidget* m_pRowWidget = nullptr; // holds the cells; owned by the row
    std::array<QWidget*, kRowColumns> m_cells{};
    QButtonGroup* m_pTypeGroup = nullptr;
    // Widths of the characters of a number in the font last measured.
    mutable QFont m_measuredFont;
    mutable int m_nWidestNumberCharacter = 0; // 0: not measured yet
    mutable int m_nNarrowestNumberCharacter = 0;
};

// The 23 column captions above the rows at (x, y), appended to labels in column order.
void CreateRowHeaderLabels(std::vector<std::unique_ptr<QLabel>>& labels, QWidget* pParent, int x,
                           int y);

// Marks a line edit whose text is refused: a light red base, the reason in its tooltip
// and for a screen reader. Cells and the form's fields look alike when they refuse.
void MarkRefused(QLineEdit& edit, const QString& strReason);
void ClearRefusedMark(QLineEdit& edit);
