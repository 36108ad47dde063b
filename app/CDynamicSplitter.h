#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QWidget>

class CSplitterBar;
class QRubberBand;

// A window's panes in up to two rows and two columns, all made by one factory, each an
// independent widget. Unsplit, a bar at the top edge and one at the left edge can be
// dragged into the window to split it; a pane dragged smaller than kMinPaneSize
// closes. Columns line up across both rows.
class CDynamicSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 2;
    static constexpr int kMaxColumns = 2;
    static constexpr int kMinPaneSize = 10;
    static constexpr int kBarSize = 6;

    using PaneFactory = std::function<QWidget*(QWidget* pParent)>;

    explicit CDynamicSplitter(PaneFactory factory, QWidget* pParent = nullptr);
    ~CDynamicSplitter() override;

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const { return m_nColumns; }
    QWidget* Pane(int nRow, int nColumn) const;
    QList<QWidget*> Panes() const; // row by row

    // Places the bar's leading edge at nPos (this widget's coordinates) as a drag that
    // ends there would: splits when unsplit, closes the pane that would get smaller
    // than kMinPaneSize, else moves the bar.
    void MoveRowBar(int nPos);
    void MoveColumnBar(int nPos);

    // "Split": both bars follow the mouse until a click places them; Escape cancels.
    void StartTracking();
    void FinishTracking(QPoint position, bool bAccept);
    bool IsTracking() const { return m_bTracking; }

    QWidget* ActivePane() const;
    // Moves the keyboard focus to the next or previous pane, row by row, wrapping.
    void ActivateNextPane(bool bForward);
    // Gives pPane the focus: the field that had it last in that pane, else its first.
    void ActivatePane(QWidget* pPane);

    QSize sizeHint() const override;

signals:
    void panesChanged();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    friend class CSplitterBar;

    void ShowTrackers(QPoint position);
    void AddRow(bool bAtEnd);
    void AddColumn(bool bAtEnd);
    void RemoveRow(int nRow);
    void RemoveColumn(int nColumn);
    void ClampSplits();
    void LayoutPanes();
    int RowSpace() const;
    int ColumnSpace() const;
    void OnFocusChanged(QWidget* pNow);

    PaneFactory m_factory;
    QList<QList<QWidget*>> m_rows; // m_rows[row][column]
    int m_nColumns = 1;
    int m_nRowSplit = 0;    // leading edge of the row bar while split in two rows
    int m_nColumnSplit = 0; // leading edge of the column bar while split in two columns
    CSplitterBar* m_pRowBar = nullptr;
    CSplitterBar* m_pColumnBar = nullptr;
    QRubberBand* m_pRowTracker = nullptr;
    QRubberBand* m_pColumnTracker = nullptr;
    bool m_bTracking = false;
    QPointer<QWidget> m_pActivePane;
    QMetaObject::Connection m_focusConnection;
};
