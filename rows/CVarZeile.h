#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QFont>
#include <QString>

#include "codec/VariableCodec.h"
#include "document/VariableDescriptor.h"
#include "rows/RowColumns.h"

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

protected:
    ~CRowCellSink() = default;
};

// The source column of a show that comes from no cell: every cell is written.
inline constexpr int kNoSourceColumn = -1;

// One row of 23 cells showing the variable at one address. The row only moves texts
// and check states between its cells and the codec; the codec decides.
class CVarZeile {
public:
    CVarZeile() = default;
    CVarZeile(const CVarZeile&) = delete;
    CVarZeile& operator=(const CVarZeile&) = delete;
    virtual ~CVarZeile();

    // Creates the cells at (x, y) in pParent's coordinates; column c gets the id
    // nFirstId + kRowsPerPage * c. Cells report to sink, which must outlive them.
    void Create(QWidget* pParent, CRowCellSink& sink, int nFirstId, int x, int y);

    // Points the row at its bytes (from the address to the end of the image) and its
    // descriptor; shows nothing.
    void Bind(VariableBytes bytes, VariableDescriptor* pDescriptor, std::uint16_t nAddress);

    // Gives each cell its accessible name, address and column ("0004 dez"), unless
    // the cells already carry the names of the row's address.
    void NameCells();

    // Writes the cells from the descriptor and bytes, all but the source column's
    // (kNoSourceColumn: none), so the cell being typed in keeps the user's text.
    void Show(int nSourceColumn);

    void OnCellClicked(int nColumn);

    // Applies the text of an edit cell. True when an image byte changed; a name edit
    // changes only the descriptor.
    bool OnCellChanged(int nColumn);

    QWidget* Cell(int nColumn) const { return m_cells[static_cast<std::size_t>(nColumn)]; }
    // The widget the cells lie on, at the row's origin.
    QWidget* RowWidget() const { return m_pRowWidget; }
    std::uint16_t Address() const { return m_nAddress; }
    // The descriptor the row is bound to; null before the first Bind.
    const VariableDescriptor* Descriptor() const { return m_pDescriptor; }
    const VariableValues& Values() const { return m_values; }

private:
    QLineEdit* Edit(int nColumn) const;
    QAbstractButton* Button(int nColumn) const;
    void SetCellText(int nColumn, const std::string& text);
    void SetCheckStates(const RowCellTexts& texts);
    // Writes a value cell; a float or double text that is too wide is shortened to fit,
    // with the full text in the tooltip.
    void ShowValueText(int nColumn, const RowCellTexts& texts);
    QString FittingFloatText(int nColumn, const QString& full, double value) const;
    void OnCellLeft(int nColumn);

    VariableBytes m_bytes;
    VariableDescriptor* m_pDescriptor = nullptr;
    std::uint16_t m_nAddress = 0;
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

// Windows-1252 bytes to the text a cell shows, and a cell's text back to bytes; a
// character the code page lacks becomes '?'.
QString Windows1252ToQString(std::string_view bytes);
std::string QStringToWindows1252(const QString& text);
