#pragma once

#include <QAccessibleWidget>

class CValueCell;

// What a screen reader learns of a painted value cell: a read-only text, as a
// read-only line edit tells it, named by the cell's address and column.
class CValueCellAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CValueCellAccessible(CValueCell* pCell);

    // Makes every value cell answer through this class; once per process, before the
    // first cell is made.
    static void Install();

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text, read only: no selection, the cursor at the start.
    void selection(int nSelection, int* pStart, int* pEnd) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int nStart, int nEnd) const override;
    int characterCount() const override;
    QRect characterRect(int nOffset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int nOffset, int* pStart, int* pEnd) const override;

private:
    const CValueCell* Cell() const;
};
