#pragma once

#include <cstdint>

#include <QDialog>

class QButtonGroup;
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

// What "Suchen" looks for: a variable by its name, bytes by their hex digits, or a text
// as the character cells show it, in Windows-1252.
enum class FindKind { Name, Bytes, Text };

// "Suchen": a name or part of one (case ignored), bytes or a text, chosen by three radios
// that Tab enters at the checked one. Each button searches from the focused row on,
// forward or back; a find closes the dialog, F3 and Shift+F3 go on.
class CFindDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CFindDlg(QWidget* pParent);

    QLineEdit& SearchField() const { return *m_pText; }
    QRadioButton& KindRadio(FindKind kind) const;
    QPushButton& NextButton() const { return *m_pNext; }
    QPushButton& PreviousButton() const { return *m_pPrevious; }
    QLabel& ReasonLabel() const { return *m_pReason; }

    FindKind Kind() const;
    void Start(const QString& strLastText);
    // Nothing found: says so beneath the field and stays open.
    void ShowNotFound(const QString& strMessage);

signals:
    void findRequested(const QString& strText, FindKind kind, bool bForward);

private:
    // The field's name and hint follow what is looked for.
    void OnKindChosen();

    QLineEdit* m_pText = nullptr;
    QButtonGroup* m_pKinds = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pPrevious = nullptr;
    QLabel* m_pReason = nullptr;
};
