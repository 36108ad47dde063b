#pragma once

#include <cstdint>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Gehe zu Adresse": an address typed hexadecimal (as the table shows them, "0x"
// allowed) or decimal. A text that names no address of the image keeps the dialog
// open with the reason beneath the field.
class CGoToAddressDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CGoToAddressDlg(QWidget* pParent);

    QLineEdit& AddressField() const { return *m_pAddress; }
    QRadioButton& DecimalRadio() const { return *m_pDecimal; }
    QLabel& ReasonLabel() const { return *m_pReason; }

    // Opens the dialog afresh, the last text selected.
    void Start();

signals:
    void addressChosen(std::uint32_t nAddress);

public slots:
    void accept() override;

private:
    QLineEdit* m_pAddress = nullptr;
    QRadioButton* m_pHexadecimal = nullptr;
    QRadioButton* m_pDecimal = nullptr;
    QLabel* m_pReason = nullptr;
};

// "Variable suchen": a name or part of one, case ignored. Each button searches from the
// focused row on, forward or back; a find closes the dialog, F3 and Shift+F3 go on.
class CFindVariableDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CFindVariableDlg(QWidget* pParent);

    QLineEdit& NameField() const { return *m_pName; }
    QPushButton& NextButton() const { return *m_pNext; }
    QPushButton& PreviousButton() const { return *m_pPrevious; }
    QLabel& ReasonLabel() const { return *m_pReason; }

    void Start(const QString& strLastText);
    // Nothing found: says so beneath the field and stays open.
    void ShowNotFound(const QString& strMessage);

signals:
    void findRequested(const QString& strText, bool bForward);

private:
    QLineEdit* m_pName = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pPrevious = nullptr;
    QLabel* m_pReason = nullptr;
};
